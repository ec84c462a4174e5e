# CMake generated Testfile for 
# Source directory: /work/main/tests/platform
# Build directory: /work/main/build-release/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-release/tests/platform/platform_ui_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/decoder_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/platform_hotkey_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/platform_x11_hotkey_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/platform_audio_tests[1]_include.cmake")
subdirs("serial")
