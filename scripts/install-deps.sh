#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests, the benchmarks and the fuzzers
# (clang and its runtimes) need, when missing. Valgrind is not among them: CI checks
# leaks with LeakSanitizer, and scripts/check-leaks.sh installs it when it runs.
set -euo pipefail
packages=(g++ cmake make pkg-config libwxgtk3.2-dev libgtk-3-dev libpango1.0-dev libcairo2-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libcsv-dev xvfb xauth
          # the Debian package and its checks, the desktop files' validators, and
          # the driving of the installed program
          dpkg-dev lintian desktop-file-utils appstream shared-mime-info libxml2-utils
          man-db file xdotool
          # the checks of the printed listing (pdftotext, pdfinfo)
          poppler-utils
          # the fuzzers
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
