#!/usr/bin/env bash
# The commands never wait for ever: against an X server that is stopped
# (SIGSTOP), `tarvo windows` and `tarvo snap` end with a reason and status 1;
# with a FIFO where the settings file belongs, a command runs on the
# defaults, warns once and leaves the FIFO alone. Run inside
# tests/x11/xvfb-session (the FIFO case uses its desktop; the stopped server
# is one of our own). Usage: stalled_server_test.sh PATH/TO/tarvo
set -uo pipefail
tarvo=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill -CONT "$xvfb_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# A FIFO at the settings path. `timeout` only ends a command that hangs.
mkdir -p "$tmp/config/org.tarvo.Tarvo"
mkfifo "$tmp/config/org.tarvo.Tarvo/tarvo.conf"
XDG_CONFIG_HOME="$tmp/config" timeout 60 "$tarvo" windows >/dev/null 2>"$tmp/err"
status=$?
[ "$status" = 0 ] || fail "windows with a FIFO for settings: status $status: $(cat "$tmp/err")"
# The command line keeps its settings in memory, so it may not look at the
# file at all; if it does, it warns once (the store's own tests cover that).
[ "$(grep -c "not a regular file" "$tmp/err")" -le 1 ] || fail "one warning at most: $(cat "$tmp/err")"
[ -p "$tmp/config/org.tarvo.Tarvo/tarvo.conf" ] || fail "the FIFO is still there"
echo "ok: a FIFO at the settings path"

# A server of our own, stopped once it is up. The lock is the one
# xvfb-session takes, so two servers never start at the same moment.
exec {lock}>"/tmp/tarvo-xvfb-session.$(id -u).lock" && flock -w 120 "$lock"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -noreset -nolisten tcp -screen 0 800x600x24 >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 30 -u "$fd" display
exec {fd}<&-
flock -u "$lock"
[ -n "$display" ] || { echo "FAIL: Xvfb did not start: $(cat "$tmp/xvfb.log")"; exit 1; }
kill -STOP "$xvfb_pid"

for command in "windows" "snap left"; do
  # shellcheck disable=SC2086
  DISPLAY=":$display" timeout 60 "$tarvo" $command >/dev/null 2>"$tmp/err"
  status=$?
  if [ "$status" != 1 ]; then
    fail "$command on a stopped server: status $status (124: it hung)"
  elif ! grep -q "did not answer within" "$tmp/err"; then
    fail "$command on a stopped server says why: $(cat "$tmp/err")"
  else
    echo "ok: $command on a stopped server: $(cat "$tmp/err")"
  fi
done

[ "$failures" = 0 ]
