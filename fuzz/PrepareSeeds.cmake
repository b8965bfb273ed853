# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the scratch corpora of the fuzz smoke runs and the package seeds (packed by skinpack
# from tests/data/skin, plus a package with no entries).
#   cmake -DSKINPACK=... -DSOURCE_DIR=... -DWORK=... -P PrepareSeeds.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/xml ${WORK}/package ${WORK}/ini ${WORK}/manifest ${WORK}/package-seeds
                    ${WORK}/empty-skin)
foreach(pair "minimal|${SOURCE_DIR}/tests/data/skin/minimal" "empty|${WORK}/empty-skin")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 folder)
  execute_process(COMMAND ${SKINPACK} pack ${folder} ${WORK}/package-seeds/${name}.src
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "skinpack could not pack ${folder}")
  endif()
endforeach()
