#!/usr/bin/env bash
# The running program's idle cost: CPU time and resident memory of the real executable over a
# minute, in a program folder holding 1,000 pending reminders that do not fall due meanwhile.
# Usage: bench/idle_cost.sh path/to/vermelo [seconds]
set -euo pipefail
exe=$(realpath "$1")
seconds=${2:-60}
folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT

# 1,000 weekly reminders a day ahead, in the file's own encoding and line ends.
python3 - "$folder" <<'PY'
import sys, time
folder = sys.argv[1]
now = time.time() / 86400 + 25569 + 1  # days since 30.12.1899, one day ahead (UTC is near enough)
lines = []
for i in range(1000):
    lines.append('<Памятка имя="Памятка номер %d" время_установки="%s" дни_недели="пн, ср, пт" время_запуска="%s">'
                 % (i, repr(round((i % 1440) / 1440, 10)), repr(round(now + i / 1440, 10))))
open(folder + '/Список памяток.txt', 'wb').write(''.join(l + '\r\n' for l in lines).encode('cp1251'))
PY

cp "$exe" "$folder/vermelo"
QT_QPA_PLATFORM=offscreen "$folder/vermelo" >/dev/null 2>&1 &
pid=$!
sleep 5 # past start-up
ticks=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
sleep "$seconds"
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
cpu=$(( (u1 - u0) + (s1 - s0) ))
python3 -c "print('idle over %ds: CPU %.2f s (%.2f%% of one core), RSS %d KiB, peak RSS %d KiB' % ($seconds, $cpu/$ticks, 100*$cpu/$ticks/$seconds, $rss, $hwm))"
kill -TERM "$pid"
wait "$pid" || true
