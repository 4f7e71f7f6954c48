#!/usr/bin/env bash
# Start to widget visible: the time from starting the real executable until its desktop widget is
# on the screen, in a program folder holding 1,000 reminders. Runs on the current X display, or
# on a virtual one of its own when there is none.
# Usage: bench/startup_time.sh path/to/vermelo [runs]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
exe=$(realpath "$1")
runs=${2:-5}
folder=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT

# 1,000 weekly reminders a day ahead, in the file's own encoding and line ends.
python3 - "$folder" <<'PY'
import sys, time
folder = sys.argv[1]
now = time.time() / 86400 + 25569 + 1
lines = ['<Памятка имя="Памятка номер %d" время_установки="%s" дни_недели="пн, ср, пт" время_запуска="%s">'
         % (i, repr(round((i % 1440) / 1440, 10)), repr(round(now + i / 1440, 10))) for i in range(1000)]
open(folder + '/Список памяток.txt', 'wb').write(''.join(l + '\r\n' for l in lines).encode('cp1251'))
PY
cp "$exe" "$folder/vermelo"

widget_shown() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | grep '("vermelo" "vermelo")' | grep ' 151x55+' | awk '{print $1}' | head -1)
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable
}

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  QT_QPA_PLATFORM=xcb "$folder/vermelo" /rabota >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do # at most 30 s
    widget_shown && break
    sleep 0.01
  done
  widget_shown || { echo "the widget did not show within 30 s" >&2; exit 1; }
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start to widget visible, 1,000 reminders, $runs runs (ms): $(echo $sorted)"
echo "median: $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p") ms"
