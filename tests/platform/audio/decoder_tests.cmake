vexolan_test(decoder_tests LABEL unit SOURCES
  audio/TestMedia.cpp
  audio/AudioFileDecoderTest.cpp
  audio/MessagePlaybackTest.cpp
)
