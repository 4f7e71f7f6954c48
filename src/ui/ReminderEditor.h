#pragma once

#include "common/DateTimeValue.h"

#include <QObject>
#include <QString>
#include <array>

class QCheckBox;
class QPushButton;
class ReminderList;

namespace Ui {
class MainWindow;
}

// The reminder editor on the left of the main window: the date-time field, the weekday boxes,
// the name, and the buttons that save, change, delete, browse and list the reminders. Every change
// goes to the reminder list, which saves it at once.
class ReminderEditor : public QObject {
    Q_OBJECT
public:
    ReminderEditor(Ui::MainWindow& controls, ReminderList& reminders, QObject* parent = nullptr);

    // A new reminder line from the editor's fields, with no firing moment yet.
    QString reminderLineFromEditor() const;
    // The дни_недели text of the editor's fields.
    QString weekdaysText() const;
    // Checks the date-time field and shows the problem under it; true when it is acceptable.
    bool checkDateTimeField();
    // Shows the list's current reminder (clamped to the list).
    void showCurrentReminder();
    // The cursor at the start of the date-time field, where the window's first line asks the user
    // to begin.
    void readyForTyping();

    // The editor's date-time field as the user sees it: 19 characters, a space for every
    // unfilled place.
    QString dateTimeText() const;
    void setDateTimeText(const QString& text);

    // The editor's controls. Enter presses a focused button, otherwise whichever of "Записать",
    // "Изменить" and "Удалить" last changed the list ("Записать" again once the list is empty).
    void fillInToday();          // today's date, keeping the typed time
    void dateTimeChanged();      // keeps the problem line in step with what is typed
    void checkTodayOnly();       // "Сегодня": only today's weekday
    void checkWorkdays();        // "По будням"
    void checkEveryDay();        // "Все дни недели"
    void clearEditor();          // "Очистить все"
    void addReminder();          // "Записать": appends a reminder
    void changeReminder();       // "Изменить": replaces the one shown
    void deleteReminder();       // "Удалить", after asking
    void showNextReminder();     // "Далее", wrapping to the first
    void showPreviousReminder(); // "Назад", wrapping to the last
    void showSchedule();         // "Список...": the schedule in a notepad

    // Enter in the main window: a focused editor button, else the default one.
    void pressDefaultButton(QPushButton* focused);

private:
    std::array<QCheckBox*, 7> weekdayBoxes() const;
    std::array<bool, 7> checkedWeekdays() const;
    // Tells the user why the list cannot be changed now; true when it can.
    bool listEditable();
    // Shows why the name or the date-time field cannot be saved; true when both can. Straight
    // quotes in the name are replaced, and the user told.
    bool editorFieldsAcceptable();
    void setDefaultEditorButton(QPushButton* button);
    // After a save: a reminder that arming left without a firing moment is shown to the user.
    void tellWhenItNeverFires(TDateTime now);

    Ui::MainWindow& ui;
    ReminderList& reminders_;
};
