# CMake generated Testfile for 
# Source directory: /work/main/tests/platform/serial
# Build directory: /work/main/build-release/tests/platform/serial
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-release/tests/platform/serial/platform_serial_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/serial/platform_serial_real_tests[1]_include.cmake")
include("/work/main/build-release/tests/platform/serial/platform_serial_modem_tests[1]_include.cmake")
