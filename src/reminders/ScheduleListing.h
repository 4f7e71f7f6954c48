#pragma once

#include <QStringList>

// The schedule listing behind "Список...": every pending reminder as
// "dd.mm.yyyy hh:nn:ss - name", under the heading "Расписание ближайших памяток:" and an empty
// line. Reminders without a moment (fired one-offs) are left out, and a name is cut at its first
// "|". The order is that of the stored moment texts compared as words (locale-aware, letter case
// aside): day after day, and within a day by the digits of the fraction.
void BuildScheduleListing(const QStringList& reminders, QStringList& listing);
