#!/usr/bin/env bash
# Start to tray icon docked: the time from starting the real executable until a notification area
# (trayer, with no window manager) has taken its icon, in a program folder holding 1,000
# reminders. The X server's own events tell when the icon's window is reparented into the panel
# (xev on the root window: nothing polls the server meanwhile). With --fresh, every run starts on
# an account where GStreamer has never run: HOME and XDG_CACHE_HOME are empty folders, so its
# plugin registry is not there yet.
# Runs on a virtual X server of its own.
# Usage: bench/tray_time.sh path/to/vermelo [runs] [--fresh]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [ -z "${VERMELO_TRAY_BENCH_DISPLAY:-}" ]; then
  exec "$here/../tests/screens/with-xserver.sh" env VERMELO_TRAY_BENCH_DISPLAY=1 "$0" "$@"
fi
. "$here/program_folder.sh"
runs=${2:-5}
fresh=${3:-}
folder=$(make_program_folder "$1" 1000)
panel=
trap '[ -n "$panel" ] && kill "$panel" 2>/dev/null; rm -rf "$folder"' EXIT
trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
  --transparent false --tint 0x3060a0 >/dev/null 2>&1 &
panel=$!
for _ in $(seq 300); do
  xwininfo -root -tree | grep -q '("trayer" "Trayer")' && break
  sleep 0.1
done
xwininfo -root -tree | grep -q '("trayer" "Trayer")' || { echo "trayer did not come up within 30 s" >&2; exit 1; }

python3 - "$folder" "$runs" "$fresh" <<'PY'
import os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

folder, runs, fresh = sys.argv[1], int(sys.argv[2]), sys.argv[3] == '--fresh'
exe = os.path.join(folder, 'vermelo')

def one_run():
    run_state = os.path.join(folder, 'Конфигурация.tmp')
    if os.path.exists(run_state):
        os.remove(run_state)
    home = tempfile.mkdtemp()
    env = dict(os.environ, QT_QPA_PLATFORM='xcb', XDG_CONFIG_HOME=os.path.join(home, '.config'),
               XDG_DATA_HOME=os.path.join(home, '.data'))
    if fresh:
        env.update(HOME=home, XDG_CACHE_HOME=os.path.join(home, '.cache'))
    xev = subprocess.Popen(['stdbuf', '-oL', 'xev', '-root', '-event', 'substructure'],
                           stdout=subprocess.PIPE, text=True)
    time.sleep(0.3)  # for xev to select the root window's events
    start = time.monotonic()
    program = subprocess.Popen([exe, '/rabota'], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    docked = None
    deadline = start + 30
    while docked is None and time.monotonic() < deadline:
        line = xev.stdout.readline()
        if not line:
            break
        if line.startswith('ReparentNotify'):
            docked = time.monotonic()
    xev.kill()
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
    shutil.rmtree(home, ignore_errors=True)
    if docked is None:
        sys.exit('the tray icon was not docked within 30 s')
    return (docked - start) * 1000

docked = sorted(one_run() for _ in range(runs))
print('start to tray icon docked, 1,000 reminders, %s account, %d runs (ms): %s; median %.0f, max %.0f'
      % ('fresh' if fresh else 'warm', runs, ' '.join('%.0f' % t for t in docked),
         statistics.median(docked), max(docked)))
PY
