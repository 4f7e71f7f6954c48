#pragma once

#include "common/DateTimeValue.h"
#include "common/ProblemNotice.h"
#include "platform/FileStamp.h"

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

// True when the line holds a reminder's tag; anything else in the file (a line the user typed, an
// empty line, a line in another encoding) is kept as it is and never fires.
bool IsReminderLine(const QString& line);

// Gives every reminder line whose moment is missing (TextToInt reads 0) its next one and rewrites
// it in its written form; other lines stay as they are.
void ArmReminders(QStringList& list, TDateTime now);

// ArmReminders, then saves the list with its "~" copy; true when the list file was written.
bool ArmAndSaveReminders(QStringList& list, const QString& path, TDateTime now);

// The name with each straight quote " replaced by “ or ” in turn. The file's lines have no
// escaping, so a straight quote would end the name and spoil the rest of the line; the curly ones
// are in Windows-1251 and look the same to the user.
QString NameWithoutStraightQuotes(const QString& name);

// The дни_недели text for the editor's content: the weekday of a full date, otherwise the checked
// boxes, Monday first.
QString WeekdaysOfEditor(const QString& dateTimeField, const std::array<bool, 7>& checkedBoxes);

// Checks the editor's date-time field. Returns "" when it is acceptable (a blank field is), else
// the message to show.
QString DateTimeFieldProblem(const QString& dateTimeField);

// The reminder list of a running program: the lines of its file, the reminder shown in the editor
// and the firing moments read from the lines. The file is the one source of truth: the lines are
// replaced from it every 1.5 s and every change is saved to it at once.
//
// What cannot be read is never saved over: while the file is there but unreadable, the lines stay
// as last read, saves and edits are refused and the user is told once. What cannot be saved (a
// full disk) is kept in memory, is not replaced by the older file, and is saved again at every
// reload until it goes through; the user is told once.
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

    // Replaces the lines with the file's, or saves again the lines that could not be saved. A
    // file that still looks as it did at the last read (same inode, size and times, and not
    // written too recently for them to tell) is not read again: the lines read then are taken back.
    void reload();
    // False makes every reload read the file: where the file system's times cannot be trusted.
    void setCachedReads(bool cached) { cachedReads_ = cached; }

    // At start, when the list is missing or unreadable and its "~" copy reads: offers the copy.
    void offerBackupCopy();

    // False while the file is there but cannot be read: editing would replace what is in it.
    bool editable() const { return !unreadable_.active(); }
    // Tells the user why the list cannot be changed now.
    void refuseEditing() const;

    // Arms every reminder without a moment and saves the list with its "~" copy.
    void armAndSave(TDateTime now);
    // Asks for armAndSave a moment later, through armIfAsked: a firing shows its pop-up first.
    // Until then a reload does not replace the lines in memory but arms and saves them first.
    void armLater() { armAsked_ = true; }
    // armAndSave, when it was asked for and has not been done since.
    void armIfAsked(TDateTime now);

    // Takes the result of a save of the lines: a failure keeps them for the next try.
    void noteSave(bool saved);

    // What one look over the firing moments finds: the first reminder in list order whose moment
    // has passed (-1 when none), and the earliest moment of any pending reminder (0 when none).
    struct Due {
        int first = -1;
        TDateTime earliest = 0;
    };
    // The moment read from each line is kept while the line is unchanged, and a list unchanged
    // since the last look is not read again at all: the scheduler looks at every wake, and a
    // moment that cannot be read must be reported once, not every time.
    Due due(TDateTime now);

private:
    double firingMoment(int index);
    // Brings the kept moments in line with the lines, when they changed since the last look.
    void takeMoments();

    QString path_;
    QStringList lines_;
    int current_ = 0;
    bool unsaved_ = false;
    bool armAsked_ = false;
    ProblemNotice unreadable_{QStringLiteral("Вермело: список памяток")};
    ProblemNotice unwritable_{QStringLiteral("Вермело: список памяток")};
    QVector<std::pair<QString, double>> moments_;
    // The lines as the moments were last taken from them, sharing their data: the list is
    // unchanged for as long as it still shares it.
    QStringList momentsTakenFrom_;
    TDateTime earliest_ = 0;
    bool cachedReads_ = true;
    QStringList loaded_;
    platform::FileStamp loadedStamp_;
    bool loadedTrusted_ = false;
};
