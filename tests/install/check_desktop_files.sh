#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop integration files as installed into a prefix: the desktop
# entry, the AppStream metadata, the food file MIME type (read by the same tool
# that builds the system's MIME database) and the icons.
# Usage: check_desktop_files.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/sapidora-desktop-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
id=org.sapidora.Sapidora
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Exec=sapidora %f' "$desktop" || fail "the desktop entry does not pass the file with %f"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx 'MimeType=application/x-sapidora-foods;' "$desktop" || fail "the desktop entry opens no food file"

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate $id.metainfo.xml"
grep -q "<release version=\"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")\"" \
  "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata's release is not the project's version"

mime=$prefix/share/mime/packages/$id.xml
xmllint --noout "$mime" || fail "xmllint $mime"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database"
if [ -s "$work/mime.log" ]; then fail "update-mime-database complained:"; cat "$work/mime.log" >&2; fi
grep -q '^50:application/x-sapidora-foods:\*\.sapd$' "$work/mime/globs2" ||
  fail "the MIME database does not map *.sapd to application/x-sapidora-foods"

# Every size the icon theme looks for, at the size its folder says.
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$png" ]; then fail "missing $png"; continue; fi
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a ${size}x${size} PNG"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
xmllint --noout "$svg" || fail "xmllint $svg"

# The manual pages are compressed roff that formats without a warning.
for page in sapidora sapidora-foods; do
  gz=$prefix/share/man/man1/$page.1.gz
  if [ ! -f "$gz" ]; then fail "missing $gz"; continue; fi
  warnings=$(zcat "$gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "desktop files: all checks passed"
