"""The real program as a screen reader reads it, through the accessibility bus: every window, the
desktop widget, the reminder pop-up, the tray icon's menu and every dialog name each control a
user can reach and each picture, and a firing reminder is read out as it appears, without taking
the keyboard from the user.

Usage: tst_accessibletree.py <vermelo executable> <screenshot folder>"""

import datetime
import sys
import unittest

from accessible_desktop import (END_TO_END_WAIT_S, Atspi, Events, ProgramCopy, active_window, find,
                                focused, has_state, key, map_russian_letters, name, press, pump, role, run,
                                screenshot, showing, type_text, unnamed_controls, wait_for, wait_for_window,
                                window, windows)

EXECUTABLE = sys.argv[1] if len(sys.argv) > 1 else 'vermelo'
SHOTS = sys.argv[2] if len(sys.argv) > 2 else '.'
REMINDER = 'Совещание у директора'


class AccessibleTree(unittest.TestCase):
    """One copy of the program for the whole walk, started in an empty folder: a first start,
    which opens the main window."""

    @classmethod
    def setUpClass(cls):
        map_russian_letters()
        cls.events = Events('object:state-changed:showing', 'object:state-changed:focused', 'window:activate')
        cls.program = ProgramCopy(EXECUTABLE)
        cls.program.start()
        cls.app = cls.program.application()
        cls.main = wait_for_window(cls.app, 'the main window of a first start', containing='Записать')

    @classmethod
    def tearDownClass(cls):
        cls.program.end()

    def assertAllNamed(self, window_object, what):
        problems = unnamed_controls(window_object)
        self.assertEqual(problems, [], f'{what}: controls a screen reader cannot name')

    def button(self, parent, caption):
        found = find(parent, 'push button', caption)
        self.assertIsNotNone(found, f'no button "{caption}"')
        return found

    def openWindow(self, opener, what, **how):
        """Presses the control and gives the window it opens, once that has the keyboard."""
        press(opener)
        opened = wait_for_window(self.app, what, **how)
        wait_for(f'{what}: active', lambda: has_state(opened, Atspi.StateType.ACTIVE))
        return opened

    def closeWithEscape(self, opened, what):
        key('Escape')
        wait_for(f'{what}: closed by Escape', lambda: not showing(opened))

    def test_1_main_window_and_widget(self):
        self.assertEqual(role(self.main), 'frame')
        self.assertEqual(name(self.main), 'Вермело')
        self.assertAllNamed(self.main, 'the main window')
        # The editor's fields are named by the captions before them, the weekday boxes by their day.
        self.assertIsNotNone(find(self.main, 'text', starts='Введите дату и время по образцу:'))
        self.assertIsNotNone(find(self.main, 'text', 'Введите имя памятки:'))
        self.assertIsNotNone(find(self.main, 'text', 'Файл программы "Гаммикс":'))
        for day in ('понедельник', 'вторник', 'среда', 'четверг', 'пятница', 'суббота', 'воскресенье'):
            self.assertIsNotNone(find(self.main, 'check box', day), day)
        today = self.button(self.main, 'Вставить сегодняшнюю дату')
        self.assertTrue(has_state(today, Atspi.StateType.FOCUSABLE))
        for tip in ('Воспроизвести', 'Пауза', 'Остановить', 'В начало', 'В конец'):
            self.button(self.main, tip)
        screenshot(SHOTS, 'accessible-main-window.png')

        widget = wait_for_window(self.app, 'the desktop widget', containing='Вермело', wanted_role='frame')
        self.assertAllNamed(widget, 'the desktop widget')
        plate = self.button(widget, 'Вермело')
        self.assertTrue(has_state(plate, Atspi.StateType.FOCUSABLE), 'the name plate takes no focus')
        self.assertIn('появится окно', plate.get_description())
        # The name opens the main window, pressed as a screen reader presses it.
        press(self.button(self.main, 'Фоновый режим'))
        wait_for('the main window hidden', lambda: not showing(self.main))
        press(plate)
        wait_for('the main window back from the name plate', lambda: showing(self.main))

    def test_2_reminder_is_announced_without_taking_the_keys(self):
        wait_for('the main window active', lambda: has_state(self.main, Atspi.StateType.ACTIVE))
        # Typed into the editor through the fields' names, as a screen reader's user finds them.
        due = datetime.datetime.now() + datetime.timedelta(seconds=10)
        date_field = find(self.main, 'text', starts='Введите дату и время по образцу:')
        name_field = find(self.main, 'text', 'Введите имя памятки:')
        date_field.set_text_contents(due.strftime('%d.%m.%Y %H:%M:%S'))
        name_field.set_text_contents(REMINDER)
        name_field.grab_focus()
        press(self.button(self.main, 'Записать'))
        wait_for('the reminder recorded', lambda: find(self.main, 'label', '№ 1 / 1'))

        def announced():
            for event in self.events.seen:
                shown = event['kind'] == 'object:state-changed:showing' and event['detail1'] == 1 and \
                    event['role'] in ('notification', 'alert')
                activated = event['kind'] == 'window:activate'
                text = ' '.join((event['name'], event['description'], event['data']))
                if (shown or activated) and REMINDER in text:
                    return event
            return None

        event = wait_for('an alert or a window activated with the reminder text', announced,
                         timeout=END_TO_END_WAIT_S + 10)
        popup = event['source']
        screenshot(SHOTS, 'accessible-popup.png')
        self.assertAllNamed(popup, 'the pop-up')
        self.assertTrue(name(popup).startswith(REMINDER + ': '), name(popup))
        self.button(popup, 'Выполнено, остановить мелодию')
        for minutes in ('5', '10', 'заданное число'):
            self.button(popup, f'Напомнить через {minutes} минут')
        # Whatever the user was typing in still has the keys.
        pump(1000)
        self.assertTrue(has_state(self.main, Atspi.StateType.ACTIVE), 'the pop-up took the keyboard')
        self.assertFalse(has_state(popup, Atspi.StateType.ACTIVE), 'the pop-up took the keyboard')
        typing = focused(self.app)
        self.assertIsNotNone(typing, 'nothing has the keyboard')
        self.assertEqual(name(typing), 'Введите имя памятки:', 'the pop-up moved the keyboard')

        # "..." asks for the minutes; its field is named by the question.
        asking = self.openWindow(self.button(popup, 'Напомнить через заданное число минут'),
                                 'the question for the minutes', containing='Через сколько минут напомнить эту памятку?')
        self.assertAllNamed(asking, 'the question for the minutes')
        self.assertIsNotNone(find(asking, 'text', 'Через сколько минут напомнить эту памятку?'))
        self.closeWithEscape(asking, 'the question for the minutes')

        # "5" answers the reminder and confirms in a message.
        snoozed = self.openWindow(self.button(popup, 'Напомнить через 5 минут'), 'the snooze message',
                                  containing='OK')
        self.assertAllNamed(snoozed, 'the snooze message')
        key('Return')
        wait_for('the snooze message closed', lambda: not showing(snoozed))
        wait_for('the pop-up closed', lambda: not showing(popup))

    def dialogOpenedBy(self, caption, what, **how):
        self.main = wait_for_window(self.app, 'the main window', containing='Записать')
        wait_for('the main window active', lambda: has_state(self.main, Atspi.StateType.ACTIVE))
        return self.openWindow(self.button(self.main, caption), what, **how)

    def test_3_dialogs(self):
        openers = [
            ('Экономия батареи...', 'the battery window', {'wanted_name': 'Работа программы от уровня заряда батареи'}),
            ('Обновление программы...', 'the updater window', {'wanted_name': 'Обновление программ'}),
            ('Новый список мелодий', 'the folder tree', {'wanted_name': 'Дерево папок или файлов'}),
            ('Добавить мелодию', 'the file dialog', {'wanted_role': 'dialog', 'containing': 'Имя файла:'}),
            ('Обзор...', 'the file dialog for the companion', {'wanted_role': 'dialog', 'containing': 'Имя файла:'}),
            ('Удалить мелодию', 'the list choice', {'containing': 'Выберите мелодию из списка для ее удаления:'}),
            ('Удалить группу мелодий', 'the range of melodies', {'wanted_role': 'dialog', 'containing': 'OK'}),
            ('Посмотреть список мелодий', 'the melody list', {'wanted_name': 'Блокнот'}),
            ('Удалить', 'the question before deleting', {'containing': 'Да'}),
        ]
        for caption, what, how in openers:
            with self.subTest(what):
                opened = self.dialogOpenedBy(caption, what, **how)
                screenshot(SHOTS, f'accessible-{caption.strip(".").replace(" ", "-")}.png')
                problems = unnamed_controls(opened)
                self.closeWithEscape(opened, what)
                self.assertEqual(problems, [], f'{what}: controls a screen reader cannot name')

        # A reminder without a name is refused in a message.
        name_field = find(self.main, 'text', 'Введите имя памятки:')
        name_field.set_text_contents('')
        refused = self.dialogOpenedBy('Записать', 'the message for a missing name', wanted_name='Имя памятки')
        self.assertAllNamed(refused, 'the message for a missing name')
        self.closeWithEscape(refused, 'the message for a missing name')

    def test_4_schedule_about_and_portrait(self):
        notepad = self.dialogOpenedBy('Список...', 'the schedule in the notepad', wanted_name='Блокнот')
        self.assertAllNamed(notepad, 'the notepad')
        # The menus and their items name themselves without the underlining marks.
        help_menu = find(notepad, 'menu item', 'Справка')
        self.assertIsNotNone(help_menu, 'no menu "Справка"')
        press(help_menu)
        about_item = wait_for('the item "О программе..."', lambda: find(help_menu, 'menu item', 'О программе...'))
        # The menu itself is named by the item that opens it.
        self.assertEqual(unnamed_controls(about_item.get_parent(), named_itself=False), [])
        # The item's underlined letter; its own action would hold the bus until the window it
        # opens is closed again.
        key('Cyrillic_o')
        about = wait_for_window(self.app, 'the About window', wanted_name='О программе "Блокнот"')
        wait_for('the About window active', lambda: has_state(about, Atspi.StateType.ACTIVE))
        self.assertAllNamed(about, 'the About window')
        photo = self.openWindow(self.button(about, 'Фото'), 'the photo window', wanted_name='Мое фото!')
        self.assertAllNamed(photo, 'the photo window')
        self.assertIsNotNone(find(photo, 'image', 'Фото автора'))
        screenshot(SHOTS, 'accessible-photo.png')
        self.closeWithEscape(photo, 'the photo window')
        key('Return')
        wait_for('the About window closed by Enter', lambda: not showing(about))
        wait_for('the notepad active', lambda: has_state(notepad, Atspi.StateType.ACTIVE))
        self.closeWithEscape(notepad, 'the notepad')

        # The biography opens when its keys are typed over the main window.
        wait_for('the main window active', lambda: has_state(self.main, Atspi.StateType.ACTIVE))
        type_text('Vermelo24022024')
        biography = wait_for_window(self.app, 'the biography', containing='Фото автора')
        wait_for('the biography active', lambda: has_state(biography, Atspi.StateType.ACTIVE))
        self.assertAllNamed(biography, 'the biography')
        self.closeWithEscape(biography, 'the biography')

    def test_5_tray_menu(self):
        # The icon is found on the panel, as a sighted user finds it, and its menu read.
        icon = None
        for line in run('xwininfo', '-root', '-tree').splitlines():
            if '("vermelo" "vermelo")' not in line:
                continue
            size = line.split(')')[-1].split()[0]
            width, height = size.split('+')[0].split('x')
            if int(width) == int(height) and 8 <= int(width) <= 64:
                info = run('xwininfo', '-id', line.split()[0])
                if 'IsViewable' in info:
                    fields = dict(item.strip().split(':', 1) for item in info.splitlines() if ':' in item)
                    icon = (int(fields['Absolute upper-left X']) + int(width) // 2,
                            int(fields['Absolute upper-left Y']) + int(height) // 2)
        self.assertIsNotNone(icon, 'no tray icon on the panel')
        run('xdotool', 'mousemove', str(icon[0]), str(icon[1]), 'click', '3')
        # A menu that pops up is no window of the program's to the bus: a screen reader meets it
        # through the item the keyboard moves to.
        key('Down')

        def menu_item_focused():
            for event in self.events.seen:
                if event['kind'] == 'object:state-changed:focused' and event['detail1'] == 1 and \
                        event['role'] == 'menu item' and event['name'] == 'Открыть окно "Вермело"':
                    return event['source']
            return None

        item = wait_for('the tray menu, its first item reached with the keyboard', menu_item_focused)
        menu = item.get_parent()
        screenshot(SHOTS, 'accessible-tray-menu.png')
        self.assertEqual(name(menu), 'Вермело')
        self.assertAllNamed(menu, 'the tray menu')
        self.assertIsNotNone(find(menu, 'menu item', 'Выход из программы'))
        key('Escape')
        wait_for('the tray menu closed', lambda: not showing(menu))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
