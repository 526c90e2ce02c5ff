#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree with CPack, checks its file list
# and its computed Depends, and runs lintian on it (errors fail the check).
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/sapidora-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' | sort >"$work/files"
id=org.sapidora.Sapidora
expected=(
  ./usr/bin/sapidora
  ./usr/bin/sapidora-foods
  ./usr/share/sapidora/defaut.sapd
  ./usr/share/applications/$id.desktop
  ./usr/share/metainfo/$id.metainfo.xml
  ./usr/share/mime/packages/$id.xml
  ./usr/share/icons/hicolor/scalable/apps/$id.svg
  ./usr/share/man/man1/sapidora.1.gz
  ./usr/share/man/man1/sapidora-foods.1.gz
  ./usr/share/doc/sapidora/copyright
  ./usr/share/doc/sapidora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# Whatever the build placed in its data directory (help books, images) is shipped.
for f in "$build"/share/sapidora/*; do
  case $(basename "$f") in *.sapd | .*) continue ;; esac
  [ -f "$f" ] && expected+=("./usr/share/sapidora/$(basename "$f")")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done
# Nothing but the program's own files: no test program, no build tool, nothing
# outside /usr, no food file a run of the build tree left.
unexpected=$(grep -vE '^\.(/usr(/(bin|share)(/.*)?)?)?$' "$work/files" || true)
[ -z "$unexpected" ] || fail "files outside /usr/bin and /usr/share: $unexpected"
strays=$(grep -E 'tests|bench|write_default_food_file|\.tmp$' "$work/files" || true)
[ -z "$strays" ] || fail "stray files in the package: $strays"
sapd=$(grep -c '\.sapd$' "$work/files" || true)
[ "$sapd" -eq 1 ] || fail "expected one food file in the package, found $sapd"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" >"$work/depends"
for lib in libc6 libstdc++6 libwxbase3.2-1 libwxgtk3.2-1 libgtk-3-0 wx3.2-i18n; do
  grep -qxF "$lib" "$work/depends" || fail "Depends lacks $lib"
done
for field in Package Version Architecture Maintainer Description Section; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control file has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = sapidora ] || fail "the package is not named sapidora"

# The installed programs are stripped and find their libraries.
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for program in sapidora sapidora-foods; do
  file -b "$work/root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
"$work/root/usr/bin/sapidora-foods" list "$work/root/usr/share/sapidora/defaut.sapd" >"$work/list" ||
  fail "the packaged sapidora-foods cannot list the packaged default file"

if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || {
    fail "lintian reports errors"
  }
  cat "$work/lintian"
  echo "lintian: $(grep -c '^E:' "$work/lintian" || true) error(s), $(grep -c '^W:' "$work/lintian" || true) warning(s)"
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package: all checks passed"
