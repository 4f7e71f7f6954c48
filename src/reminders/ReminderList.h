#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <utility>

// The reminders: "Список памяток.txt" in the program folder, one tagged line per reminder,
//   <Памятка имя="%s" время_установки="%s" дни_недели="%s" время_запуска="%s">
//   имя              the name the user typed
//   время_установки  number text: 1 or more is a one-off date and time, below 1 a time of day
//                    that repeats on the weekdays of дни_недели
//   дни_недели       short weekday names ("пн, ср"); for a one-off, the weekday of its date
//   время_запуска    the next firing moment as number text; "0" when nothing is pending, empty
//                    only between a firing and the re-arming that follows at once
// The list keeps file order: it breaks ties between reminders due at once.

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

// The reminder list of a running program: the lines of its file, the reminder shown in the editor
// and the firing moments read from the lines. The file is the one source of truth: the lines are
// replaced from it every 1.5 s and every change is saved to it at once.
class ReminderList {
public:
    explicit ReminderList(QString path = QString());

    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }

    QStringList& lines() { return lines_; }
    const QStringList& lines() const { return lines_; }
    int size() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }

    // The reminder shown in the editor; the scheduler points it at the reminder that fires.
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index) { current_ = index; }

    // Replaces the lines with the file's.
    void reload();

    // Arms every reminder without a moment and saves the list with its "~" copy.
    void armAndSave(TDateTime now);

    // The first reminder in list order whose moment has passed, or -1. The moment read from each
    // line is kept while the line is unchanged: the scan runs twenty times a second, and a moment
    // that cannot be read must be reported once, not every tick.
    int firstDue(TDateTime now);

private:
    double firingMoment(int index);

    QString path_;
    QStringList lines_;
    int current_ = 0;
    QVector<std::pair<QString, double>> moments_;
};
