#!/usr/bin/env bash
# `tarvo snap` against the tools people bind keys to today, on a private
# Xvfb + openbox desktop: the median time to process exit and to the moment
# the window's outer frame is at its target, paired in one run, with the
# ratios to wmctrl.
#
#   bench/cli_bench.sh [BUILD_DIR] [ROUNDS]     (default build/default, 40)
#
# Needs the default build (tarvo and bench/cli_timing), xlogo, wmctrl and
# xdotool (scripts/deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/default}" && pwd)
rounds=${2:-40}

if [ -z "${TARVO_TEST_DISPLAY_READY:-}" ]; then
  exec "$here/tests/x11/xvfb-session" "$0" "$build" "$rounds"
fi

tarvo=$build/src/app/tarvo
timing=$build/bench/cli_timing
# A client without size steps, so every tool can put it exactly where it
# asks; its own connection is the only other client.
xlogo -geometry 400x300+300+400 &
client_pid=$!
trap 'kill "$client_pid" 2>/dev/null' EXIT
id=""
for _ in $(seq 200); do
  id=$("$tarvo" windows 2>/dev/null | grep '"app":"[^"]*' | grep -i xlogo | sed 's/.*"id":"\([^"]*\)".*/\1/' | head -1) || true
  [ -n "$id" ] && break
  # The window manager lists the window in its own time, and may hold a map
  # request until a root property changes; a benchmark may poll.
  xprop -root -f CUT_BUFFER0 32c -set CUT_BUFFER0 "$RANDOM" >/dev/null 2>&1
  sleep 0.05
done
[ -n "$id" ] || { echo "cli_bench: xlogo never appeared" >&2; exit 1; }
wmctrl -i -a "$id"

# A desktop session always has a session bus, and `tarvo snap` without
# --window asks it for a running program first: the command acting alone is
# timed with a private bus where no Tarvo answers, as on a real desktop.
scratch=$(mktemp -d)
bus_pid="" resident_pid=""
stop_all() {
  [ -n "$resident_pid" ] && kill "$resident_pid" 2>/dev/null && wait "$resident_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  kill "$client_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap stop_all EXIT
if command -v dbus-daemon >/dev/null; then
  read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 \
    --print-pid=1 | paste -sd ' ')
  export DBUS_SESSION_BUS_ADDRESS
else
  echo "(no dbus-daemon: the command acting alone is timed without a session bus)"
fi

# What `tarvo snap left` produces, so the other tools get the same target:
# the frame's top-left corner and the client's size.
"$tarvo" snap left --window "$id"
line=$("$tarvo" windows | grep "\"$id\"")
frame=$(echo "$line" | sed 's/.*"frame":\[\([^]]*\)\].*/\1/')
client=$(echo "$line" | sed 's/.*"client":\[\([^]]*\)\].*/\1/')
IFS=, read -r fx fy _ _ <<<"$frame"
IFS=, read -r _ _ cw ch <<<"$client"

echo "Window $id (xlogo); target: frame at $fx,$fy, client ${cw}x${ch}; $rounds rounds"
table=$("$timing" "$rounds" "$id" 300,400,400,300 \
  "wmctrl=wmctrl -i -r %w -e 0,$fx,$fy,$cw,$ch" \
  "tarvo=$tarvo snap left --window %w" \
  "tarvo-active=$tarvo snap left" \
  "xdotool=xdotool windowsize %w $cw $ch windowmove %w $fx $fy")
echo "$table"
# The ratios of `tarvo snap` (acting alone: no running program to hand the
# command to) to each tool, at process exit and with the frame at its target.
echo "$table" | awk '
  $1 == "wmctrl" || $1 == "xdotool" || $1 ~ /^tarvo/ { exit_ms[$1] = $2; frame_ms[$1] = $3 }
  END {
    for (t in exit_ms) if (t ~ /^tarvo/) for (o in exit_ms) if (o !~ /^tarvo/)
      printf "%s / %s: exit %.2fx, frame %.2fx\n", t, o, exit_ms[t] / exit_ms[o], frame_ms[t] / frame_ms[o]
  }' | sort

# With the program running, `tarvo snap` hands the request over the session
# bus and returns once the program has started the move (which then plays its
# animation). Timed against wmctrl in the same way, on a private bus.
resident=$build/src/app/tarvo-resident
if [ -z "$bus_pid" ] || [ ! -x "$resident" ]; then
  echo "(no dbus-daemon or tarvo-resident: the handed-over command is not timed)"
  exit 0
fi
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME/org.tarvo.Tarvo"
# No Snap Assist: its picker would take the keyboard from the window the next round snaps.
printf '[General]\nonboardingDone=true\nautomaticallyChecksForUpdates=false\nsnapAssist=false\n' \
  >"$XDG_CONFIG_HOME/org.tarvo.Tarvo/tarvo.conf"
"$resident" >"$scratch/resident.log" 2>&1 &
resident_pid=$!
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.tarvo.Tarvo 2>/dev/null |
    grep -q 'boolean true' && break
  sleep 0.05
done
wmctrl -i -a "$id"
echo "With the program running (the command hands the snap over the bus):"
table=$("$timing" "$rounds" "$id" 300,400,400,300 \
  "wmctrl=wmctrl -i -r %w -e 0,$fx,$fy,$cw,$ch" \
  "tarvo-handed=$tarvo snap left")
echo "$table"
echo "$table" | awk '$1 == "wmctrl" { w = $2 } $1 == "tarvo-handed" { t = $2 }
  END { if (w > 0) printf "tarvo-handed / wmctrl: exit %.2fx\n", t / w }'
