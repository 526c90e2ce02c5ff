#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the program from process start to its visible main window, with default
# files of several sizes, against the floor of a bare toolkit frame of the same size
# (tests/bench/bare_frame, built with the benchmarks), under the display in DISPLAY
# (tests/run-under-xvfb.sh gives it one): the wall time, and the CPU time the
# program had used by then (all its threads), which a busy machine disturbs much
# less. Programs are interleaved run by run, so that a busy moment spreads over all
# of them; the median of each is printed with its ratios to the bare frame and to
# the first size, the CPU used until the program is idle, when it became idle and
# its resident memory then. Then the cost of Enter in the food chooser
# (bench_main_window) with 100 and 10,000 foods, and the targets against their
# floors: a size of 1,000,000 foods or more is held to being idle within 4 times the
# default start's time and to 250 MB, smaller ones to 1.5 times the default start.
# Exits with 1 when a target of this build is missed.
#   tests/run-under-xvfb.sh tests/bench/startup.sh BUILD_DIR [RUNS] [FOODS...]
# FOODS defaults to "4 100000"; 4 is the size of the built-in default catalogue.
# SAPIDORA_STARTUP_BEFORE=OTHER_BUILD_DIR times that build's program as well, at
# every size, interleaved with the rest ("before" rows and targets), so that two
# versions compare in one run; Enter is then timed in both.
# As on a desktop, everything runs in a D-Bus session of its own, where the toolkit
# finds the accessibility bus; SAPIDORA_STARTUP_A11Y=0 leaves it out.
set -euo pipefail
if [ "${SAPIDORA_STARTUP_A11Y:-1}" = 1 ] && [ -z "${SAPIDORA_STARTUP_SESSION:-}" ] &&
   command -v dbus-run-session >/dev/null; then
  export SAPIDORA_STARTUP_SESSION=1
  # The session's daemons are talkative: the script's own output goes on fds 3 and 4.
  exec dbus-run-session -- "$0" "$@" 3>&1 4>&2 >/dev/null 2>&1
