#!/bin/sh
# `tarvo replay` with too little memory for a large scenario: one line and
# exit status 2, not an abort. The address space is limited with ulimit, so
# this runs only without sanitizers (they reserve terabytes of it).
#   out_of_memory.sh TARVO
set -u
tarvo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 1.9 million steps: well within the size caps, far beyond 300 MB as a document.
python3 -c '
import sys
sys.stdout.write("{\"steps\": [" + ",".join(["{\"wait\": 0}"] * 1900000) + "]}")
' >"$work/large.json"
(ulimit -v 300000 && exec "$tarvo" replay "$work/large.json") >"$work/out" 2>"$work/err"
status=$?
expected="tarvo replay: out of memory while checking the scenario"
if [ "$status" -ne 2 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
  echo "expected status 2 and \"$expected\"; got status $status, stderr:"
  cat "$work/err"
  exit 1
fi
