# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for our own targets: zemra_target_warnings(target)
function(zemra_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(ZEMRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
