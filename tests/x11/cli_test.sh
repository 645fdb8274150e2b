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

env -u DISPLAY "$tarvo" snap left 2>"$TMPDIR/err"; check "no display" 1 $?
grep -q "DISPLAY" "$TMPDIR/err" || { echo "FAIL: no-display message: $(cat "$TMPDIR/err")"; failures=$((failures + 1)); }
"$tarvo" snap lefty 2>/dev/null; check "unknown position" 2 $?
"$tarvo" snap left 2>"$TMPDIR/err"; check "nothing focused" 1 $?

xterm -geometry 80x24+200+300 -title cli-xterm &
xterm_pid=$!
trap 'kill $xterm_pid 2>/dev/null' EXIT
for _ in $(seq 200); do
  xprop -root -f CUT_BUFFER0 32c -set CUT_BUFFER0 $RANDOM >/dev/null 2>&1  # wake the window manager
  "$tarvo" windows 2>/dev/null | grep -q cli-xterm && break
  sleep 0.05
done
id=$("$tarvo" windows | grep cli-xterm | sed 's/.*"id":"\([^"]*\)".*/\1/')
[ -n "$id" ] || { echo "FAIL: xterm not listed"; exit 1; }
xdotool windowactivate --sync "$((id))" 2>/dev/null || wmctrl -i -a "$id"

"$tarvo" snap right; check "snap right" 0 $?
line=$("$tarvo" windows | grep cli-xterm)
echo "$line"
# xterm rounds its size down to whole character cells (6 x 13 pixels).
echo "$line" | grep -Eq '"frame":\[720,0,(71[5-9]|720),(88[89]|89[0-9]|900)\]' \
  || { echo "FAIL: xterm not on the right half"; failures=$((failures + 1)); }
echo "$line" | grep -q '"app":"debian-xterm"' || { echo "FAIL: app identity"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "cli: all passed" || exit 1
