#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>

// What the editor's buttons do to the reminder list. Every change saves the list with its "~" copy
// at once, since the file is where other copies of the program see it; adding and changing first
// give the reminders without a firing moment their next one. Where `saved` is given it receives
// whether the list file was written.

// "Записать": appends the line; returns its position.
int AddReminder(QStringList& list, const QString& line, const QString& path, TDateTime now,
                bool* saved = nullptr);

// "Изменить": the line replaces the one at the position (the list is padded with empty lines when
// the position lies beyond its end). The editor's line carries no firing moment, so a snoozed
// moment is dropped and the moment is computed anew.
void ChangeReminder(QStringList& list, int index, const QString& line, const QString& path, TDateTime now,
                    bool* saved = nullptr);

// "Удалить": removes the reminder the user was asked about, `asked` being its line at that moment.
// While the question is open the list can be reloaded from the file or a reminder can fire, so the
// reminder is looked for by its name, date-time and weekdays: at its position first, then
// anywhere (an empty line only at its position). Returns the position it was removed from, or -1
// when it is no longer there and nothing was removed. The list is saved in either case.
int DeleteReminder(QStringList& list, int index, const QString& asked, const QString& path,
                   bool* saved = nullptr);

// Why a reminder that "Записать" or "Изменить" has just saved and armed will never fire, as two
// sentences for the user; "" when it has a firing moment. Such a reminder stays in the list as the
// user saved it (a one-off that has passed, a time of day with no weekday): the user learns at once
// that it waits for a change instead of finding out when nothing rings.
QString WhyReminderNeverFires(const QString& armedLine, TDateTime now);

// Browsing wraps around: after the last comes the first, before the first the last.
int NextReminderIndex(int index, int count);
int PreviousReminderIndex(int index, int count);
