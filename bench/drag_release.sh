#!/usr/bin/env bash
# How long after the release a window dragged to a screen edge starts to
# move, beside the window manager moving a window itself, paired in one run
# on a private Xvfb + openbox desktop: XTest drags an xterm's title bar to the
# left edge and releases it (release → the frame's first ConfigureNotify that
# changes it), and presses openbox's own MoveResizeTo bindings (key → the
# same). The drop waits 50 ms on purpose (the window manager finishes its own
# move first) and the animation's first step takes a tick of its own; the
# rest is ours.
#
#   bench/drag_release.sh [BIN_DIR...]   (default build/default/src/app;
#                                         several builds run in turn)
#   BENCH_ROUNDS=20                      (the default)
#
# Target: release → first frame ≤ 50 ms + one tick (16.7 ms) + 3 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != --inside ]; then
  [ $# -gt 0 ] || set -- "$here/build/default/src/app"
  bins=()
  for b in "$@"; do bins+=("$(realpath "$b")"); done
  # Openbox is started here, with bindings of the benchmark's own.
  TARVO_XVFB_WM=none exec "$here/tests/x11/xvfb-session" dbus-run-session -- "$0" --inside "${bins[@]}"
fi
shift
hand=${BENCH_HAND:-$here/build/default/bench/xtest_hand}
rounds=${BENCH_ROUNDS:-20}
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
# After the welcome window; no picker after the drop, whose window would take
# the focus the key bindings act on.
printf '[General]\nonboardingDone=true\nsnapAssist=false\n' \
  >"$XDG_CONFIG_HOME/org.tarvo.Tarvo/tarvo.conf"

bind() {
  printf '<keybind key="%s"><action name="MoveResizeTo"><x>%s</x><y>%s</y><width>%s</width><height>%s</height></action></keybind>' "$@"
}
sed "s|<keyboard>|<keyboard>$(bind F11 100 200 500 350)$(bind F12 400 300 600 400)|" \
  /etc/xdg/openbox/rc.xml >"$tmp/rc.xml"
openbox --config-file "$tmp/rc.xml" >"$tmp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 400); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

xterm -title drag-window -geometry 80x24+400+400 &
pids+=($!)
for _ in $(seq 200); do xdotool search --name drag-window >/dev/null 2>&1 && break; sleep 0.05; done
window=$(xdotool search --name drag-window | head -1)
xdotool windowactivate --sync "$window"

on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.tarvo.Tarvo 2>/dev/null | grep -q 'boolean true'
}
stats() {
  sort -n | awk '$1 >= 0 { v[n++] = $1 } END {
    if (n == 0) { print "no samples"; exit }
    printf "median %6.1f ms  (min %.1f, p90 %.1f, n %d)", v[int(n / 2)], v[0], v[int(n * 0.9)], n }'
}
for bin in "$@"; do
  "$bin/tarvo" run 2>"$tmp/tarvo.err" &
  tarvo=$!
  pids+=("$tarvo")
  until on_bus; do
    kill -0 "$tarvo" 2>/dev/null || { cat "$tmp/tarvo.err" >&2; exit 1; }
    sleep 0.02
  done
  sleep 1
  "$hand" drag "$window" "$rounds" >"$tmp/samples"
  echo "$bin"
  echo "  openbox key → frame:     $(awk '$1 == "key" { print $2 }' "$tmp/samples" | stats)"
  echo "  release → first frame:   $(awk '$1 == "drag" { print $2 }' "$tmp/samples" | stats)"
  echo "  missed drops:            $(awk '$1 == "drag" && $2 < 0' "$tmp/samples" | wc -l)"
  dbus-send --session --print-reply --dest=org.tarvo.Tarvo /org/tarvo/Tarvo org.tarvo.Tarvo.Quit >/dev/null
  wait "$tarvo" || true
done
