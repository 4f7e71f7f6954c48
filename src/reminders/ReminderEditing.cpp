/*
 * Implements the editor's add, change and delete on the in-memory line list, each followed at once
 * by a save. It also builds the text shown when a saved reminder got no firing moment, and the
 * wrap-around browse positions. Add and change arm the list through ArmAndSaveReminders before
 * writing it. Delete only saves with the copy. Delete finds its target by comparing name, set time
 * and weekdays, never the whole line, because the firing moment inside a line changes on its own.
 */
#include "reminders/ReminderEditing.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderList.h"

namespace {
// The firing moment changes when the reminder fires or is snoozed; what the user set does not.
bool SameReminder(const QString& line, const QString& asked)
{
    const Reminder a = ReadReminder(line);
    const Reminder b = ReadReminder(asked);
    return a.name == b.name && a.setTime == b.setTime && a.weekdays == b.weekdays;
}

int FindAskedReminder(const QStringList& list, int index, const QString& asked)
{
    // The given position is tried first. An empty asked line is matched only there, since its
    // fields read as empty and would match any empty line in the list.
    if (index >= 0 && index < list.size() && SameReminder(list.at(index), asked))
        return index;
    if (asked.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (SameReminder(list.at(i), asked))
            return i;
    return -1;
}
} // namespace

namespace {
void report(bool* saved, bool result)
{
    if (saved)
        *saved = result;
}
} // namespace

int AddReminder(QStringList& list, const QString& line, const QString& path, TDateTime now, bool* saved)
{
    list.append(line);
    report(saved, ArmAndSaveReminders(list, path, now));
    // Arming rewrites lines in place and never changes their count, so the appended line is still
    // last.
    return static_cast<int>(list.size()) - 1;
}

void ChangeReminder(QStringList& list, int index, const QString& line, const QString& path, TDateTime now,
                    bool* saved)
{
    PutLine(list, index, line);
    report(saved, ArmAndSaveReminders(list, path, now));
}

int DeleteReminder(QStringList& list, int index, const QString& asked, const QString& path, bool* saved)
{
    const int found = FindAskedReminder(list, index, asked);
    DeleteLine(list, found);
    // The list is saved even when the reminder was not found.
    report(saved, SaveListWithCopy(list, path));
    return found;
}

namespace {
bool NamesAWeekday(const QString& weekdays)
{
    for (int day = 1; day <= 7; ++day)
        if (weekdays.contains(WeekdayNames(1, day)))
            return true;
    return false;
}
} // namespace

QString WhyReminderNeverFires(const QString& armedLine, TDateTime now)
{
    const Reminder reminder = ReadReminder(armedLine);
    // Any positive firing moment means the reminder is armed, so there is nothing to explain.
    if (TextToRealQuiet(reminder.fireTime) > 0)
        return QString();
    const TDateTime setTime = TextToRealQuiet(reminder.setTime);
    const QString name = reminder.name;
    // A set time of 1 or more carries a date. For example, yesterday at 9:00 lies at or before
    // now, so it is reported as passed.
    if (setTime >= 1 && setTime <= now)
        return QStringLiteral("Памятка \"%1\" не сработает: ее время %2 уже прошло. Она сохранена; чтобы "
                              "она сработала, укажите дату и время в будущем и нажмите \"Изменить\".")
            .arg(name, DateTimeText(setTime));
    // A value below 1 is a time of day only, and it needs at least one weekday to fire.
    if (setTime < 1 && !NamesAWeekday(reminder.weekdays))
        return QStringLiteral("Памятка \"%1\" не сработает: у нее нет даты и не выбран ни один день недели. "
                              "Она сохранена; чтобы она сработала, отметьте дни недели или введите дату "
                              "и нажмите \"Изменить\".")
            .arg(name);
    // Reached for a date in the future whose weekday was not found within NextFiringMoment's
    // eight-day window.
    return QStringLiteral("Памятка \"%1\" не сработает: для нее не нашлось ни одного времени в будущем. "
                          "Она сохранена; чтобы она сработала, проверьте дату, время и дни недели и "
                          "нажмите \"Изменить\".")
        .arg(name);
}

// With 5 reminders, index 4 goes to 0, and PreviousReminderIndex takes 0 to 4.
int NextReminderIndex(int index, int count) { return index + 1 > count - 1 ? 0 : index + 1; }

int PreviousReminderIndex(int index, int count) { return index - 1 < 0 ? count - 1 : index - 1; }
