#!/usr/bin/env bash
# Runs the window test that starts the program, composes a meal, opens every window
# and quits, under valgrind memcheck in its own Xvfb, and prints the summary: invalid
# accesses and the leaks whose stacks pass through the program's own code.
#   scripts/check-leaks.sh            (needs build/ built; takes minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
log=${LEAK_LOG:-build/valgrind-leaks.log}
tests/run-under-xvfb.sh valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --log-file="$log" \
  build/tests/gui_tests --gtest_filter='MainFrameTest.EveryWindowOpensAndTheProgramQuits' || true
echo "valgrind log: $log"
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|Invalid (read|write)|uninitialised" "$log" | sort | uniq -c
# A definite leak is the program's when its stack names one of its own sources.
own=$(awk '/definitely lost in loss record/ {block=1; text=""} block {text=text $0 "\n"}
           /^==[0-9]+== $/ && block {if (text ~ /src\/(app|model|files|i18n|diagram|print|balance|editor|about|pictures)\//) {n++; printf "%s", text}; block=0}
           END {print "leaks through the program'"'"'s own code: " n+0}' "$log")
echo "$own" | tail -40
