#!/usr/bin/env bash
# Start to widget visible: the time from starting the real executable until its desktop widget is
# on the screen, in a program folder holding 1,000 reminders. The X server's own events tell when
# the widget is mapped (xev on the root window, so nothing polls the server meanwhile); then its
# pixels are read until they are the finished plate, which tells when it was painted. Runs on the
# current X display, or on a virtual one of its own when there is none.
# Usage: bench/startup_time.sh path/to/vermelo [runs]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/screens/with-xserver.sh" "$0" "$@"
fi
. "$here/program_folder.sh"
runs=${2:-5}
folder=$(make_program_folder "$1" 1000)
trap 'rm -rf "$folder"' EXIT

python3 - "$folder/vermelo" "$runs" <<'PY'
import os, re, signal, statistics, subprocess, sys, time

exe, runs = sys.argv[1], int(sys.argv[2])

def capture(window):
    # The window's pixels, or None while it cannot be read.
    result = subprocess.run(['xwd', '-silent', '-id', window], capture_output=True)
    return result.stdout if result.returncode == 0 else None

def one_run():
    run_state = os.path.join(os.path.dirname(exe), 'Конфигурация.tmp')
    if os.path.exists(run_state):
        os.remove(run_state)
    xev = subprocess.Popen(['stdbuf', '-oL', 'xev', '-root', '-event', 'substructure'],
                           stdout=subprocess.PIPE, text=True)
    time.sleep(0.3)  # for xev to select the root window's events
    start = time.monotonic()
    program = subprocess.Popen([exe, '/rabota'], env=dict(os.environ, QT_QPA_PLATFORM='xcb'),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    widget = mapped = None
    deadline = start + 30
    pending = ''
    while mapped is None and time.monotonic() < deadline:
        line = xev.stdout.readline()
        if not line:
            break
        pending += line
        created = re.search(r'window (0x[0-9a-f]+), \(-?\d+,-?\d+\), width 151, height 55', line)
        if created and widget is None:
            widget = created.group(1)
        if widget and 'MapNotify' in pending and re.search(r'window %s,' % widget, line):
            mapped = time.monotonic()
        if 'MapNotify' not in line and not line.startswith('    '):
            pending = line
    xev.kill()
    if mapped is None:
        program.kill()
        sys.exit('the widget was not mapped within 30 s')
    # The first reading that equals the settled plate is the painted widget.
    readings = []
    while time.monotonic() < mapped + 5:
        readings.append((time.monotonic(), capture(widget)))
        if len(readings) > 1 and readings[-1][1] and readings[-1][1] == readings[-2][1] and \
                time.monotonic() > mapped + 2:
            break
    settled = readings[-1][1]
    painted = next(t for t, image in readings if image == settled)
    program.send_signal(signal.SIGTERM)
    program.wait(timeout=10)
    return (mapped - start) * 1000, (painted - start) * 1000

mapped, painted = zip(*(one_run() for _ in range(runs)))
print('start to widget mapped, 1,000 reminders, %d runs (ms): %s' % (runs, ' '.join('%.0f' % t for t in sorted(mapped))))
print('start to widget painted (first pixel reading that shows the finished plate; readings take a few ms): %s'
      % ' '.join('%.0f' % t for t in sorted(painted)))
print('median: mapped %.0f ms, painted %.0f ms' % (statistics.median(mapped), statistics.median(painted)))
PY
