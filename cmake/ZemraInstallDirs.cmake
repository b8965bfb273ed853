# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts things, and the names the desktop knows the program by. The
# program finds its shared data and its modules relative to its own folder, so any prefix works.
include(GNUInstallDirs)

set(ZEMRA_APP_ID org.zemra.ZemraPaiZhao)

set(ZEMRA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zemrapaizhao)
# The updater module is private to the program: a folder of its own under the (multiarch) lib.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(ZEMRA_INSTALL_MODULEDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/zemrapaizhao)
else()
  set(ZEMRA_INSTALL_MODULEDIR lib/zemrapaizhao)
endif()
set(ZEMRA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/zemrapaizhao)

# Relative ways from the program's folder (the base folder is only a stand-in for the prefix).
file(RELATIVE_PATH ZEMRA_SHARED_DATA_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${ZEMRA_INSTALL_DATADIR})
file(RELATIVE_PATH ZEMRA_MODULES_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${ZEMRA_INSTALL_MODULEDIR})
