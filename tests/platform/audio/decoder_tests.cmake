vexolan_test(decoder_tests LABEL unit SOURCES
  audio/AudioFileDecoderTest.cpp
  audio/MessagePlaybackTest.cpp
  audio/MessagePlayerTest.cpp
)
