# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every #include of the program's code points down the layer order of Layers.cmake.
#   cmake -DROOT=<repository> -P cmake/CheckLayers.cmake
# Scans src/, modules/, resources/ and tools/ under ROOT. An include is looked up as the compiler
# would: beside the including file, then under src/, then under the root; one that names no file
# (a generated header) is placed by its folder under src/. Includes of files outside the tree
# (Qt, the standard library) are not looked at. Prints one line per wrong include and fails when
# there is any.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<repository> -P CheckLayers.cmake")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")

# The place of the file an include names, relative to the root, or empty when it is not ours.
function(resolve_include name including_dir angled out)
  set(candidates)
  if(NOT angled)
    list(APPEND candidates "${including_dir}/${name}")
  endif()
  list(APPEND candidates "${root}/src/${name}" "${root}/${name}")
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative "${root}" "${candidate}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # Not a file of the tree: a generated header if its folder is one of ours.
  set(relative "src/${name}")
  cmake_path(NORMAL_PATH relative)
  zemra_layer_of("${relative}" folder line)
  if(folder AND NOT relative MATCHES "^\\.\\./")
    set(${out} "${relative}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}"
  "${root}/src/*" "${root}/modules/*" "${root}/resources/*" "${root}/tools/*")
list(FILTER files INCLUDE REGEX "\\.(h|hh|hpp|c|cc|cpp|in)$")
list(SORT files)

set(problems 0)
set(checked 0)
foreach(file IN LISTS files)
  zemra_layer_of("${file}" own_folder own_line)
  if(NOT own_folder)
    message("${file}: its folder has no line in cmake/Layers.cmake")
    math(EXPR problems "${problems} + 1")
    continue()
  endif()
  cmake_path(GET file PARENT_PATH file_dir)
  # One list element per line, line numbers kept: what would split or join elements goes first.
  file(READ "${root}/${file}" content)
  string(REGEX REPLACE "[][;\\]" "_" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(text IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT text MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    set(angled OFF)
    if(CMAKE_MATCH_1 STREQUAL "<")
      set(angled ON)
    endif()
    resolve_include("${name}" "${root}/${file_dir}" ${angled} target)
    if(target STREQUAL "")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    zemra_layer_of("${target}" to_folder to_line)
    if(NOT to_folder)
      message("${file}:${number}: includes \"${name}\" (${target}), which is in no layer")
      math(EXPR problems "${problems} + 1")
    elseif(to_folder STREQUAL own_folder OR to_line LESS own_line)
      # Its own folder, or a lower layer.
    elseif(to_line EQUAL own_line)
      message("${file}:${number}: includes \"${name}\" of ${to_folder}, which sits beside "
              "${own_folder}")
      math(EXPR problems "${problems} + 1")
    else()
      message("${file}:${number}: includes \"${name}\" of ${to_folder}, which sits above "
              "${own_folder}")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files file_count)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} place(s) against the layer order of cmake/Layers.cmake")
endif()
message("layer order holds: ${checked} includes of our own in ${file_count} files")
