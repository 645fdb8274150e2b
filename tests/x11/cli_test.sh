#!/usr/bin/env bash
# `tarvo snap` and `tarvo windows` on the test desktop (run inside
# tests/x11/xvfb-session). Usage: cli_test.sh PATH/TO/tarvo
set -uo pipefail
tarvo=$1
failures=0
check() {  # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FAIL: $1 (status $3, expected $2)"; failures=$((failures + 1));
  else echo "ok: $1"; fi
}

# wait_for SECONDS FD COMMAND...: runs COMMAND until it succeeds, again after
# each X event that the watcher on FD (a coprocess printing lines per event)
# reports; fails after SECONDS. A second without any event nudges the window
# manager, which may sit on a map request until a root property changes.
wait_for() {
  local deadline=$((SECONDS + $1)) fd=$2
  shift 2
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    if ! read -r -t 1 -u "$fd" _; then
      xprop -root -f CUT_BUFFER0 32c -set CUT_BUFFER0 $RANDOM >/dev/null 2>&1
    fi
    while read -r -t 0 -u "$fd" && read -r -u "$fd" _; do :; done
  done
}

env -u DISPLAY "$tarvo" snap left 2>"$TMPDIR/err"; check "no display" 1 $?
grep -q "DISPLAY" "$TMPDIR/err" || { echo "FAIL: no-display message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" snap lefty 2>/dev/null; check "unknown position" 2 $?
"$tarvo" snap left 2>"$TMPDIR/err"; check "nothing focused" 1 $?

# The window manager lists a new window through root properties.
coproc root_spy { exec xprop -root -spy; }
root_spy_pid=$root_spy_PID
root_events=${root_spy[0]}
xterm -geometry 80x24+200+300 -title cli-xterm &
xterm_pid=$!
watchers=("$root_spy_pid")
trap 'kill "$xterm_pid" "${watchers[@]}" 2>/dev/null' EXIT
listed() { "$tarvo" windows 2>/dev/null | grep -q cli-xterm; }
wait_for 20 "$root_events" listed || { echo "FAIL: xterm not listed"; exit 1; }
id=$("$tarvo" windows | grep cli-xterm | sed 's/.*"id":"\([^"]*\)".*/\1/')
[ -n "$id" ] || { echo "FAIL: xterm not listed"; exit 1; }
timeout 20 xdotool windowactivate --sync "$((id))" 2>/dev/null || wmctrl -i -a "$id"
active() { xprop -root _NET_ACTIVE_WINDOW | grep -qi "window id # $(printf '0x%x' "$((id))")\$"; }
wait_for 20 "$root_events" active || { echo "FAIL: xterm never became active"; exit 1; }

# The window manager applies the snap in its own time; each change of the
# window's geometry is a moment to look.
coproc window_spy { exec xev -id "$id" -event structure; }
watchers+=("$window_spy_PID")
window_events=${window_spy[0]}
"$tarvo" snap right; check "snap right" 0 $?
# xterm rounds its size down to whole character cells (6 x 13 pixels).
on_right_half() {
  "$tarvo" windows | grep cli-xterm \
    | grep -Eq '"frame":\[720,0,(71[5-9]|720),(88[89]|89[0-9]|900)\]'
}
wait_for 20 "$window_events" on_right_half || { echo "FAIL: xterm not on the right half"; failures=$((failures + 1)); }
line=$("$tarvo" windows | grep cli-xterm)
echo "$line"
echo "$line" | grep -q '"app":"debian-xterm"' || { echo "FAIL: app identity"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "cli: all passed" || exit 1
