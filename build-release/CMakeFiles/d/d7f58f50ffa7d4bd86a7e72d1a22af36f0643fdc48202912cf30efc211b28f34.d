bench/vexolan_bench_media_autogen/timestamp: \
  /work/main/bench/BenchMedia.cpp \
  /work/main/bench/BenchMedia.h \
  /work/main/bench/CMakeLists.txt \
  /usr/bin/cmake
