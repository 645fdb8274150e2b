#!/usr/bin/env bash
# The cost of staying resident, on the test desktop (Xvfb + openbox, trayer
# as the tray host, a private session bus):
#   - launch to the bus name, and to the tray icon (the moment trayer embeds
#     the icon's window, as bench/tray_watch sees it),
#   - resident memory (RSS, and PSS: shared pages in part) after the start
#     and after 100 snaps through the bus,
#   - wake-ups (context switches of all threads) and CPU time over an idle
#     minute with the tap installed,
#   - the welcome window's CPU while its demo plays, resident memory after
#     Settings and Welcome were opened and closed (Esc), and after the first
#     Snap Assist picker (a snap through the bus with a second window to
#     offer, then Esc).
#
#   bench/resident_cost.sh [BIN_DIR]        (default build/default/src/app;
#                                            tray_watch from build/default/bench)
#   BENCH_IDLE_SECONDS=60 BENCH_SNAPS=100   (the defaults)
#
# Targets: the icon within 300 ms; at most 35 MB resident; no growth over the snaps beyond the
# size-cycling memory; no wake-ups while idle; the welcome demo at most 2 % of a core; back
# within 2 MB of the start figure once the windows and the picker are closed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != --inside ]; then
  bin=$(realpath "${1:-$here/build/default/src/app}")
  exec "$here/tests/x11/xvfb-session" dbus-run-session -- "$0" --inside "$bin"
fi
bin=$2
watch=${BENCH_TRAY_WATCH:-$here/build/default/bench/tray_watch}
idle=${BENCH_IDLE_SECONDS:-60}
snaps=${BENCH_SNAPS:-100}
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$tmp/config"

