#!/usr/bin/env bash
# What the idle program asks of the kernel: strace -c over an idle stretch of the real executable
# (default 20 s) in a program folder with 1,000 pending reminders, and which files it opened.
# Usage: bench/idle_syscalls.sh path/to/vermelo [seconds]
set -euo pipefail
exe=$(realpath "$1")
seconds=${2:-20}
. "$(dirname "$(realpath "$0")")/program_folder.sh"
folder=$(make_program_folder "$exe" 1000)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$folder/.config" XDG_DATA_HOME="$folder/.data" \
  "$folder/vermelo" >/dev/null 2>&1 &
pid=$!
sleep 5
timeout -s INT "$seconds" strace -f -p "$pid" -e trace=openat,read,fdatasync,fsync,rename,statx,newfstatat,stat \
  -o "$folder/trace" 2>/dev/null || true
timeout -s INT "$seconds" strace -c -f -p "$pid" 2>&1 | sed -n '1,40p' || true
echo
echo "files opened in the first $seconds s of tracing (count, path):"
grep -o 'openat([^"]*"[^"]*"' "$folder/trace" | sed 's/.*"\(.*\)"/\1/' | sort | uniq -c | sort -rn | head -20
echo "fsync/fdatasync calls: $(grep -cE 'fsync|fdatasync' "$folder/trace" || true)"
kill -TERM "$pid"
wait "$pid" || true
pid=
