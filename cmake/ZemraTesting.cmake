include(GoogleTest)
find_package(GTest REQUIRED)

# A test program made of the given sources, linked with the shared test main (a QApplication on
# the offscreen platform, HOME and the data folder in a temporary folder, sounds on a silent sink).
#   zemra_add_test(name SOURCES files... LINK libs... [TIMEOUT seconds] [ENV VAR=value...])
function(zemra_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINK;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zemra_test_support ${ARG_LINK} GTest::gmock)
  zemra_target_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEMRA_AUDIO_SINK=fakesink;ZEMRA_BIN_DIR=${ZEMRA_BIN_DIR};ZEMRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};${ARG_ENV}")
endfunction()
