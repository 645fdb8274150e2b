#!/usr/bin/env bash
# The commands on an X server without a window manager: they say so, name
# the missing hint and fail. Usage: cli_without_wm_test.sh PATH/TO/tarvo
set -uo pipefail
tarvo=$1
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for command in "windows" "snap left" "swap" "throw"; do
  # shellcheck disable=SC2086
  out=$("$tarvo" $command 2>"$tmp/err"); status=$?
  if [ $status -ne 1 ] || [ -n "$out" ] || ! grep -q "no EWMH window manager is running.*_NET_SUPPORTING_WM_CHECK" "$tmp/err"; then
    echo "FAIL: tarvo $command: status $status, output '$out', message '$(cat "$tmp/err")'"
    failures=$((failures + 1))
  else
    echo "ok: tarvo $command: $(cat "$tmp/err")"
  fi
done
[ $failures -eq 0 ] && echo "cli without a window manager: all passed" || exit 1
