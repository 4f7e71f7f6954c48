#include "reminders/Snooze.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TaggedLine.h"
#include "reminders/ReminderList.h"

namespace {
// ": " and "dd.mm.yyyy hh:nn:ss" after the name.
constexpr qsizetype MomentSuffixLength = 2 + 19;

std::optional<QString> nameAt(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return ReadReminder(list.at(index)).name;
}
} // namespace

std::optional<QString> AnnouncedReminderName(const QString& announcement)
{
    const qsizetype nameLength = announcement.size() - MomentSuffixLength;
    if (nameLength < 0 || QStringView(announcement).mid(nameLength, 2) != u": ")
        return std::nullopt;
    return announcement.left(nameLength);
}

int SnoozeLineIndex(const QStringList& list, int currentIndex, const QString& announcement)
{
    const std::optional<QString> announced = AnnouncedReminderName(announcement);
    if (!announced || nameAt(list, currentIndex) == announced)
        return currentIndex;
    for (int i = 0; i < list.size(); ++i)
        if (nameAt(list, i) == announced)
            return i;
    return currentIndex;
}

SnoozedReminder SnoozeReminder(QStringList& list, const QString& path, int index, qint32 minutes,
                               TDateTime now)
{
    // Padding the list up to an index beyond its end would leave empty lines that the next
    // re-arming turns into nameless reminders: outside the list there is nothing to snooze.
    if (index < 0 || index >= list.size())
        return {};
    const QString line = GetLine(list, index);
    SnoozedReminder snoozed;
    snoozed.done = true;
    snoozed.name = ReadReminder(line).name;
    snoozed.moment = now + double(minutes) / 60 / 24;
    PutLine(list, index,
            SetAttribute(line, QStringLiteral("Памятка"), QStringLiteral("время_запуска"),
                         NumberText(snoozed.moment)));
    snoozed.saved = SaveList(list, path);
    return snoozed;
}
