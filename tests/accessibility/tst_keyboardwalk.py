"""The real program used with the keyboard alone, as a user who cannot use a mouse uses it: from a
first start, a reminder is typed in and recorded, fires and is answered, and every window the main
window opens is opened and closed again, the desktop widget moved and pinned, and the program
ended by its own button. Every key is typed on the X server's keyboard with xdotool; what the program shows is read
through the accessibility bus, and screenshots are left for a person to look at.

Usage: tst_keyboardwalk.py <vermelo executable> <screenshot folder>"""

import datetime
import sys
import unittest

from accessible_desktop import (END_TO_END_WAIT_S, Atspi, ProgramCopy, find, focused, has_state, key,
                                load_list, map_russian_letters, name, run, screenshot, showing, type_into,
                                type_text, wait_for, wait_for_window, window)

EXECUTABLE = sys.argv[1] if len(sys.argv) > 1 else 'vermelo'
SHOTS = sys.argv[2] if len(sys.argv) > 2 else '.'
REMINDER = 'Позвонить маме'


class KeyboardWalk(unittest.TestCase):
    """One copy of the program for the whole walk, started in an empty folder: a first start,
    which opens the main window with the editor ready for typing."""

    @classmethod
    def setUpClass(cls):
        map_russian_letters()
        cls.program = ProgramCopy(EXECUTABLE)
        cls.program.start()
        cls.app = cls.program.application()
        cls.main = wait_for_window(cls.app, 'the main window of a first start', containing='Записать')

    @classmethod
    def tearDownClass(cls):
        cls.program.end()

    def shot(self, what):
        screenshot(SHOTS, f'keyboard-{what}.png')

    def focusedName(self):
        control = focused(self.app)
        return name(control) if control is not None else ''

    def activeXWindowName(self):
        """The name of the window the window manager gives the keyboard to."""
        active = run('xprop', '-root', '_NET_ACTIVE_WINDOW').split()[-1]
        if not active.startswith('0x') or int(active, 16) == 0:
            return ''
        return run('xdotool', 'getwindowname', str(int(active, 16))).strip()

    def waitForMainWindow(self):
        wait_for('the main window active again', lambda: has_state(self.main, Atspi.StateType.ACTIVE))

    def openAndClose(self, keys, what, closing='Escape', **how):
        """Types the keys over the main window, waits for the window they open to take the
        keyboard, and closes it with the closing key."""
        self.waitForMainWindow()
        key(*keys)
        opened = wait_for_window(self.app, what, **how)
        wait_for(f'{what}: active', lambda: has_state(opened, Atspi.StateType.ACTIVE))
        self.shot(what.replace(' ', '-'))
        key(closing)
        wait_for(f'{what}: closed by {closing}', lambda: not showing(opened))
        return opened

    def tabTo(self, caption):
        """Tab through the main window until the control of that caption has the focus."""
        for _ in range(60):
            if self.focusedName() == caption:
                return
            key('Tab')
        self.fail(f'Tab never reached "{caption}"; the focus is on "{self.focusedName()}"')

    def test_1_a_reminder_typed_fires_and_is_answered(self):
        self.waitForMainWindow()
        self.assertTrue(self.focusedName().startswith('Введите дату и время по образцу:'),
                        f'a first start leaves the focus on "{self.focusedName()}"')
        due = datetime.datetime.now() + datetime.timedelta(seconds=20)
        # The field's mask puts the dots, the space and the colons in.
        type_text(due.strftime('%d%m%Y%H%M%S'))
        key('alt+Cyrillic_i')
        wait_for('the name field focused by its caption\'s letter',
                 lambda: self.focusedName() == 'Введите имя памятки:')
        type_into(find(self.main, 'text', 'Введите имя памятки:'), REMINDER)
        self.shot('typed')
        key('Return')
        wait_for('the reminder recorded', lambda: find(self.main, 'label', '№ 1 / 1'))
        wait_for('the reminder saved', lambda: any(REMINDER in line for line in
                                                   load_list(self.program.folder + 'Список памяток.txt')))

        popup = wait_for('the pop-up of the reminder', lambda: window(self.app, wanted_role='notification'),
                         timeout=END_TO_END_WAIT_S + 20)
        self.assertTrue(name(popup).startswith(REMINDER), name(popup))
        self.shot('popup')
        # It leaves the keyboard where the user types; the window manager's key switches to it,
        # where "OK" has the focus, and Enter answers it.
        self.assertTrue(has_state(self.main, Atspi.StateType.ACTIVE), 'the pop-up took the keyboard')
        key('alt+Tab')
        wait_for('the pop-up active after Alt+Tab', lambda: has_state(popup, Atspi.StateType.ACTIVE))
        wait_for('"OK" focused in the pop-up', lambda: self.focusedName() == 'OK')
        key('Return')
        wait_for('the pop-up answered by Enter', lambda: not showing(popup))

    def test_2_the_editor_by_its_letters(self):
        self.waitForMainWindow()
        for letters, caption in (('alt+Cyrillic_de', 'Введите дату и время по образцу:'),
                                 ('alt+Cyrillic_i', 'Введите имя памятки:'),
                                 ('alt+Cyrillic_ef', 'Файл программы "Гаммикс":')):
            with self.subTest(caption):
                key(letters)
                wait_for(f'{letters} focuses "{caption}"', lambda: self.focusedName().startswith(caption))
        # The today picture is a button on the way from the date to the weekdays, which Tab goes
        # through by their days (an underlined letter on their caption would tick Monday).
        key('alt+Cyrillic_de')
        key('Tab')
        wait_for('Tab from the date reaches the today picture',
                 lambda: self.focusedName() == 'Вставить сегодняшнюю дату')
        self.shot('today-picture-focused')
        key('space')
        today = datetime.date.today().strftime('%d.%m.%Y')
        date_field = find(self.main, 'text', starts='Введите дату и время по образцу:')
        wait_for('Space on the today picture puts today in',
                 lambda: date_field.get_text(0, -1).startswith(today))
        key('alt+Cyrillic_de')
        key('Tab', 'Tab')
        wait_for('Tab goes on to the weekdays, named by their days', lambda: self.focusedName() == 'понедельник')

    def test_3_every_window_opens_and_closes(self):
        windows = [
            (('alt+Cyrillic_ka',), 'the schedule', {'wanted_name': 'Блокнот'}),
            (('alt+Cyrillic_e',), 'the battery window',
             {'wanted_name': 'Работа программы от уровня заряда батареи'}),
            (('alt+Cyrillic_pe',), 'the melody list', {'wanted_name': 'Блокнот'}),
            (('alt+Cyrillic_em',), 'the folder tree', {'wanted_name': 'Дерево папок или файлов'}),
            (('alt+Cyrillic_te',), 'the file dialog', {'wanted_role': 'dialog', 'containing': 'Имя файла:'}),
            (('alt+Cyrillic_yu',), 'the list choice',
             {'containing': 'Выберите мелодию из списка для ее удаления:'}),
            (('alt+Cyrillic_ghe',), 'the range of melodies', {'wanted_role': 'dialog', 'containing': 'OK'}),
            (('alt+Cyrillic_er',), 'the file dialog for the companion',
             {'wanted_role': 'dialog', 'containing': 'Имя файла:'}),
            (('alt+Cyrillic_u',), 'the question before deleting', {'containing': 'Да'}),
        ]
        for keys, what, how in windows:
            with self.subTest(what):
                self.openAndClose(keys, what, **how)

        # The updater's button has no letter of its own that its caption allows: Tab reaches it.
        self.waitForMainWindow()
        self.tabTo('Обновление программы...')
        self.openAndClose(('space',), 'the updater window', wanted_name='Обновление программ')

        # The biography opens when its keys are typed over the main window, away from a field.
        self.waitForMainWindow()
        self.tabTo('Обновление программы...')
        type_text('Vermelo24022024')
        biography = wait_for_window(self.app, 'the biography', containing='Фото автора')
        wait_for('the biography active', lambda: has_state(biography, Atspi.StateType.ACTIVE))
        self.shot('biography')
        key('Escape')
        wait_for('the biography closed by Escape', lambda: not showing(biography))

    def test_4_about_and_portraits_from_the_notepad(self):
        self.waitForMainWindow()
        key('alt+Cyrillic_ka')
        notepad = wait_for_window(self.app, 'the schedule', wanted_name='Блокнот')
        wait_for('the notepad active', lambda: has_state(notepad, Atspi.StateType.ACTIVE))
        key('alt+Cyrillic_es')
        key('Cyrillic_o')
        about = wait_for_window(self.app, 'the About window', wanted_name='О программе "Блокнот"')
        wait_for('the About window active', lambda: has_state(about, Atspi.StateType.ACTIVE))
        key('alt+Cyrillic_ef')
        photo = wait_for_window(self.app, 'the photo window', wanted_name='Мое фото!')
        wait_for('the photo window active', lambda: has_state(photo, Atspi.StateType.ACTIVE))
        portrait = find(photo, 'image', 'Фото автора')
        self.assertIsNotNone(portrait, 'no portrait')
        # The portrait takes the focus, where Space shows the next one.
        wait_for('the portrait focused', lambda: self.focusedName() == 'Фото автора')
        key('space')
        self.shot('photo')
        key('Escape')
        wait_for('the photo window closed by Escape', lambda: not showing(photo))
        wait_for('the About window active again', lambda: has_state(about, Atspi.StateType.ACTIVE))
        key('Escape')
        wait_for('the About window closed by Escape', lambda: not showing(about))
        wait_for('the notepad active again', lambda: has_state(notepad, Atspi.StateType.ACTIVE))
        key('Escape')
        wait_for('the notepad closed by Escape', lambda: not showing(notepad))

    def test_5_widget_moved_and_pinned(self):
        self.waitForMainWindow()
        self.tabTo('Передвинуть окно')
        key('space')
        widget = wait_for_window(self.app, 'the widget taking the keyboard to be moved', wanted_role='frame',
                                 containing='Вермело')
        wait_for('the widget active', lambda: has_state(widget, Atspi.StateType.ACTIVE))
        wait_for('its name focused', lambda: self.focusedName() == 'Вермело')
        self.shot('widget-moving')
        # The window manager's keys move it; Enter on the name pins it again.
        key('Return')
        plate = find(widget, 'push button', 'Вермело')
        wait_for('the widget pinned again', lambda: 'появится окно' in (plate.get_description() or ''))
        # Pinned, it keeps the keyboard: the next Enter opens the main window, which moving hid.
        # The bus does not mark the pinned widget, a tool window below the others, as active: the
        # window manager says where the keys go.
        wait_for('the pinned widget still the active window', lambda: self.activeXWindowName() == 'Вермело')
        key('Return')
        wait_for('the main window back from the name', lambda: showing(self.main))
        self.waitForMainWindow()

    def test_6_ended_from_the_keyboard(self):
        self.waitForMainWindow()
        self.tabTo('Закрыть программу')
        key('space')
        wait_for('the program ended by "Закрыть программу"', lambda: self.program.process.poll() is not None)
        self.assertEqual(self.program.process.returncode, 0, self.program.output())

if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
