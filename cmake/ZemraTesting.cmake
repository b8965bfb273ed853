# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)
find_package(GTest REQUIRED)

# A test program made of the given sources, linked with the shared test main (a QApplication on
# the offscreen platform, HOME and the data folder in a temporary folder, sounds on a silent sink).
# The test main also sets ZEMRA_BIN_DIR (build/bin) and ZEMRA_SOURCE_DIR (the repository) for
# tests that start the program or read fixtures.
# SCREEN WxH gives the offscreen platform one screen of that size (its work area is the whole
# screen); without it the platform's own default screen is used.
#   zemra_add_test(name SOURCES files... LINK libs... [TIMEOUT seconds] [SCREEN WxH])
function(zemra_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;SCREEN" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zemra_test_support ${ARG_LINK} GTest::gmock)
  zemra_target_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(environment "")
  if(ARG_SCREEN)
    set(environment ENVIRONMENT "ZEMRA_TEST_SCREEN=${ARG_SCREEN}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${environment})
endfunction()
