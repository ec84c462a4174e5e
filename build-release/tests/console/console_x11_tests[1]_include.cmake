if(EXISTS "/work/main/build-release/tests/console/console_x11_tests")
  if(NOT EXISTS "/work/main/build-release/tests/console/console_x11_tests[1]_tests.cmake" OR
     NOT "/work/main/build-release/tests/console/console_x11_tests[1]_tests.cmake" IS_NEWER_THAN "/work/main/build-release/tests/console/console_x11_tests" OR
     NOT "/work/main/build-release/tests/console/console_x11_tests[1]_tests.cmake" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    include("/usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake")
    gtest_discover_tests_impl(
      TEST_EXECUTABLE [==[/work/main/build-release/tests/console/console_x11_tests]==]
      TEST_EXECUTOR [==[]==]
      TEST_WORKING_DIR [==[/work/main/build-release/tests/console]==]
      TEST_EXTRA_ARGS [==[]==]
      TEST_PROPERTIES [==[LABELS;real;TIMEOUT;120;ENVIRONMENT]==]
      TEST_PREFIX [==[]==]
      TEST_SUFFIX [==[]==]
      TEST_FILTER [==[]==]
      NO_PRETTY_TYPES [==[FALSE]==]
      NO_PRETTY_VALUES [==[TRUE]==]
      TEST_LIST [==[console_x11_tests_TESTS]==]
      CTEST_FILE [==[/work/main/build-release/tests/console/console_x11_tests[1]_tests.cmake]==]
      TEST_DISCOVERY_TIMEOUT [==[5]==]
      TEST_XML_OUTPUT_DIR [==[]==]
    )
  endif()
  include("/work/main/build-release/tests/console/console_x11_tests[1]_tests.cmake")
else()
  add_test(console_x11_tests_NOT_BUILT console_x11_tests_NOT_BUILT)
endif()
