/*
 * Turns reminder lines into the schedule listing. Pending reminders are collected as "moment|name"
 * entries and sorted by their text. Each entry is then rewritten as a readable date and name under
 * a heading.
 */
#include "reminders/ScheduleListing.h"

#include "common/FieldOf.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderList.h"

#include <QCollator>
#include <algorithm>

void BuildScheduleListing(const QStringList& reminders, QStringList& listing)
{
    const QChar separator = QLatin1Char('|');
    listing.clear();
    for (const QString& line : reminders) {
        const Reminder reminder = ReadReminder(line);
        // TextToInt reads 0 from "0" or an empty moment, so fired and unarmed reminders stay out.
        if (TextToInt(reminder.fireTime) > 0)
            listing.append(reminder.fireTime + separator + reminder.name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Entries that compare equal keep their file order.
    std::stable_sort(listing.begin(), listing.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    for (QString& entry : listing)
        entry = NumberTextToDateTimeText(FieldOf(entry, 1, separator)) + QStringLiteral(" - ") +
                FieldOf(entry, 2, separator);
    listing.prepend(QString());
    listing.prepend(QStringLiteral("Расписание ближайших памяток:"));
}
