#!/usr/bin/env bash
# `tarvo snap`, `swap`, `throw` and `windows` on the test desktop (run
# inside tests/x11/xvfb-session). Usage: cli_test.sh PATH/TO/tarvo
# Coordinates are the root window's: the primary monitor is 1440 x 900 at
# (0, 180), the second 1920 x 1080 at (1440, 0).
set -uo pipefail
tarvo=$1
failures=0
# A scratch folder of this run's own: the same checks run on several window
# managers at once, and a shared file would hand one run another's messages.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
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

# The monitors' bottom edge (both end at 1080) is the usable area's, unless
# the window manager keeps a band of its own there (its panel), which its
# _NET_WORKAREA leaves out: every snap ends above it.
bottom=1080
work_bottom=$(xprop -root _NET_WORKAREA 2>/dev/null \
  | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\2 \4/p' | awk '{print $1 + $2}')
[ -n "$work_bottom" ] && [ "$work_bottom" -lt "$bottom" ] && bottom=$work_bottom

env -u DISPLAY "$tarvo" snap left 2>"$TMPDIR/err"; check "no display" 1 $?
grep -q "DISPLAY" "$TMPDIR/err" || { echo "FAIL: no-display message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" snap lefty 2>/dev/null; check "unknown position" 2 $?
"$tarvo" snap left 2>"$TMPDIR/err"; check "nothing active" 1 $?
grep -q "no active window" "$TMPDIR/err" || { echo "FAIL: no-active message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" snap left --window 0x1fffff00 2>"$TMPDIR/err"; check "unknown window" 1 $?
grep -q "there is no window 0x1fffff00" "$TMPDIR/err" || { echo "FAIL: unknown-window message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
# The window manager's own check window exists but is no managed client.
wm_window=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed 's/.*# //')
"$tarvo" snap left --window "$wm_window" 2>"$TMPDIR/err"; check "unmanaged window" 1 $?
grep -q "is not managed by the window manager" "$TMPDIR/err" || { echo "FAIL: unmanaged message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }

# The window manager lists a new window through root properties.
coproc root_spy { exec xprop -root -spy; }
root_spy_pid=$root_spy_PID
root_events=${root_spy[0]}
xterm -geometry 80x24+200+300 -title cli-xterm &
xterm_pid=$!
watchers=("$root_spy_pid")
trap 'kill "$xterm_pid" "${watchers[@]}" 2>/dev/null; rm -rf "$TMPDIR"' EXIT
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
# xterm rounds its size down to whole character cells (6 x 13 pixels); the
# edges at the monitor's border stay there (the right and the top one), so
# the rounding gap faces the free side, whatever the frame's decorations.
on_right_half() {
  local fx fy fw fh
  IFS=, read -r fx fy fw fh <<<"$("$tarvo" windows | grep cli-xterm | sed 's/.*"frame":\[\([^]]*\)\].*/\1/')"
  [ -n "$fh" ] && [ $((fx + fw)) = 1440 ] && [ "$fy" = 180 ] && [ "$fw" -gt 714 ] &&
    [ "$fw" -le 720 ] && [ "$fh" -gt $((bottom - 180 - 13)) ] && [ "$fh" -le $((bottom - 180)) ]
}
wait_for 20 "$window_events" on_right_half || { echo "FAIL: xterm not on the right half"; failures=$((failures + 1)); }
line=$("$tarvo" windows | grep cli-xterm)
echo "$line"
echo "$line" | grep -q '"app":"debian-xterm"' || { echo "FAIL: app identity"; failures=$((failures + 1)); }

frame_of() {  # window id -> "x,y,w,h" of its outer frame
  "$tarvo" windows | grep "\"id\":\"$1\"" | sed 's/.*"frame":\[\([^]]*\)\].*/\1/'
}
origin_of() { frame_of "$1" | cut -d, -f1,2; }

# A second xterm: `--window` moves the window named and no other.
xterm -geometry 80x24+300+400 -title cli-other &
other_pid=$!
trap 'kill "$xterm_pid" "$other_pid" "${watchers[@]}" 2>/dev/null; rm -rf "$TMPDIR"' EXIT
other_listed() { "$tarvo" windows 2>/dev/null | grep -q cli-other; }
wait_for 20 "$root_events" other_listed || { echo "FAIL: second xterm not listed"; exit 1; }
other=$("$tarvo" windows | grep cli-other | sed 's/.*"id":"\([^"]*\)".*/\1/')
before=$(frame_of "$id")
"$tarvo" snap left --window "$((other))"; check "snap --window (decimal id)" 0 $?
[ "$(origin_of "$other")" = "0,180" ] || { echo "FAIL: the named window is at $(frame_of "$other")"; failures=$((failures + 1)); }
[ "$(frame_of "$id")" = "$before" ] || { echo "FAIL: the active window moved too: $before -> $(frame_of "$id")"; failures=$((failures + 1)); }
"$tarvo" snap BOTTOM-left --window "$other"; check "snap --window (hex id, kebab case)" 0 $?
# The xterm sizes itself in character cells: it keeps the left and bottom
# edges of the target, so its rounding gap faces the free side.
IFS=, read -r fx fy fw fh <<<"$(frame_of "$other")"
[ "$fx" = 0 ] && [ "$((fy + fh))" = "$bottom" ] && [ "$fw" -le 720 ] && [ "$fh" -le 450 ] ||
  { echo "FAIL: bottom-left is $(frame_of "$other"), bottom edge expected at $bottom"; failures=$((failures + 1)); }

# Swap: the window on the right half swaps with the one on the left half,
# as a swipe toward its free side does.
"$tarvo" snap left --window "$other"; check "snap other left" 0 $?
left_frame=$(frame_of "$other")
right_frame=$(frame_of "$id")
"$tarvo" swap --window "$id"; check "swap" 0 $?
[ "$(origin_of "$id")" = "$(echo "$left_frame" | cut -d, -f1,2)" ] || { echo "FAIL: swap left $id at $(frame_of "$id"), expected $left_frame"; failures=$((failures + 1)); }
[ "$(origin_of "$other")" = "$(echo "$right_frame" | cut -d, -f1,2)" ] || { echo "FAIL: swap left $other at $(frame_of "$other"), expected $right_frame"; failures=$((failures + 1)); }
"$tarvo" snap center --window "$other"; check "snap other to the centre" 0 $?
"$tarvo" swap --window "$other" 2>"$TMPDIR/err"; check "swap without a side" 1 $?
grep -q "does not fill one side" "$TMPDIR/err" || { echo "FAIL: swap message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" swap --window "$id" 2>"$TMPDIR/err"; check "swap without a partner" 1 $?
grep -q "no window fills the free right side" "$TMPDIR/err" || { echo "FAIL: partner message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }

# Throw: the left half of the primary monitor lands on the left half of the
# second one, as the long swipe does; there is nothing further right.
"$tarvo" throw --window "$id"; check "throw" 0 $?
[ "$(origin_of "$id")" = "1440,0" ] || { echo "FAIL: thrown to $(frame_of "$id")"; failures=$((failures + 1)); }
"$tarvo" windows | grep "\"$id\"" | grep -q '"monitor":1' || { echo "FAIL: monitor after the throw"; failures=$((failures + 1)); }
"$tarvo" throw right --window "$id" 2>"$TMPDIR/err"; check "throw past the last monitor" 1 $?
grep -q "no monitor to the right" "$TMPDIR/err" || { echo "FAIL: throw message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" throw left --window "$id"; check "throw back" 0 $?
[ "$(origin_of "$id")" = "0,180" ] || { echo "FAIL: thrown back to $(frame_of "$id")"; failures=$((failures + 1)); }

# A minimized window is listed, and refused by the window commands.
xdotool windowminimize "$other"
minimized() { "$tarvo" windows | grep "\"$other\"" | grep -q '"state":\["minimized"\]'; }
wait_for 20 "$root_events" minimized || { echo "FAIL: minimized window not listed as such"; failures=$((failures + 1)); }
"$tarvo" snap left --window "$other" 2>"$TMPDIR/err"; check "snap a minimized window" 1 $?
grep -q "is minimized" "$TMPDIR/err" || { echo "FAIL: minimized message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }

# The monitors with their frames and usable areas.
"$tarvo" windows --displays | grep -q "^{\"monitor\":1,\"name\":\"TARVO-RIGHT\",\"primary\":false,\"frame\":\[1440,0,1920,1080\],\"usable\":\[1440,0,1920,$bottom\]}\$" \
  || { echo "FAIL: monitors: $("$tarvo" windows --displays | grep monitor)"; failures=$((failures + 1)); }
# Output that cannot be written is an error.
"$tarvo" windows >/dev/full 2>"$TMPDIR/err"; check "windows to a full disk" 1 $?

# The screen shrinks to 1920 x 1080 and the monitors the user set stay as
# they were: the right one now reaches 1440 px past the root. Windows go
# only where the root is: a throw lands on the part of it that is left.
xrandr --newmode tarvo-small 0 1920 1920 1920 1920 1080 1080 1080 1080 &&
  xrandr --addmode screen tarvo-small &&
  xrandr --output screen --mode tarvo-small --fb 1920x1080
check "shrink the screen" 0 $?
"$tarvo" windows --displays | grep -q '^{"monitor":1,"name":"TARVO-RIGHT","primary":false,"frame":\[1440,0,480,1080\]' \
  || { echo "FAIL: monitors after the shrink: $("$tarvo" windows --displays | grep monitor)"; failures=$((failures + 1)); }
"$tarvo" snap left --window "$id"; check "snap left on the shrunk screen" 0 $?
"$tarvo" throw right --window "$id"; check "throw onto the cut monitor" 0 $?
IFS=, read -r fx fy fw fh <<<"$(frame_of "$id")"
[ "$fx" -ge 1440 ] && [ $((fx + fw)) -le 1920 ] ||
  { echo "FAIL: thrown past the root to $(frame_of "$id")"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "cli: all passed" || exit 1
