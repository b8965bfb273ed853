# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check, run on a small tree of right and wrong includes (tests/data/layers), reports
# each wrong one and nothing else, and fails.
#   cmake -DSOURCE_DIR=<repository> -P CheckLayersTest.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${SOURCE_DIR}/tests/data/layers
          -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${output}")
endif()

set(expected
  "src/imaging/Up.cpp:2: includes \"ui/main/VorelDlg.h\" of src/ui/main, which sits above src/imaging"
  "src/imaging/Up.cpp:3: includes \"../ui/main/VorelDlg.h\" of src/ui/main, which sits above src/imaging"
  "src/imaging/Up.cpp:4: includes \"ui/main/VorelDlg.h\" of src/ui/main, which sits above src/imaging"
  "src/imaging/Up.cpp:5: includes \"ui/main/NotWrittenYet.h\" of src/ui/main, which sits above src/imaging"
  "src/ui/photos/Beside.cpp:2: includes \"ui/settings/Panel.h\" of src/ui/settings, which sits beside src/ui/photos"
  "src/ui/controls/layout/Nested.cpp:2: includes \"ui/controls/Button.h\" of src/ui/controls, which sits above src/ui/controls/layout"
  "src/skin/Outside.cpp:1: includes \"tests/support/Fake.h\" (tests/support/Fake.h), which is in no layer"
  "src/stray/Stray.cpp: its folder has no line in cmake/Layers.cmake"
  "8 place(s) against the layer order")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "missing from the report: ${line}")
  endif()
endforeach()
foreach(innocent Allowed.cpp Probe.cpp "Up.cpp:1:" "Beside.cpp:1:")
  string(FIND "${output}" "${innocent}" at)
  if(NOT at EQUAL -1)
    message(SEND_ERROR "reported although right: ${innocent}")
  endif()
endforeach()
