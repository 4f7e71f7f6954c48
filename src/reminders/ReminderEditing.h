#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>

// What the editor's buttons do to the reminder list. Every change arms the reminders that have no
// firing moment and saves the list with its "~" copy at once: the file is the one place where
// other copies of the program see the change.

// "Записать": appends the line; returns its position.
int AddReminder(QStringList& list, const QString& line, const QString& path, TDateTime now);

// "Изменить": the line replaces the one at the position (the list is padded with empty lines when
// the position lies beyond its end). The new line starts without a firing moment, so a snoozed
// moment is dropped and the moment is computed anew.
void ChangeReminder(QStringList& list, int index, const QString& line, const QString& path, TDateTime now);

// "Удалить": removes the reminder the user was asked about, `asked` being its line at that moment.
// While the question is open the list can be reloaded from the file or a reminder can fire, so the
// reminder is looked for by its name, date-time and weekdays: at its position first, then
// anywhere. Returns the position it was removed from, or -1 when it is no longer there (or was
// never a line of the list) and nothing was removed. The list is saved in either case.
int DeleteReminder(QStringList& list, int index, const QString& asked, const QString& path);

// Browsing wraps around: after the last comes the first, before the first the last.
int NextReminderIndex(int index, int count);
int PreviousReminderIndex(int index, int count);
