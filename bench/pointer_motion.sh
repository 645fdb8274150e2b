#!/usr/bin/env bash
# What a pointer that merely moves (no button held) costs the resident
# program, beside what it costs the window manager in the same run: XTest
# moves the pointer HZ times a second for SECONDS on a private Xvfb + openbox
# desktop, and the CPU time each process spent meanwhile is read from
# /proc/PID/task/*/schedstat (nanoseconds, all threads). Absolute figures
# follow the machine's load; the ratio to openbox is the figure to compare.
#
#   bench/pointer_motion.sh [BIN_DIR...]   (default build/default/src/app, with
#                                          tarvo and tarvo-resident; several
#                                          builds run in turn, each beside the
#                                          same openbox)
#   BENCH_SECONDS=20 BENCH_HZ=500 BENCH_ROUNDS=1   (the defaults)
#
# Target: the resident spends no more CPU than openbox while the pointer moves.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != --inside ]; then
  [ $# -gt 0 ] || set -- "$here/build/default/src/app"
  bins=()
  for b in "$@"; do bins+=("$(realpath "$b")"); done
  # Openbox is started here rather than by the session, so its pid is known.
  TARVO_XVFB_WM=none exec "$here/tests/x11/xvfb-session" dbus-run-session -- "$0" --inside "${bins[@]}"
fi
shift
hand=${BENCH_HAND:-$here/build/default/bench/xtest_hand}
seconds=${BENCH_SECONDS:-20}
hz=${BENCH_HZ:-500}
rounds=${BENCH_ROUNDS:-1}
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME/org.tarvo.Tarvo"
printf '[General]\nonboardingDone=true\n' >"$XDG_CONFIG_HOME/org.tarvo.Tarvo/tarvo.conf"

openbox --config-file /etc/xdg/openbox/rc.xml >"$tmp/openbox.log" 2>&1 &
wm=$!
pids+=("$wm")
for _ in $(seq 400); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.tarvo.Tarvo 2>/dev/null | grep -q 'boolean true'
}
# On-CPU nanoseconds of all threads of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }
# Context switches of all threads (each is a wake-up).
wakeups() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches:/ { n += $2 } END { print n }'; }

for bin in "$@"; do
  "$bin/tarvo" run 2>"$tmp/tarvo.err" &
  tarvo=$!
  pids+=("$tarvo")
  until on_bus; do
    kill -0 "$tarvo" 2>/dev/null || { cat "$tmp/tarvo.err" >&2; exit 1; }
    sleep 0.02
  done
  sleep 2  # the start's own tail is no motion cost
  echo "$bin"
  for ((r = 1; r <= rounds; r++)); do
    t0=$(cpu_ns "$tarvo") o0=$(cpu_ns "$wm") w0=$(wakeups "$tarvo") s0=$(date +%s%N)
    moves=$("$hand" move "$hz" "$seconds")
    t1=$(cpu_ns "$tarvo") o1=$(cpu_ns "$wm") w1=$(wakeups "$tarvo") s1=$(date +%s%N)
    awk -v m="$moves" -v s="$(( (s1 - s0) / 1000000 ))" -v t=$((t1 - t0)) -v o=$((o1 - o0)) \
      -v w=$((w1 - w0)) 'BEGIN {
        printf "  %d moves in %d ms: resident %.1f ms CPU (%d wake-ups), openbox %.1f ms CPU",
          m, s, t / 1e6, w, o / 1e6
        if (o > 0) printf ", ratio %.2f", t / o
        printf "\n" }'
  done
  dbus-send --session --print-reply --dest=org.tarvo.Tarvo /org/tarvo/Tarvo org.tarvo.Tarvo.Quit >/dev/null
  wait "$tarvo" || true
done
