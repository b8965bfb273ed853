# SPDX-License-Identifier: GPL-3.0-or-later
# One precompiled header of the Qt Widgets headers most of the program includes, made once and
# shared by every library and program of ours that is built on Qt Widgets: parsing those headers
# was the larger part of compiling a typical file. (The test programs share one of their own,
# made without optimisation: ZemraTesting.cmake.)
#
# A precompiled header is only taken by files compiled with the same macros, so the holder links
# Qt Widgets alone; targets on Qt Core or Qt Gui only keep parsing what they include, and never
# see Widgets headers they do not link. An unusable header is an error (-Winvalid-pch), so the
# saving cannot vanish unnoticed.
set(ZEMRA_QT_PCH_HEADERS
  <QApplication> <QByteArray> <QDir> <QFile> <QImage> <QList> <QObject> <QPainter> <QString>
  <QTimer> <QWidget> <functional> <memory> <string> <vector>)

function(zemra_add_qt_pch_holder)
  file(WRITE ${CMAKE_BINARY_DIR}/zemra_qt_pch.cpp "// The holder of the shared Qt precompiled header.\n")
  add_library(zemra_qt_pch STATIC ${CMAKE_BINARY_DIR}/zemra_qt_pch.cpp)
  target_link_libraries(zemra_qt_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(zemra_qt_pch PRIVATE ${ZEMRA_QT_PCH_HEADERS})
  set_target_properties(zemra_qt_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# Whether target compiles against Qt6::Widgets: links it itself, or through the public links of
# libraries of ours (a private link of a library gives its users nothing to compile against).
function(zemra_links_qt_widgets target out)
  set(found FALSE)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    if(current MATCHES "^\\$<LINK_ONLY:" OR current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "Qt6::Widgets")
      set(found TRUE)
      break()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(NOT imported)
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives the shared header to every layered static library and program on Qt Widgets. Called once,
# after every target exists.
function(zemra_use_qt_pch)
  get_property(targets GLOBAL PROPERTY ZEMRA_LAYERED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    zemra_links_qt_widgets(${target} widgets)
    if(widgets)
      target_precompile_headers(${target} REUSE_FROM zemra_qt_pch)
      target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
  endforeach()
endfunction()
