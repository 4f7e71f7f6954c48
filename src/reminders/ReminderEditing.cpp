#include "reminders/ReminderEditing.h"

#include "common/ListFiles.h"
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
    report(saved, SaveListWithCopy(list, path));
    return found;
}

int NextReminderIndex(int index, int count) { return index + 1 > count - 1 ? 0 : index + 1; }

int PreviousReminderIndex(int index, int count) { return index - 1 < 0 ? count - 1 : index - 1; }
