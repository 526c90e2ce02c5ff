#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into a temporary prefix and drives the installed program on the display
# in DISPLAY (tests/run-under-xvfb.sh gives it one), as a user would:
#  1. in a writable prefix without a default file, the program finds its data
#     directory and creates there the same default file the build installs;
#  2. in a read-only data directory, started by an ordinary user, it reads the
#     installed default file without a word; "Enregistrer" is reported and changes
#     nothing; "Enregistrer sous..." writes a new file;
#  3. a food file named on the command line is read (an older-layout file: the
#     conversion message shows) and becomes the current file, which "Enregistrer"
#     keeps: it asks for a new name, and adds ".sapd" to the name typed;
#  4. a missing file named on the command line is reported by the program itself,
#     in its own box.
# Usage: check_installed_program.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/sapidora-installed-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
step() { echo "--- $*"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
data=$prefix/share/sapidora
# What the build made in its data directory (help books, disclaimer pictures) is
# installed as it is.
for f in "$build"/share/sapidora/*; do
  case $(basename "$f") in *.sapd) continue ;; esac
  cmp -s "$f" "$data/$(basename "$f")" || fail "$(basename "$f") is not installed as built"
done
for f in sapidora{fra,eng,esp}hlp.zip Disclaimimage{Fra,Eng,Esp}.png; do
  [ -f "$data/$f" ] || fail "$f is not installed"
done
home=$work/home
mkdir -p "$home"

# As root (CI), the program runs as nobody, for whom the data directory is not
# writable; as anyone else the directory is made read-only. as_user runs in the
# background, and exec keeps the program's own process id in $! to stop it by.
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_user() { exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
else
  as_user() { exec "$@"; }
fi

# Polls a condition for up to $1 seconds; the machine may be slow, never rely on one sleep.
wait_until() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
visible_count() { xdotool search --onlyvisible --class sapidora 2>/dev/null | wc -l; }
has_windows() { [ "$(visible_count)" -eq "$1" ]; }
# The main window is titled after its food file ("defaut.sapd – Sapidora"). xdotool
# matches names regardless of case: the dash keeps out the toolkit's error box, titled
# "Error de sapidora" in Spanish.
main_window() { xdotool search --onlyvisible --name ' – Sapidora$' 2>/dev/null | head -n1; }
main_window_shown() { [ -n "$(main_window)" ]; }
file_exists() { [ -e "$1" ]; }

session_lang=fr_FR.UTF-8
start() { # start LOG ARGS...: starts the installed program as the ordinary user
  local log=$1
  shift
  as_user env HOME="$home" NO_AT_BRIDGE=1 LANG="$session_lang" "$prefix/bin/sapidora" "$@" \
    >"$log" 2>&1 &
  pids+=($!)
  program=$!
  wait_until 60 main_window_shown || { fail "the main window did not appear"; cat "$log" >&2; return 1; }
  # Give a pending error report the time to show before counting windows.
  sleep 2
}
stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  wait_until 10 has_windows 0 || true
}
# Lists the program's visible windows, for the report of a failed check.
show_windows() {
  local w
  for w in $(xdotool search --onlyvisible --class sapidora 2>/dev/null); do
    echo "  window: $(xdotool getwindowname "$w")" >&2
  done
}
# Gives the keyboard to a window (there is no window manager to do it).
focus() {
  xdotool windowfocus "$1" 2>/dev/null || true
  sleep 0.2
}
# Chooses the item at the given position of the "Fichiers" menu: F10 opens the
# menu bar's first menu with no item selected, each Down moves one item on.
menu_item() {
  focus "$(main_window)"
  xdotool key F10
  # The open menu is a window of its own: move in it only once it is there.
  wait_until 20 has_windows 2 || { fail "the menu did not open"; show_windows; }
  sleep 0.2
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Down; sleep 0.1; done
  xdotool key Return
}
# The visible window other than the main one (a message box, a file dialog).
other_window() { xdotool search --onlyvisible --class sapidora 2>/dev/null | grep -vxF "$(main_window)" | tail -n1; }
answer_dialog() {
  focus "$(other_window)"
  xdotool key Return
}

default_listing=$("$prefix/bin/sapidora-foods" list "$data/defaut.sapd")

step "1. writable prefix, no default file: the program creates the installed one"
cp -a "$prefix" "$work/writable"
rm "$work/writable/share/sapidora/defaut.sapd"
chown -R "$(stat -c %u "$home"):$(stat -c %g "$home")" "$work/writable"
as_user env HOME="$home" NO_AT_BRIDGE=1 "$work/writable/bin/sapidora" >"$work/writable.log" 2>&1 &
pids+=($!)
program=$!
if wait_until 60 file_exists "$work/writable/share/sapidora/defaut.sapd" &&
  wait_until 60 main_window_shown; then
  cmp "$work/writable/share/sapidora/defaut.sapd" "$data/defaut.sapd" ||
    fail "the default file the program writes differs from the installed one"
else
  fail "the program did not create its default file in its data directory"
  cat "$work/writable.log" >&2
fi
stop

step "2. read-only data directory, ordinary user"
chmod -R a-w "$data"
ls -la "$data" >"$work/data.before"
md5sum "$data"/* >"$work/sums.before"
if start "$work/readonly.log"; then
  has_windows 1 || { fail "a message showed at start-up with the installed default file"; show_windows; }
  menu_item 2 # Enregistrer
  if wait_until 20 has_windows 2; then
    answer_dialog
    wait_until 20 has_windows 1 || fail "the failure report did not go away"
  else
    fail "\"Enregistrer\" into the read-only data directory was not reported"
  fi
  menu_item 3 # Enregistrer sous...
  if wait_until 20 has_windows 2; then
    sleep 1
    focus "$(other_window)"
    xdotool key ctrl+a
    xdotool type --delay 20 "$home/mine.sapd"
    xdotool key Return
    wait_until 20 file_exists "$home/mine.sapd" || { fail "\"Enregistrer sous...\" wrote no file"; show_windows; }
    wait_until 20 has_windows 1 || { fail "a message showed after \"Enregistrer sous...\""; show_windows; }
  else
    fail "\"Enregistrer sous...\" showed no dialog"
  fi
  stop
fi
ls -la "$data" >"$work/data.after"
md5sum "$data"/* >"$work/sums.after"
cmp -s "$work/data.before" "$work/data.after" || fail "the read-only data directory changed"
cmp -s "$work/sums.before" "$work/sums.after" || fail "a file of the data directory changed"
if [ -e "$home/mine.sapd" ]; then
  [ "$("$prefix/bin/sapidora-foods" list "$home/mine.sapd")" = "$default_listing" ] ||
    fail "the file saved under a new name does not hold the default catalogue"
fi

step "3. a food file on the command line"
# One record of the older layout: name, carbohydrate, protein, fat, quantity, group.
{
  printf 'pain                '
  printf '\x00\x00\x50\x42\x00\x00\x10\x41\x00\x00\xc0\x3f\x00\x00\xc8\x42\x01\x00\x00\x00'
} >"$home/old.sapd"
chmod 666 "$home/old.sapd"
if start "$work/argument.log" "$home/old.sapd"; then
  # The conversion message shows the file was read.
  if has_windows 2; then
    answer_dialog
    wait_until 20 has_windows 1 || fail "the conversion message did not go away"
    # Enregistrer: the named file is the current one, an original the conversion
    # keeps: a new name is asked for, typed here without its extension.
    menu_item 2
    if wait_until 20 has_windows 2; then
      sleep 1
      focus "$(other_window)"
      xdotool key ctrl+a
      xdotool type --delay 20 "$home/new"
      xdotool key Return
      wait_until 20 file_exists "$home/new.sapd" ||
        { fail "\"Enregistrer\" of the converted file wrote no new file"; show_windows; }
    else
      fail "\"Enregistrer\" of the converted file asked for no new name"
    fi
  else
    fail "the older-layout file named on the command line was not read"
    show_windows
  fi
  stop
fi
"$prefix/bin/sapidora-foods" list "$home/old.sapd" | grep -qx 'layout	legacy' ||
  fail "the older-layout file named on the command line was written over"
"$prefix/bin/sapidora-foods" list "$home/new.sapd" | grep -q '^pain	1	' ||
  fail "the file saved under a new name lacks the converted food"
cmp -s "$work/sums.before" <(md5sum "$data"/*) || fail "the data directory changed"

step "4. a missing file on the command line, reported by the program itself"
# The program's own message box, not the toolkit's error box (which its catalogues
# title "sapidora Erreur", "Error de sapidora", "sapidora Error"). A message box here
# carries its caption "Message" or, as GTK shows it without a window manager, none.
for session_lang in fr_FR.UTF-8 es_ES.UTF-8 en_GB.UTF-8; do
  if start "$work/missing-$session_lang.log" "$home/absent.sapd"; then
    if wait_until 20 has_windows 2; then
      title=$(xdotool getwindowname "$(other_window)")
      [ -z "$title" ] || [ "$title" = "Message" ] ||
        fail "LANG=$session_lang: the failure is told in a box titled \"$title\""
    else
      fail "LANG=$session_lang: the missing file was not reported"
      show_windows
    fi
    stop
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed program: all checks passed"
