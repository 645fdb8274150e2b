#!/usr/bin/env bash
# A keyboard shortcut of the running Tarvo against openbox's own keybinding
# (MoveResizeTo to the left half), on a private Xvfb desktop: the median time
# from the key press to the first configure of the window's frame (the first
# frame of the move) and to the frame at its target, paired in one run, with
# the ratios to openbox.
#
#   bench/shortcut_bench.sh [BUILD_DIR] [ROUNDS]     (default build/default, 30)
#
# Needs the default build (tarvo-resident, tarvo and bench/key_timing), xlogo
# and wmctrl (scripts/deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/default}" && pwd)
rounds=${2:-30}

if [ -z "${TARVO_TEST_DISPLAY_READY:-}" ]; then
  # The desktop without a window manager: this script starts openbox with a
  # keybinding of its own.
  TARVO_XVFB_WM=none exec "$here/tests/x11/xvfb-session" "$0" "$build" "$rounds"
fi

tarvo=$build/src/app/tarvo
resident=$build/src/app/tarvo-resident
timing=$build/bench/key_timing
scratch=$(mktemp -d)
pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap stop_all EXIT

# openbox's default configuration and one keybinding: Super+F10 puts
# the window on the left half of its monitor.
sed 's|<keyboard>|<keyboard><keybind key="W-F10"><action name="MoveResizeTo"><x>0</x><y>0</y><width>50%</width><height>100%</height></action></keybind>|' \
  /etc/xdg/openbox/rc.xml >"$scratch/rc.xml"
openbox --config-file "$scratch/rc.xml" >"$scratch/openbox.log" 2>&1 &
pids+=($!)

# Tarvo with its default shortcuts, past its first start.
mkdir -p "$scratch/config/org.tarvo.Tarvo"
printf '[General]\nonboardingDone=true\n' >"$scratch/config/org.tarvo.Tarvo/tarvo.conf"
XDG_CONFIG_HOME=$scratch/config DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus \
  QT_QPA_PLATFORM=xcb "$resident" >"$scratch/tarvo.log" 2>&1 &
pids+=($!)

xlogo -geometry 400x300+300+400 &
pids+=($!)
id=""
for _ in $(seq 200); do
  id=$("$tarvo" windows 2>/dev/null | grep -i '"app":"xlogo' | sed 's/.*"id":"\([^"]*\)".*/\1/' | head -1) || true
  [ -n "$id" ] && break
  xprop -root -f CUT_BUFFER0 32c -set CUT_BUFFER0 "$RANDOM" >/dev/null 2>&1
  sleep 0.05
done
[ -n "$id" ] || { echo "shortcut_bench: xlogo never appeared" >&2; exit 1; }
wmctrl -i -a "$id"
# Tarvo has grabbed its shortcuts once another client can no longer take one.
for _ in $(seq 200); do
  grep -q "keyboard shortcuts are off" "$scratch/tarvo.log" && { cat "$scratch/tarvo.log" >&2; exit 1; }
  xdotool key --clearmodifiers ctrl+alt+super+Left 2>/dev/null || true
  line=$("$tarvo" windows | grep "\"$id\"" || true)
  case "$line" in *'"frame":[0,'*) break ;; esac
  sleep 0.05
done

echo "Window $id (xlogo), $rounds rounds; Tarvo animates its moves (0.2 s), openbox jumps"
"$timing" "$rounds" "$id" 300,400,400,300 \
  "openbox=Super_L+F10" \
  "tarvo=Control_L+Alt_L+Super_L+Left"
