#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox) and a panel with a
# notification area (trayer), as a user's desktop has them; both are stopped afterwards.
# Usage: with-desktop.sh <command> [arguments...]
set -u
[ -n "${DISPLAY:-}" ] || { echo "with-desktop.sh: no DISPLAY" >&2; exit 1; }

log=$(mktemp)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -f "$log"
}
trap stop EXIT

# Polls a condition ten times a second for at most thirty seconds (a loaded machine starts
# programs slowly), giving up early when the program it waits for has ended.
wait_for() {
  local what=$1 pid=$2
  shift 2
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || { echo "with-desktop.sh: $what ended at start" >&2; cat "$log" >&2; return 1; }
    sleep 0.1
  done
  echo "with-desktop.sh: $what did not come up within 30 s" >&2
  cat "$log" >&2
  return 1
}

openbox --sm-disable >>"$log" 2>&1 &
pids+=($!)
wait_for "openbox" $! sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || exit 1

panel=(trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true
  --transparent false --tint 0x3060a0)
"${panel[@]}" >>"$log" 2>&1 &
pids+=($!)
wait_for "trayer" $! sh -c 'xwininfo -root -tree | grep -q "(\"trayer\" \"Trayer\")"' || exit 1

# A test that restarts the panel, as a desktop session does when it crashed, stops this one and
# starts its own the same way.
export WITH_DESKTOP_PANEL="${panel[*]}" WITH_DESKTOP_PANEL_PID=${pids[-1]}
"$@"
