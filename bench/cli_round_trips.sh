#!/usr/bin/env bash
# Where the time of `tarvo snap --window` acting alone goes, beside
# `wmctrl -e`, on a private Xvfb + openbox desktop: each command runs under
# strace, and every wait for the X server is listed with the requests sent
# before it (by major opcode; extensions by name) and how long the answer
# took. On a loaded machine each round trip costs what the server's latency
# is, so the count of waits in a row, not our own CPU time, is what sets the
# exit time.
#
#   bench/cli_round_trips.sh [BUILD_DIR] [ROUNDS]   (default build/default, 3)
#
# Needs strace (scripts/deps.sh installs it with the test packages).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/default}" && pwd)
rounds=${2:-3}
if [ -z "${TARVO_TEST_DISPLAY_READY:-}" ]; then
  exec "$here/tests/x11/xvfb-session" "$0" "$build" "$rounds"
fi
tarvo=$build/src/app/tarvo
scratch=$(mktemp -d)
xlogo -geometry 400x300+300+400 &
client_pid=$!
trap 'kill "$client_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
id=""
for _ in $(seq 200); do
  id=$("$tarvo" windows 2>/dev/null | grep -i xlogo | sed 's/.*"id":"\([^"]*\)".*/\1/' | head -1) || true
  [ -n "$id" ] && break
  xprop -root -f CUT_BUFFER0 32c -set CUT_BUFFER0 "$RANDOM" >/dev/null 2>&1
  sleep 0.05
done
[ -n "$id" ] || { echo "cli_round_trips: xlogo never appeared" >&2; exit 1; }
wmctrl -i -a "$id"
# The extensions' opcodes on this server, to name their requests.
opcodes=$(xdpyinfo -queryExtensions 2>/dev/null |
  sed -n 's/^ *\([^ ].*[^ ]\)  *(opcode: \([0-9]*\).*/\2=\1/p' | paste -sd ';')

report() {
  python3 - "$1" "$opcodes" <<'PY'
import re, sys
path, ext = sys.argv[1], dict(e.split("=", 1) for e in sys.argv[2].split(";") if e)
core = {1: "CreateWindow", 2: "ChangeWindowAttributes", 3: "GetWindowAttributes",
        12: "ConfigureWindow", 14: "GetGeometry", 15: "QueryTree", 16: "InternAtom",
        18: "ChangeProperty", 20: "GetProperty", 25: "SendEvent", 38: "QueryPointer",
        40: "TranslateCoordinates", 43: "GetInputFocus", 98: "QueryExtension"}
def first_byte(text):
    m = re.match(r'\\(\d{1,3})', text)
    if m: return int(m.group(1), 8)
    m = re.match(r'\\([ntrvf])', text)
    if m: return {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12}[m.group(1)]
    return ord(text[0]) if text else -1
lines = open(path).read().splitlines()
t0 = float(lines[0].split()[1]); end = float(lines[-1].split()[1])
sent, waits, total = [], 0, 0.0
for line in lines:
    m = re.search(r'writev\(\d+, \[\{iov_base="((?:[^"\\]|\\.)*)"', line)
    if m:
        op = first_byte(m.group(1))
        name = "setup" if op == ord("l") and not waits and not sent else core.get(op, ext.get(str(op), f"op{op}"))
        sent.append(name)
        continue
    # A wait of one thread, whole or (with another thread in between) as
    # the line that resumes it.
    m = re.search(r'(?:poll\(\[\{fd=\d+, events=POLLIN[^}]*\}\]|<\.\.\. poll resumed>)'
                  r'.*revents=POLLIN.*<([\d.]+)>$', line)
    if m:
        waits += 1; d = float(m.group(1)) * 1000; total += d
        at = (float(line.split()[1]) - t0) * 1000
        names = sorted(set(sent), key=sent.index) if sent else ["(events)"]
        print(f"    +{at:6.1f} ms  wait {d:5.1f} ms  after {', '.join(names)}")
        sent = []
print(f"    {waits} waits for the server, {total:.1f} ms of {((end - t0) * 1000):.1f} ms")
PY
}
for ((r = 1; r <= rounds; r++)); do
  wmctrl -i -r "$id" -e 0,300,400,400,300
  sleep 0.3
  strace -f -ttt -T -o "$scratch/tarvo" "$tarvo" snap left --window "$id" >/dev/null
  wmctrl -i -r "$id" -e 0,300,400,400,300
  sleep 0.3
  strace -f -ttt -T -o "$scratch/wmctrl" wmctrl -i -r "$id" -e 0,0,205,712,847
  echo "round $r: tarvo snap left --window"
  report "$scratch/tarvo"
  echo "round $r: wmctrl -e"
  report "$scratch/wmctrl"
done
