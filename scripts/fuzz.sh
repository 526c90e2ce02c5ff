#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ (or
# $FUZZ_BUILD_DIR) and runs each for a bounded number of executions through ctest.
#   scripts/fuzz.sh              short runs (SAPIDORA_FUZZ_RUNS, 100000 each), as CI does
#   scripts/fuzz.sh RUNS         RUNS executions of each target
# Skips with a note when clang or its fuzzer runtime is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
runs=${1:-100000}
if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz.sh: clang with libFuzzer is not available, fuzzing skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DBUILD_TESTING=OFF -DSAPIDORA_SANITIZE=ON \
  -DSAPIDORA_FUZZ=ON -DSAPIDORA_FUZZ_RUNS="$runs" >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"
cd "$build"
ctest --output-on-failure
