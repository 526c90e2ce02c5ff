#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the core tests (once more
# under LANG=C, since texts with accents must not depend on the locale) and the
# window tests, each under its own Xvfb; then the whole suite again built with
# AddressSanitizer and UBSan (leaks included), and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
LANG=C LC_ALL=C build/tests/core_tests --gtest_brief=1
(cd build && ctest --output-on-failure -j "$(nproc)")

# Leaks inside the desktop libraries are not ours, also in the build's own tools.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
BUILD_DIR=build-asan scripts/build.sh -DSAPIDORA_SANITIZE=ON -DSAPIDORA_BENCHMARKS=OFF
(cd build-asan && ctest --output-on-failure -j "$(nproc)")

scripts/fuzz.sh
