#!/usr/bin/env bash
# The running program's idle cost: CPU time, wake-ups (voluntary context switches of all its
# threads: each is a sleep that ended; the involuntary ones, preemptions by other work on a busy
# machine, are counted apart) and memory (RSS, PSS) of the real executable, idle in a
# program folder holding 50 and then 1,000 pending reminders that do not fall due meanwhile.
# Several executables (say today's main and a branch) are measured in the same run, one after the
# other, so that they share the machine's conditions.
# Usage: bench/idle_cost.sh [-s seconds] [-n "50 1000"] path/to/vermelo [path/to/other/vermelo ...]
set -euo pipefail
seconds=60
counts="50 1000"
while getopts "s:n:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    n) counts=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-s seconds] [-n counts] vermelo..." >&2; exit 2; }
. "$(dirname "$(realpath "$0")")/program_folder.sh"

pid=
folder=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$folder" ] && rm -rf "$folder"
}
trap cleanup EXIT

# The context switches of every thread of the process, of one kind.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk -v kind="^$2_ctxt_switches" '$0 ~ kind {n += $2} END {print n + 0}'
}
# CPU time of every thread of the process, in nanoseconds (the scheduler's own account, finer than
# the clock ticks of /proc/PID/stat).
cputime() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'; }

printf '| executable | reminders | CPU s | CPU %% of one core | wake-ups a minute | preemptions a minute | RSS KiB | PSS KiB |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for count in $counts; do
  for exe in "$@"; do
    exe=$(realpath "$exe")
    folder=$(make_program_folder "$exe" "$count")
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$folder/.config" XDG_DATA_HOME="$folder/.data" \
      "$folder/vermelo" >/dev/null 2>&1 &
    pid=$!
    sleep 5 # past start-up
    c0=$(cputime "$pid"); w0=$(switches "$pid" voluntary); p0=$(switches "$pid" nonvoluntary)
    sleep "$seconds"
    c1=$(cputime "$pid"); w1=$(switches "$pid" voluntary); p1=$(switches "$pid" nonvoluntary)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
    python3 -c "print('| %s | %d | %.3f | %.3f %% | %.0f | %.0f | %d | %d |' % ('$exe', $count, ($c1-$c0)/1e9, 100*($c1-$c0)/1e9/$seconds, ($w1-$w0)*60/$seconds, ($p1-$p0)*60/$seconds, $rss, $pss))"
    kill -TERM "$pid"
    wait "$pid" || true
    pid=
    rm -rf "$folder"
    folder=
  done
done
