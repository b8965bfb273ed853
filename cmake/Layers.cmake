# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the program, bottom first: one line per layer, the folders on it. Code in a
# folder may include the headers of its own folder and of the folders on lower lines; folders on
# one line do not see each other. A folder inside another (src/ui/controls/layout) is a layer of
# its own. tests/, bench/ and fuzz/ may use everything.
#
# The build reads this table (each library exports only its own folder, and may link only
# libraries of lower lines), and so does the layer_order test, which checks every quoted
# #include in src/, modules/, resources/ and tools/.
set(ZEMRA_LAYERS
  "src/platform"
  "src/base"
  "modules/imagelib modules/updater"
  "src/skin src/ui/controls/layout"
  "src/imaging"
  "src/ui/controls"
  "resources"
  "src/capture"
  "src/online src/update"
  "src/ui/photos src/ui/settings src/online/webview"
  "src/ui/main"
  "src/app"
  "tools"
)

# The folder (from the table) that holds path, and its line; NOTFOUND when no folder holds it.
# path is relative to the repository root. The longest folder wins, so a nested folder counts
# as its own.
function(zemra_layer_of path out_folder out_line)
  set(best_folder NOTFOUND)
  set(best_line NOTFOUND)
  set(best_length 0)
  set(line 0)
  foreach(entry IN LISTS ZEMRA_LAYERS)
    string(REPLACE " " ";" folders "${entry}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}" length)
      if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
        set(best_folder ${folder})
        set(best_line ${line})
        set(best_length ${length})
      endif()
    endforeach()
    math(EXPR line "${line} + 1")
  endforeach()
  set(${out_folder} ${best_folder} PARENT_SCOPE)
  set(${out_line} ${best_line} PARENT_SCOPE)
endfunction()
