#!/usr/bin/env bash
# Due moment to the pop-up on the screen and to the melody's first sound, for the real executable
# started afresh each run (so the first melody is the one measured), in a program folder holding
# COUNT reminders a day ahead and one that falls due a few seconds after the start, with a melody.
# The X server's own events tell when the pop-up is mapped (xev on the root window: nothing polls
# the server meanwhile); its title tells it from a status balloon mapped at the same time. The sound goes to GStreamer's fakeaudiosink (GST_PLUGIN_FEATURE_RANK),
# whose debug log tells when it renders its first buffer, which on a sound card is the first
# sample played; the log lines are timed as they arrive.
# Runs on the current X display, or on a virtual one of its own when there is none.
# Usage: bench/firing_to_screen.sh path/to/vermelo [reminders] [runs]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/screens/with-xserver.sh" "$0" "$@"
fi
. "$here/program_folder.sh"
count=${2:-1000}
runs=${3:-20}
folder=$(make_program_folder "$1" "$count")
trap 'rm -rf "$folder"' EXIT

python3 - "$folder" "$count" "$runs" <<'PY'
import math, os, re, shutil, signal, struct, subprocess, sys, threading, time, wave

folder, count, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
exe = os.path.join(folder, 'vermelo')
list_path = os.path.join(folder, 'Список памяток.txt')
pending = open(list_path, 'rb').read()

# A tone that sounds from its first sample, so that the first buffer rendered is the sound.
tone = os.path.join(folder, 'tone.wav')
with wave.open(tone, 'wb') as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(44100)
    w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / 44100)))
                           for i in range(44100 * 3)))
# The melody list names files in the Windows form the program stores, "/" being drive C.
open(os.path.join(folder, 'Список песен.txt'), 'wb').write(
    ('C:' + tone.replace('/', '\\') + '\r\n').encode('cp1251'))

# Start-up must be over before the moment: arming a large list takes a while.
lead = 3.0 + count / 20000

def moment(unix):
    return (unix + time.localtime(unix).tm_gmtoff) / 86400 + 25569

def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, math.ceil(p / 100 * len(ordered)) - 1)]

def one_run(verbose):
    run_state = os.path.join(folder, 'Конфигурация.tmp')
    if os.path.exists(run_state):
        os.remove(run_state)
    for sub in ('.config', '.data'):
        shutil.rmtree(os.path.join(folder, sub), ignore_errors=True)
    due = time.time() + lead
    line = '<Памятка имя="Совещание" время_установки="%r" дни_недели="пн, вт, ср, чт, пт, сб, вс" время_запуска="%r">' \
        % (round(moment(due) % 1, 10), round(moment(due), 10))
    open(list_path, 'wb').write(pending + (line + '\r\n').encode('cp1251'))

    xev = subprocess.Popen(['stdbuf', '-oL', 'xev', '-root', '-event', 'substructure'],
                           stdout=subprocess.PIPE, text=True)
    time.sleep(0.3)  # for xev to select the root window's events
    env = dict(os.environ, QT_QPA_PLATFORM='xcb', GST_PLUGIN_FEATURE_RANK='fakeaudiosink:MAX',
               GST_DEBUG='basesink:5', GST_DEBUG_NO_COLOR='1',
               XDG_CONFIG_HOME=os.path.join(folder, '.config'), XDG_DATA_HOME=os.path.join(folder, '.data'))
    program = subprocess.Popen([exe, '/rabota'], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors='replace')
    sound, maps = [], []

    def read_log():
        for entry in program.stderr:
            if not sound and 'rendering object' in entry:
                sound.append(time.time())

    def read_events():
        # Windows mapped from shortly before the moment on, with the time each map was seen.
        block = ''
        for entry in xev.stdout:
            now = time.time()
            indented = entry.startswith('    ')
            shown = re.search(r'window (0x[0-9a-f]+),', entry)
            if indented and shown and 'MapNotify' in block and now > due - 0.5:
                maps.append((now, shown.group(1)))
            if not indented:
                block = entry
    for reader in (read_log, read_events):
        threading.Thread(target=reader, daemon=True).start()

    # The pop-up is told from other windows mapped then (a status balloon) by its title, asked
    # once the sound has come, so that the question does not compete with the firing.
    mapped, asked = None, 0
    deadline = due + 30
    while mapped is None and time.time() < deadline:
        time.sleep(0.05)
        if not sound and time.time() < due + 5:
            continue
        if asked == len(maps):
            continue
        asked = len(maps)
        found = subprocess.run(['xdotool', 'search', '--name', '^Памятка$'], capture_output=True, text=True)
        popups = {int(w) for w in found.stdout.split()}
        for order, (seen, window) in enumerate(maps):
            if int(window, 16) in popups:
                mapped = seen
                if verbose:
                    print('the pop-up: window %s, map %d of %d seen from the moment on'
                          % (window, order + 1, len(maps)))
                break
    while not sound and time.time() < deadline:
        time.sleep(0.05)
    xev.kill()
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
    if mapped is None or not sound:
        sys.exit('within 30 s of the moment: pop-up %s, sound %s' % (mapped is not None, bool(sound)))
    return (mapped - due) * 1000, (sound[0] - due) * 1000

results = [one_run(run == 0) for run in range(runs)]
popup, sound = zip(*results)
for name, values in (('pop-up mapped', popup), ('first sound rendered', sound)):
    print('%d reminders, due moment to %s over %d runs (ms): p50 %.1f, p99 %.1f, max %.1f; all: %s'
          % (count, name, runs, percentile(values, 50), percentile(values, 99), max(values),
             ' '.join('%.0f' % v for v in sorted(values))))
PY
