#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the program from process start to its visible main window, with default
# files of several sizes, under the display in DISPLAY (tests/run-under-xvfb.sh
# gives it one): the wall time, and the CPU time the program had used by then (all
# its threads), which a busy machine disturbs much less. Sizes are interleaved run
# by run, so that a busy moment spreads over all of them; the median of each size
# and its ratio to the first size are printed.
#   tests/run-under-xvfb.sh tests/bench/startup.sh BUILD_DIR [RUNS] [FOODS...]
# FOODS defaults to "4 100000"; 4 is the size of the built-in default catalogue.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
shift $(($# >= 2 ? 2 : 1))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(4 100000)
command -v xdotool >/dev/null || { echo "startup.sh needs xdotool" >&2; exit 1; }
work=$(mktemp -d /tmp/sapidora-startup-XXXXXX)
trap 'pkill -f "$work/" 2>/dev/null || true; rm -rf "$work"' EXIT

# One prefix per size: the program finds its data directory beside its own bin/.
for n in "${sizes[@]}"; do
  prefix=$work/p$n
  mkdir -p "$prefix/bin" "$prefix/share/sapidora" "$work/home$n"
  cp "$build/bin/sapidora" "$prefix/bin/"
  for f in "$build"/share/sapidora/*; do
    case $f in *.sapd) ;; *) ln -s "$f" "$prefix/share/sapidora/" ;; esac
  done
  python3 - "$n" "$prefix/share/sapidora/defaut.sapd" <<'PY'
import struct, sys
n, path = int(sys.argv[1]), sys.argv[2]
with open(path, "wb") as out:
    for i in range(n):
        name = ("Aliment %07d" % i).encode("latin-1").ljust(20, b" ")
        out.write(name + struct.pack("<i4f", i % 8, 12.5, 7.25, 3.0, 100.0))
PY
done

# CPU milliseconds used so far by every thread of a process.
cpu_ms() {
  local total=0 ns
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$f" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo $((total / 1000000))
}

# Wall and CPU milliseconds from the start of the process to its window being mapped.
time_once() {
  local n=$1 start pid elapsed="" cpu=""
  start=$(date +%s%N)
  HOME=$work/home$n LANG=fr_FR.UTF-8 "$work/p$n/bin/sapidora" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      elapsed=$((($(date +%s%N) - start) / 1000000))
      cpu=$(cpu_ms "$pid")
      break
    fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$elapsed" ] || { echo "no window with $n foods" >&2; exit 1; }
  echo "$elapsed $cpu"
}

for n in "${sizes[@]}"; do time_once "$n" >/dev/null; done # warm the caches
for ((r = 0; r < runs; r++)); do
  for n in "${sizes[@]}"; do echo "$n $(time_once "$n")" >>"$work/times"; done
done
python3 - "$work/times" "${sizes[@]}" <<'PY'
import statistics, sys
wall, cpu = {}, {}
for line in open(sys.argv[1]):
    n, w, c = line.split()
    wall.setdefault(n, []).append(int(w))
    cpu.setdefault(n, []).append(int(c))
first = sys.argv[2]
print("foods      wall median (min-max) ms  ratio   CPU median ms  ratio   (to %s foods)" % first)
for n in sys.argv[2:]:
    w, c = wall[n], cpu[n]
    print("%-10s %6.0f (%5d-%5d)        %5.2f   %8.0f       %5.2f" % (
        n, statistics.median(w), min(w), max(w), statistics.median(w) / statistics.median(wall[first]),
        statistics.median(c), statistics.median(c) / statistics.median(cpu[first])))
PY