fi
if [ -n "${SAPIDORA_STARTUP_SESSION:-}" ] && [ -e /dev/fd/4 ]; then exec 1>&3 2>&4 3>&- 4>&-; fi
build=$(cd "$1" && pwd)
runs=${2:-15}
shift $(($# >= 2 ? 2 : 1))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(4 100000)
before=""
if [ -n "${SAPIDORA_STARTUP_BEFORE:-}" ]; then
  before=$(cd "$SAPIDORA_STARTUP_BEFORE" && pwd)
  [ -x "$before/bin/sapidora" ] || { echo "no $before/bin/sapidora" >&2; exit 1; }
fi
command -v xdotool >/dev/null || { echo "startup.sh needs xdotool" >&2; exit 1; }
[ -x "$build/tests/bench/bare_frame" ] ||
  { echo "startup.sh needs $build/tests/bench/bare_frame (built with the benchmarks)" >&2; exit 1; }
work=$(mktemp -d /tmp/sapidora-startup-XXXXXX)
running=""
trap '[ -z "$running" ] || kill "$running" 2>/dev/null || true; rm -rf "$work"' EXIT

# One prefix per program and size: the program finds its data directory beside its
# own bin/. "N" is this build with N foods, "before-N" the other build.
labels=("${sizes[@]}")
[ -z "$before" ] || for n in "${sizes[@]}"; do labels+=("before-$n"); done
for label in "${labels[@]}"; do
  n=${label#before-}
  from=$build
  [ "$label" = "$n" ] || from=$before
  prefix=$work/p$label
  mkdir -p "$prefix/bin" "$prefix/share/sapidora" "$work/home$label"
  cp "$from/bin/sapidora" "$prefix/bin/"
  for f in "$from"/share/sapidora/*; do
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
mkdir -p "$work/bare/bin" "$work/homebare"
cp "$build/tests/bench/bare_frame" "$work/bare/bin/"

# CPU milliseconds used so far by every thread of a process: nanoseconds for the
# threads still running, and the kernel's ticks for those that have ended (the
# default file's reader ends before the window shows).
ticks() { # utime + stime of a /proc stat file
  local line rest
  { read -r line <"$1"; } 2>/dev/null || { echo 0; return; }
  rest=${line##*) }
  set -- $rest
  echo $((${12} + ${13}))
}
hz=$(getconf CLK_TCK)
cpu_ms() {
  local ns=0 live=0 n f
  for f in /proc/"$1"/task/*; do
    { read -r n _ <"$f/schedstat"; } 2>/dev/null || continue # a thread may have ended
    ns=$((ns + n))
    live=$((live + $(ticks "$f/stat")))
  done
  local ended=$(($(ticks /proc/"$1"/stat) - live))
  [ $ended -gt 0 ] || ended=0
  echo $((ns / 1000000 + ended * 1000 / hz))
}

# Wall and CPU milliseconds from the start of the process to its window being
# mapped, then the CPU it has used once it is idle (no more than 1 ms in each of
# four 50 ms spells): what it still does after showing, a relayout or a list it
# measures in the background, shows there. "bare" is the bare frame, a label of
# the list above the program with that many foods.
time_once() {
  local what=$1 program start pid elapsed="" cpu="" idle="" now quiet=0
  if [ "$what" = bare ]; then program=$work/bare/bin/bare_frame; else program=$work/p$what/bin/sapidora; fi
  start=$(date +%s%N)
  HOME=$work/home$what LANG=fr_FR.UTF-8 "$program" >/dev/null 2>&1 &
  pid=$!
  running=$pid
  for _ in $(seq 1 3000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      elapsed=$((($(date +%s%N) - start) / 1000000))
      cpu=$(cpu_ms "$pid")
      break
    fi
  done
  idle=$cpu
  idle_at=$elapsed
  for _ in $(seq 1 400); do
    [ -n "$elapsed" ] || break
    sleep 0.05
    now=$(cpu_ms "$pid")
    if [ $((now - idle)) -le 1 ]; then
      quiet=$((quiet + 1))
    else
      quiet=0
      idle_at=$((($(date +%s%N) - start) / 1000000))
    fi
    idle=$now
    [ $quiet -lt 4 ] || break
  done
  # Resident memory once idle, in kB.
  rss=$(awk '/^VmRSS:/ { print $2 }' /proc/"$pid"/status 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  running=""
  [ -n "$elapsed" ] || { echo "no window from $what" >&2; exit 1; }
  echo "$elapsed $cpu $idle $idle_at ${rss:-0}"
}

programs=(bare "${labels[@]}")
for p in "${programs[@]}"; do time_once "$p" >/dev/null; done # warm the caches
for ((r = 0; r < runs; r++)); do
  for p in "${programs[@]}"; do echo "$p $(time_once "$p")" >>"$work/times"; done
done

# Enter in the chooser after typing "a", every name beginning with "A".
enter_times() { # BUILD_DIR OUT
  : >"$2"
  [ -x "$1/tests/bench/bench_main_window" ] || return 0
  "$1/tests/bench/bench_main_window" --benchmark_filter='ChooserEnter' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$2" 2>/dev/null || true
}
enter_times "$build" "$work/enter.json"
[ -z "$before" ] || enter_times "$before" "$work/enter-before.json"

python3 - "$work/times" "$work/enter.json" "$work/enter-before.json" "${programs[@]}" <<'PY'
import json, statistics, sys
wall, cpu, idle, idle_at, rss = {}, {}, {}, {}, {}
for line in open(sys.argv[1]):
    p, w, c, i, t, r = line.split()
    wall.setdefault(p, []).append(int(w))
    cpu.setdefault(p, []).append(int(c))
    idle.setdefault(p, []).append(int(i))
    idle_at.setdefault(p, []).append(int(t))
    rss.setdefault(p, []).append(int(r) / 1024.0)
programs = sys.argv[4:]
med = lambda d, p: statistics.median(d[p])
# Each build's sizes, "" for this build and "before-" for the other one.
builds = [""] + (["before-"] if any(p.startswith("before-") for p in programs) else [])
sizes = [p for p in programs[1:] if not p.startswith("before-")]
first = sizes[0]
print("medians, ms       wall (min-max)    ratio to bare, to %s foods   CPU    ratio to bare, to %s foods   CPU until idle  idle at   RSS at idle, MB" % (first, first))
for p in programs:
    prefix = "before-" if p.startswith("before-") else ""
    base = prefix + first
    label = "bare frame" if p == "bare" else "%s%s foods" % ("before: " if prefix else "", p[len(prefix):])
    w = wall[p]
    print("%-17s %5.0f (%4d-%5d)   %5.2f  %5.2f                  %5.0f  %5.2f  %5.2f                  %6.0f     %6.0f   %6.1f" % (
        label, med(wall, p), min(w), max(w), med(wall, p) / med(wall, "bare"),
        med(wall, p) / med(wall, base), med(cpu, p), med(cpu, p) / med(cpu, "bare"),
        med(cpu, p) / med(cpu, base), med(idle, p), med(idle_at, p), med(rss, p)))

missed = []
def verdict(name, ratio, limit):
    print("%-54s %5.2f  (at most %.1f: %s)" % (name, ratio, limit, "met" if ratio <= limit else "MISSED"))
    if ratio > limit:
        missed.append(name)

def enter_times(path):
    text = open(path).read()
    if not text.strip():
        return {}
    times = {}
    per_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in json.loads(text)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            times[int(b["run_name"].split("/")[1])] = b["real_time"] * per_ms[b["time_unit"]]
    return times

for prefix, enter in zip(builds, sys.argv[2:4]):
    who = "before: " if prefix else ""
    base = prefix + first
    print()
    verdict(who + "default start / bare frame, wall", med(wall, base) / med(wall, "bare"), 1.6)
    verdict(who + "default start / bare frame, CPU", med(cpu, base) / med(cpu, "bare"), 1.6)
    for n in sizes[1:]:
        p = prefix + n
        if int(n) >= 1000000:
            # A million foods: idle within 4 times the default start's time, and light.
            verdict("%s%s foods / default start, time to idle" % (who, n),
                    med(idle_at, p) / med(idle_at, base), 4.0)
            print("%-54s %5.0f  (at most 250: %s)" % (who + n + " foods, MB resident at idle",
                  med(rss, p), "met" if med(rss, p) <= 250 else "MISSED"))
            if med(rss, p) > 250:
                missed.append(who + n + " foods, resident memory")
            continue
        verdict("%s%s foods / default start, wall" % (who, n), med(wall, p) / med(wall, base), 1.5)
        verdict("%s%s foods / default start, CPU" % (who, n), med(cpu, p) / med(cpu, base), 1.5)
        verdict("%s%s foods / default start, CPU until idle" % (who, n),
                med(idle, p) / med(idle, base), 1.5)
    times = enter_times(enter)
    if 100 in times and 10000 in times:
        print("%sEnter in the chooser, median: 100 foods %.3f ms, 10000 foods %.3f ms" % (who, times[100], times[10000]))
        verdict(who + "Enter, 10000 foods / 100 foods", times[10000] / times[100], 3.0)
# The targets of "before" are told, not held against this build.
sys.exit(1 if any(not m.startswith("before: ") for m in missed) else 0)
PY