on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.tarvo.Tarvo 2>/dev/null | grep -q 'boolean true'
}
call() {
  dbus-send --session --print-reply --dest=org.tarvo.Tarvo /org/tarvo/Tarvo "org.tarvo.Tarvo.$@" >/dev/null
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
# One line per thread: tid, name, context switches (voluntary and not; each
# is a wake-up).
threads() {
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" \
      "$(awk '/ctxt_switches:/ { n += $2 } END { print n }' "$task/status")"
  done
}
# utime + stime in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

xterm -title bench-window -geometry 80x24+200+300 &
pids+=($!)
for _ in $(seq 200); do xdotool search --name bench-window >/dev/null 2>&1 && break; sleep 0.05; done
xdotool windowactivate --sync "$(xdotool search --name bench-window | head -1)"

# As after the welcome window (which a first start opens).
mkdir -p "$XDG_CONFIG_HOME/org.tarvo.Tarvo"
printf '[General]\nonboardingDone=true\n' >"$XDG_CONFIG_HOME/org.tarvo.Tarvo/tarvo.conf"

trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  --monitor primary >"$tmp/trayer.log" 2>&1 &
pids+=($!)
# Its first line says it watches, its second when the icon showed.
"$watch" tarvo-resident 30 >"$tmp/tray" &
watcher=$!
pids+=("$watcher")
until grep -qx ready "$tmp/tray"; do
  kill -0 "$watcher" 2>/dev/null || { echo "trayer never took the tray:" >&2; cat "$tmp/trayer.log" >&2; exit 1; }
  sleep 0.01
done

start=$(date +%s%N)
"$bin/tarvo" run 2>"$tmp/tarvo.err" &
tarvo=$!
pids+=("$tarvo")
until on_bus; do
  kill -0 "$tarvo" 2>/dev/null || { cat "$tmp/tarvo.err" >&2; exit 1; }
done
ready=$(date +%s%N)
echo "launch to the bus name:      $(( (ready - start) / 1000000 )) ms"
wait "$watcher" || { echo "the tray icon never showed" >&2; exit 1; }
embedded=$(sed -n 2p "$tmp/tray")
echo "launch to the tray icon:     $(( (embedded - start) / 1000000 )) ms"

after_start=$(rss_kb "$tarvo")
echo "resident after start:        $((after_start / 1024)) MB ($after_start kB; PSS $(pss_kb "$tarvo") kB)"
positions=(left right top bottom topLeft topRight bottomLeft bottomRight maximize center)
for ((i = 0; i < snaps; i++)); do
  call Snap "string:${positions[$((i % ${#positions[@]}))]}"
done
after_snaps=$(rss_kb "$tarvo")
echo "resident after $snaps snaps:    $((after_snaps / 1024)) MB ($after_snaps kB, $((after_snaps - after_start)) kB more; PSS $(pss_kb "$tarvo") kB)"

# The last snap's own tail (the answer leaves before the program is done
# with it) is not idle time: the minute starts once a second has passed
# without a context switch, or after ten seconds at most.
threads "$tarvo" >"$tmp/before"
for _ in $(seq 10); do
  sleep 1
  threads "$tarvo" >"$tmp/now"
  cmp -s "$tmp/before" "$tmp/now" && break
  mv "$tmp/now" "$tmp/before"
done
threads "$tarvo" >"$tmp/before"; c0=$(cpu_ticks "$tarvo")
echo "idle time from:              $(( ($(date +%s%N) - start) / 1000000000 )) s after launch, for ${idle} s"
# Looked at once a second (reading /proc wakes nothing in the program), so each
# wake-up is named with its thread and the second it came in.
cp "$tmp/before" "$tmp/prev"
: >"$tmp/when"
for ((second = 1; second <= idle; second++)); do
  sleep 1
  threads "$tarvo" >"$tmp/now"
  awk -v s="$second" 'NR == FNR { before[$1] = $3; next }
       { if (($1 in before) && $3 != before[$1]) printf "%s %s +%ds(%d)\n", $1, $2, s, $3 - before[$1]
         if (!($1 in before)) printf "%s %s +%ds(new)\n", $1, $2, s
         delete before[$1] }
       END { for (t in before) printf "%s ended +%ds\n", t, s }' "$tmp/prev" "$tmp/now" >>"$tmp/when"
  mv "$tmp/now" "$tmp/prev"
done
threads "$tarvo" >"$tmp/after"; c1=$(cpu_ticks "$tarvo")
hz=$(getconf CLK_TCK)
# Every thread, with its wake-ups over the idle time and the seconds they
# came in. A thread that ended took its count with it: it is named, since
# ending is a wake-up too.
echo "idle wake-ups per thread (context switches over ${idle} s; +Ns = second of the idle time):"
awk 'FILENAME == ARGV[1] { when[$1] = when[$1] " " $3; if ($2 == "ended") endedAt[$1] = $3; next }
     FILENAME == ARGV[2] { before[$1] = $3; name[$1] = $2; next }
     { woke = $3 - ($1 in before ? before[$1] : 0); total += woke
       printf "    %-18s tid %-8s %4d%s\n", $2, $1, woke, when[$1]
       delete before[$1] }
     END { ended = 0
           for (t in before) { ended++; total++
             printf "    %-18s tid %-8s ended %s\n", name[t], t, endedAt[t] }
           printf "idle wake-ups:               %d (threads ended: %d)\n", total, ended }' \
  "$tmp/when" "$tmp/before" "$tmp/after"
echo "idle ${idle} s: CPU time      $(( (c1 - c0) * 1000 / hz )) ms"

shows() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for() { for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done; echo "never: $*" >&2; return 1; }
close_with_escape() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  xdotool windowactivate --sync "$id"
  xdotool key Escape
  wait_for eval "! shows '$1'"
}
# Twice: what the first opening leaves (libraries, fonts and icons loaded
# once) apart from what every opening would leave.
for round in 1 2; do
  call ShowSettings
  wait_for shows "Tarvo Settings"
  call ShowWelcome
  wait_for shows "Welcome to Tarvo"
  if [ "$round" = 1 ]; then
    sleep 1
    w0=$(cpu_ticks "$tarvo")
    sleep 10
    w1=$(cpu_ticks "$tarvo")
    echo "welcome window's demo:       $(( (w1 - w0) * 1000 / hz / 100 )).$(( (w1 - w0) * 1000 / hz % 100 / 10 )) % of a core (over 10 s)"
  fi
  close_with_escape "Welcome to Tarvo"
  close_with_escape "Tarvo Settings"
  sleep 2
  after_windows=$(rss_kb "$tarvo")
  echo "resident after Settings + Welcome closed ($round): $((after_windows / 1024)) MB ($after_windows kB, $((after_windows - after_start)) kB more than after start)"
done

# Snap Assist: a second window to offer, a snap of the active one to the left.
xterm -title bench-other -geometry 80x24+700+300 &
pids+=($!)
wait_for xdotool search --onlyvisible --name bench-other >/dev/null
xdotool windowactivate --sync "$(xdotool search --name bench-window | head -1)"
picker_active() {
  local active
  active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')
  xprop -id "$active" WM_WINDOW_ROLE 2>/dev/null | grep -q snap-assist-picker
}
call Snap string:left
if wait_for picker_active; then
  xdotool key Escape
  wait_for eval "! picker_active"
  sleep 2
  after_picker=$(rss_kb "$tarvo")
  echo "resident after the first picker: $((after_picker / 1024)) MB ($after_picker kB, $((after_picker - after_start)) kB more than after start)"
else
  echo "resident after the first picker: the picker never showed"
fi
call Quit
wait "$tarvo"
echo "quit:                        status $?"
