# CMake generated Testfile for 
# Source directory: /work/main/tests/console
# Build directory: /work/main/build-release/tests/console
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-release/tests/console/console_tests[1]_include.cmake")
include("/work/main/build-release/tests/console/console_x11_tests[1]_include.cmake")
