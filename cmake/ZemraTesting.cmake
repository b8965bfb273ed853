# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)
find_package(GTest REQUIRED)

# How test code is compiled: without optimisation (the code under test keeps the build's own
# flags; optimising test bodies was half of the build's time) and with one precompiled header
# of the test framework and the Qt headers most tests use, made once by the test support
# library and shared by every test program. An unusable precompiled header is an error, so the
# saving cannot vanish unnoticed. The header list holds only headers that look at no per-target
# macro (QtTest's qtest.h does, so it stays out).
set(ZEMRA_TEST_PCH_HEADERS
  <gtest/gtest.h> <QApplication> <QDir> <QFile> <QFileInfo> <QImage> <QObject> <QPainter>
  <QString> <QTemporaryDir> <QTimer> <QWidget> <QtTest/qtestcase.h> <QtTest/qtestkeyboard.h>
  <QtTest/qtestmouse.h> <QtTest/qsignalspy.h> <functional> <memory> <string> <vector>)
function(zemra_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0 -Winvalid-pch)
endfunction()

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
  zemra_test_compile_options(${name})
  target_precompile_headers(${name} REUSE_FROM zemra_test_support)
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
