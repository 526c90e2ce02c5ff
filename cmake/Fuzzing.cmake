# SPDX-License-Identifier: GPL-3.0-or-later
# -DSAPIDORA_FUZZ=ON (with clang, and SAPIDORA_SANITIZE=ON) builds the libFuzzer targets
# of tests/fuzz; scripts/fuzz.sh sets up such a build in its own directory, so the
# ordinary gcc build never needs clang.
option(SAPIDORA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(SAPIDORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SAPIDORA_FUZZ needs clang: CC=clang CXX=clang++ cmake ...")
  endif()
  # Coverage feedback for everything compiled; the fuzzer's main is linked per target.
  add_compile_options(-fsanitize=fuzzer-no-link)
  # Short runs of each target under ctest (scripts/fuzz.sh); longer ones by hand.
  set(SAPIDORA_FUZZ_RUNS 100000 CACHE STRING "Executions of each fuzz target under ctest")
endif()
