# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/build-release
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("console")
subdirs("dialogs")
subdirs("recorder")
subdirs("extptt")
subdirs("app")
subdirs("tests")
subdirs("bench")
