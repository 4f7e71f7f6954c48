#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>
#include <optional>

// "Come back in m minutes" from the reminder pop-up: the reminder being announced gets a new
// firing moment and the list file is saved at once, so every copy sees it within its next reload.

// The reminder's name in an announcement "name: dd.mm.yyyy hh:nn:ss", that is everything before
// the ": " that precedes the 19-character date-time text at the end; nothing when the text does
// not end that way (an empty announcement included). A name may itself hold ": ".
std::optional<QString> AnnouncedReminderName(const QString& announcement);

// The line a snooze applies to. The editor's current line is not always the announced one: the
// user may have browsed the editor while the pop-up was up, and a mirror copy never moves it to
// the reminder that fired. So: the current line when its name is the announced name, else the
// first line with that name, else (no such line, or no name in the announcement) the current
// line.
int SnoozeLineIndex(const QStringList& list, int currentIndex, const QString& announcement);

struct SnoozedReminder {
    // False when the index lies outside the list: there was no reminder to snooze and nothing
    // was changed or saved.
    bool done = false;
    QString name;         // the reminder's name, read before the change
    TDateTime moment = 0; // its new firing moment
    bool saved = false;   // whether the list file was written
};

// Gives the line at index the firing moment now + minutes (its "время_запуска"; a line without
// one stays as it is) and saves the list to path with the plain SaveList, without the "~" copy.
SnoozedReminder SnoozeReminder(QStringList& list, const QString& path, int index, qint32 minutes,
                               TDateTime now);
