# SPDX-License-Identifier: GPL-3.0-or-later
# Each library's compile sees the headers of its own folder and of what it links, and nothing
# else; a library that links another privately does not pass that one's headers on.
#   cmake -DCXX=<compiler> -DWORK=<folder> -DCASES=<n> -DCASE<i>=<who>|<visible|hidden>|<header>
#         -DINCLUDES<i>=<folder>|<folder>... -P IncludeViewsTest.cmake
# <who> is a target (its own compile) or interface:<target> (what it gives those that link it).
math(EXPR last "${CASES} - 1")
foreach(i RANGE ${last})
  string(REPLACE "|" ";" parts "${CASE${i}}")
  list(GET parts 0 who)
  list(GET parts 1 expect)
  list(GET parts 2 header)
  if(expect STREQUAL "visible")
    set(condition "!__has_include(\"${header}\")")
  else()
    set(condition "__has_include(\"${header}\")")
  endif()
  set(probe ${WORK}/probe${i}.cpp)
  file(WRITE ${probe} "#if ${condition}\n#error ${header} is not ${expect}\n#endif\n")
  string(REPLACE "|" ";" folders "${INCLUDES${i}}")
  set(flags)
  foreach(folder IN LISTS folders)
    list(APPEND flags "-I${folder}")
  endforeach()
  execute_process(COMMAND ${CXX} -E ${flags} ${probe} -o ${WORK}/probe${i}.i
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${who}: ${header} should be ${expect}\n${errors}")
  endif()
endforeach()
