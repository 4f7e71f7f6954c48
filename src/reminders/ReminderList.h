#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>
#include <array>

// The reminders: "Список памяток.txt" in the program folder, one tagged line per reminder,
//   <Памятка имя="%s" время_установки="%s" дни_недели="%s" время_запуска="%s">
//   имя              the name the user typed
//   время_установки  number text: 1 or more is a one-off date and time, below 1 a time of day
//                    that repeats on the weekdays of дни_недели
//   дни_недели       short weekday names ("пн, ср"); for a one-off, the weekday of its date
//   время_запуска    the next firing moment as number text; "0" when nothing is pending, empty
//                    only between a firing and the re-arming that follows at once
// The list keeps file order: it breaks ties between reminders due at once.

extern QStringList ReminderList;
extern QString ReminderFilePath;
// The reminder shown in the editor; the scheduler points it at the reminder that fires.
extern int CurrentReminderIndex;

struct Reminder {
    QString name;     // имя
    QString setTime;  // время_установки
    QString weekdays; // дни_недели
    QString fireTime; // время_запуска
};

// The four attributes of a line; a line that is no reminder gives four empty texts.
Reminder ReadReminder(const QString& line);

// The line in its one written form; values go in as they are.
QString ReminderLine(const Reminder& reminder);

// The next firing moment of a reminder with no moment: the first of the 8 days from today on
// whose weekday occurs in the weekdays text (letter case counts) and whose moment is still ahead;
// 0 when there is none. A one-off keeps its own moment while it is ahead.
TDateTime NextFiringMoment(const QString& setTime, const QString& weekdays, TDateTime now);

// Gives every line whose moment is missing (TextToInt reads 0) its next one and rewrites every
// line in its written form.
void ArmReminders(QStringList& list, TDateTime now);

// ArmReminders, then saves the list with its "~" copy.
void ArmAndSaveReminders(QStringList& list, const QString& path, TDateTime now);

// The дни_недели text for the editor's content: the weekday of a full date, otherwise the checked
// boxes, Monday first.
QString WeekdaysOfEditor(const QString& dateTimeField, const std::array<bool, 7>& checkedBoxes);

// Checks the editor's date-time field. Returns "" when it is acceptable (a blank field is), else
// the message to show.
QString DateTimeFieldProblem(const QString& dateTimeField);
