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
          # the toolkit's own translations, and the French and Spanish locales the
          # window tests run in
          wx3.2-i18n locales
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

# The French and Spanish locales: without them the C library, GTK and the toolkit
# speak English whatever LANG says. --keep-existing leaves the other locales alone.
wanted=(fr_FR.UTF-8 es_ES.UTF-8)
generate=0
for l in "${wanted[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" && continue
  if grep -qx "# *$l UTF-8" /etc/locale.gen; then
    sed -i "s/^# *$l UTF-8\$/$l UTF-8/" /etc/locale.gen
  elif ! grep -qx "$l UTF-8" /etc/locale.gen; then
    echo "$l UTF-8" >>/etc/locale.gen
  fi
  generate=1
done
if [ "$generate" -eq 1 ]; then
  locale-gen --keep-existing
fi
