"""The real program on the accessibility bus, read as a screen reader reads it and driven as a user
without a mouse drives it: Atspi for what the program shows, xdotool for the keys, the program's
files for what it did. Every wait is bounded by the clock and fails saying what it waited for.

Run under tests/screens/with-xserver.sh, tests/screens/with-desktop.sh and
tests/accessibility/with-accessibility-bus.sh, with Debian's own Python, which has gi."""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

# As tests/support/Waits.h: how long anything another process does may take. A bound against
# hanging, never a measure of speed: a loaded machine starts and answers slowly.
END_TO_END_WAIT_S = 30

WINDOW_ROLES = {'frame', 'dialog', 'window', 'notification', 'alert', 'file chooser', 'tool tip'}
# Controls that show what they are only by a picture, or whose role a screen reader says before
# a name that must follow.
CONTROL_ROLES = {'push button', 'toggle button', 'check box', 'radio button', 'menu item',
                 'check menu item', 'radio menu item', 'page tab', 'image', 'icon', 'combo box',
                 'spin button', 'slider', 'text', 'password text', 'menu'}
# Views of many items: the view is named, its rows carry the texts they show.
ITEM_VIEW_ROLES = {'table', 'tree table', 'tree', 'list', 'list box'}


def pump(milliseconds):
    """Lets the bus deliver its events for a while."""
    loop = GLib.MainLoop()
    GLib.timeout_add(milliseconds, loop.quit)
    loop.run()


def wait_for(what, condition, timeout=END_TO_END_WAIT_S):
    """Polls the condition until it gives something true, and gives that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f'{what}: not within {timeout} s')
        pump(100)


def run(*command):
    """Runs a helper program (xdotool, xwd, ffmpeg, xwininfo) and gives what it printed."""
    done = subprocess.run(command, capture_output=True, text=True, timeout=END_TO_END_WAIT_S)
    return done.stdout


def key(*keys):
    """Keys typed on the X server's keyboard, as a user types them, each a keysym name."""
    run('xdotool', 'key', '--clearmodifiers', '--delay', '60', *keys)
    pump(300)


def type_text(text):
    run('xdotool', 'type', '--clearmodifiers', '--delay', '60', text)
    pump(300)


def type_into(field, text):
    """Types the text into the focused field, in place of what it held, and waits until it is there."""
    key('ctrl+a', 'BackSpace')
    type_text(text)
    wait_for(f'the field holding "{text}"', lambda: field.get_text(0, -1) == text)


CYRILLIC_LETTERS = ('a', 'be', 've', 'ghe', 'de', 'ie', 'io', 'zhe', 'ze', 'i', 'shorti', 'ka', 'el', 'em',
                    'en', 'o', 'pe', 'er', 'es', 'te', 'u', 'ef', 'ha', 'tse', 'che', 'sha', 'shcha',
                    'hardsign', 'yeru', 'softsign', 'e', 'yu', 'ya')
# Keys of the test server's keyboard that no test uses (multimedia keys of the default map).
FIRST_SPARE_KEYCODE = 150


def map_russian_letters():
    """Puts the Russian letters on keys of the X server's keyboard, as a Russian layout has them.
    Otherwise xdotool remaps a spare key for each letter just before typing it, and on a loaded
    machine a letter can arrive before its mapping does and come out wrong or not at all."""
    lines = [f'keycode {FIRST_SPARE_KEYCODE + index} = Cyrillic_{letter} Cyrillic_{letter.upper()}'
             for index, letter in enumerate(CYRILLIC_LETTERS)]
    done = subprocess.run(['xmodmap', '-'], input='\n'.join(lines) + '\n', capture_output=True, text=True,
                          timeout=END_TO_END_WAIT_S)
    assert done.returncode == 0, f'xmodmap: {done.stderr}'


def screenshot(folder, name):
    """The whole screen, as a PNG for a person to look at."""
    os.makedirs(folder, exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix='.xwd') as raw:
        run('xwd', '-root', '-silent', '-out', raw.name)
        run('ffmpeg', '-loglevel', 'error', '-y', '-i', raw.name, os.path.join(folder, name))


def save_list(path, lines):
    """A list file as the program writes it: Windows-1251, CR LF after every line."""
    with open(path, 'wb') as file:
        file.write(''.join(line + '\r\n' for line in lines).encode('cp1251', errors='replace'))


def load_list(path):
    try:
        with open(path, 'rb') as file:
            text = file.read().decode('cp1251')
    except FileNotFoundError:
        return []
    return text.splitlines()


def role(obj):
    return obj.get_role_name()


def name(obj):
    return obj.get_name() or ''


def has_state(obj, state):
    return obj.get_state_set().contains(state)


def showing(obj):
    return has_state(obj, Atspi.StateType.SHOWING)


def children(obj):
    found = []
    for index in range(obj.get_child_count()):
        child = obj.get_child_at_index(index)
        if child is not None:
            found.append(child)
    return found


