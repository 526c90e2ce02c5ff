# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for our own code; toolkit headers come in as SYSTEM includes.
function(sapidora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
