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

# Polls a condition ten times a second for at most ten seconds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "with-desktop.sh: $what did not come up within 10 s" >&2
  cat "$log" >&2
  return 1
}

openbox --sm-disable >>"$log" 2>&1 &
pids+=($!)
wait_for "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || exit 1

trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
  --transparent false --tint 0x3060a0 >>"$log" 2>&1 &
pids+=($!)
wait_for "trayer" sh -c 'xwininfo -root -tree | grep -q "(\"trayer\" \"Trayer\")"' || exit 1

"$@"