def showing_descendants(obj):
    """Everything on the screen below obj, not into the rows of item views."""
    found = []
    for child in children(obj):
        if not showing(child):
            continue
        found.append(child)
        if role(child) not in ITEM_VIEW_ROLES:
            found.extend(showing_descendants(child))
    return found


def find(root, wanted_role=None, wanted_name=None, starts=None):
    """The first showing object below root of that role and name (or name beginning)."""
    for obj in showing_descendants(root):
        if wanted_role and role(obj) != wanted_role:
            continue
        if wanted_name is not None and name(obj) != wanted_name:
            continue
        if starts is not None and not name(obj).startswith(starts):
            continue
        return obj
    return None


def describe(obj):
    path = []
    node = obj
    while node is not None and role(node) != 'application':
        path.append(f'{role(node)} "{name(node)}"')
        node = node.get_parent()
    return ' in '.join(path)


def unnamed_controls(window, named_itself=True):
    """What a screen reader could not name in the window: the window itself, any control a user
    can reach with the keyboard, and any control that shows only a picture."""
    problems = []
    if named_itself and not name(window).strip():
        problems.append(describe(window))
    for obj in showing_descendants(window):
        if name(obj).strip():
            continue
        focusable = has_state(obj, Atspi.StateType.FOCUSABLE)
        if focusable or role(obj) in CONTROL_ROLES or role(obj) in ITEM_VIEW_ROLES:
            problems.append(describe(obj))
    return problems


def press(obj):
    """The control's first action (press, toggle, show the menu), as a screen reader invokes it."""
    assert obj.get_n_actions() > 0, f'{describe(obj)} has no action'
    obj.do_action(0)


class Events:
    """The program's accessibility events of the given kinds, from now on."""

    def __init__(self, *kinds):
        self.seen = []
        self._listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self._listener.register(kind)

    def _record(self, event):
        try:
            data = event.any_data
            self.seen.append({'kind': event.type, 'role': role(event.source), 'name': name(event.source),
                              'description': event.source.get_description() or '',
                              'data': data if isinstance(data, str) else '', 'detail1': event.detail1,
                              'source': event.source})
        except GLib.Error:
            # The object went away before it could be asked; such an event announces nothing.
            pass


class ProgramCopy:
    """A copy of the real executable in a program folder of its own, with the program's own
    melodies, started as the working copy on this desktop with its accessibility on."""

    def __init__(self, executable):
        self.folder = tempfile.mkdtemp(prefix='vermelo-') + '/'
        shutil.copy(executable, self.folder + 'vermelo')
        melodies = os.path.join(os.path.dirname(executable), 'Мелодии')
        if os.path.isdir(melodies):
            shutil.copytree(melodies, self.folder + 'Мелодии')
        self.environment = dict(
            os.environ, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
            XDG_CONFIG_HOME=self.folder + '.user/config', XDG_DATA_HOME=self.folder + '.user/data',
            GST_PLUGIN_FEATURE_RANK='fakeaudiosink:MAX')
        self.process = None
        self._output = None

    def start(self):
        self._output = open(self.folder + '.output', 'w')
        self.process = subprocess.Popen([self.folder + 'vermelo', '/rabota'], env=self.environment,
                                        stdout=self._output, stderr=subprocess.STDOUT)

    def output(self):
        with open(self.folder + '.output', errors='replace') as file:
            return file.read()

    def application(self):
        """The program's application object on the bus, once its windows are there."""
        Atspi.init()
        desktop = Atspi.get_desktop(0)

        def ours():
            if self.process.poll() is not None:
                raise AssertionError(f'the program ended at start:\n{self.output()}')
            for app in children(desktop):
                if app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                    return app
            return None

        app = wait_for('the program on the accessibility bus', ours)
        # What the program shows changes under the test: every question goes to the program.
        app.set_cache_mask(Atspi.Cache.NONE)
        return app

    def end(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(END_TO_END_WAIT_S)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._output:
            self._output.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def windows(app):
    return [window for window in children(app) if showing(window)]


def window(app, wanted_role=None, wanted_name=None, containing=None):
    """A showing window of the program, by role, name, or a control it holds by that name."""
    for candidate in windows(app):
        if wanted_role and role(candidate) != wanted_role:
            continue
        if wanted_name is not None and name(candidate) != wanted_name:
            continue
        if containing is not None and find(candidate, wanted_name=containing) is None:
            continue
        return candidate
    return None


def wait_for_window(app, what, **how):
    return wait_for(what, lambda: window(app, **how))


def active_window(app):
    for candidate in windows(app):
        if has_state(candidate, Atspi.StateType.ACTIVE):
            return candidate
    return None


def focused(app):
    """The control that has the keyboard's focus in the program's active window."""
    active = active_window(app)
    if active is None:
        return None
    for obj in showing_descendants(active):
        if has_state(obj, Atspi.StateType.FOCUSED):
            return obj
    return None
