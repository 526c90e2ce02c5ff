#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under valgrind memcheck in its own Xvfb and reports invalid accesses,
# uses of uninitialised values and leaks, what lies wholly inside the C and desktop
# libraries left out (tests/valgrind.supp):
#   scripts/check-leaks.sh            the window test that starts the program, composes a
#                                     meal, opens every window and quits
#   scripts/check-leaks.sh --program  the program itself (build/bin/sapidora): started,
#                                     the meal balance and the help opened and quit from
#                                     the menu, as a user would with the keyboard (xdotool)
# Needs build/ built; takes minutes. Fails when anything is left; the stacks that pass
# through the program's own sources are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=test
[ "${1:-}" = --program ] && mode=program
log=${LEAK_LOG:-$root/build/valgrind-$mode.log}

if [ "${1:-}" != --inside ] && ! command -v valgrind >/dev/null; then
  # Not in scripts/install-deps.sh: CI checks leaks with LeakSanitizer instead.
  [ "$(id -u)" -eq 0 ] || { echo "valgrind is missing: apt-get install valgrind" >&2; exit 2; }
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends valgrind
fi

vg=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible
    --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes --num-callers=50
    --child-silent-after-fork=yes --suppressions="$root/tests/valgrind.supp"
    --fullpath-after="$root/" --log-file="$log")

# The program driven with the keyboard; runs inside the Xvfb (see below).
drive_program() {
  local home pid
  home=$(mktemp -d)
  trap 'rm -rf "$home"' RETURN
  HOME=$home LANG=C.UTF-8 "${vg[@]}" "$root/build/bin/sapidora" >"$log.out" 2>&1 &
  pid=$!
  # Titled after its food file: "defaut.sapd – Sapidora".
  main_window() { xdotool search --onlyvisible --name ' – Sapidora$' 2>/dev/null | head -n1; }
  windows() { xdotool search --onlyvisible --class sapidora 2>/dev/null | wc -l; }
  # Waits up to $1 seconds for the command that follows to succeed.
  wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.5; done
  }
  shown() { [ -n "$(main_window)" ]; }
  count_is() { [ "$(windows)" -eq "$1" ]; }
  # F10 opens the first menu of the bar; Right moves to the next menu, Down to the
  # next item. There is no window manager: the keyboard is given by hand.
  menu() {
    xdotool windowfocus "$(main_window)" 2>/dev/null || true
    sleep 1
    xdotool key F10
    wait_until 60 count_is "$1" || echo "the menu did not open" >&2
    sleep 2
    shift
    local key
    for key in "$@"; do xdotool key "$key"; sleep 1; done
  }
  wait_until 300 shown || { echo "the main window did not appear" >&2; kill "$pid"; wait "$pid"; return 1; }
  echo "main window shown after $SECONDS s"
  sleep 10 # the first paints, under valgrind
  menu 2 Right Down Down Return # Outils, Bilan repas
  if wait_until 60 count_is 2; then echo "meal balance shown after $SECONDS s"; else echo "the meal balance did not open" >&2; fi
  sleep 5
  menu 3 Right Right Right Right Down Down Down Return # Aide, Aide
  if wait_until 60 count_is 3; then echo "help shown after $SECONDS s"; else echo "the help did not open" >&2; fi
  sleep 5
  menu 4 Down Down Down Down Down Return # Fichiers, Quitter, with every window open
  wait_until 300 eval '! kill -0 "$pid" 2>/dev/null' || { echo "the program did not quit: stopped" >&2; kill "$pid"; }
  local status=0
  wait "$pid" || status=$?
  echo "the program ended after $SECONDS s with status $status"
}

if [ "${1:-}" = --inside ]; then
  drive_program
  exit
fi

start=$SECONDS
ran=0
if [ "$mode" = program ]; then
  LEAK_LOG=$log tests/run-under-xvfb.sh "$0" --inside || ran=$?
else
  tests/run-under-xvfb.sh "${vg[@]}" build/tests/gui_tests \
    --gtest_filter='MainFrameTest.EveryWindowOpensAndTheProgramQuits' >"$log.out" 2>&1 || ran=$?
  grep -E "^\[  (PASSED|FAILED) " "$log.out" || echo "the test did not finish (status $ran)"
fi
echo "valgrind log: $log ($((SECONDS - start)) s)"
grep -E "ERROR SUMMARY|(definitely|indirectly|possibly) lost:|suppressed:" "$log" | sed 's/^==[0-9]*== *//'

# Every block (error or leak) with a frame in the program's own sources.
awk '/^==[0-9]+== [^ ]/ && !/^==[0-9]+== +(at|by) / {block=""}
     {block=block $0 "\n"}
     /\((src\/)[^)]*:[0-9]+\)/ {own=1}
     /^==[0-9]+== $/ {if (own && block ~ /(Invalid|uninitialised|lost in loss record)/) {n++; printf "%s", block}; own=0; block=""}
     END {print "blocks through the program'"'"'s own sources: " n+0}' "$log" | tail -200

errors=$(grep -Eo "ERROR SUMMARY: [0-9]+" "$log" | tail -n1 | grep -Eo "[0-9]+$")
[ "$ran" -eq 0 ] && [ "${errors:-1}" -eq 0 ]
