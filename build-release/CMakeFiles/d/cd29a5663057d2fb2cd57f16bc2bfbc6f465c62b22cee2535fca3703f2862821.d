bench/bench_station_autogen/timestamp: \
  /work/main/bench/CMakeLists.txt \
  /work/main/bench/StationBench.cpp \
  /usr/bin/cmake
