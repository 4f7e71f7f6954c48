#pragma once

#include <QChar>
#include <QString>

// The n-th field of a text cut at every separator, counted from 1 (0 counts as 1); "" when the
// text has fewer fields. "a|b|c" gives "b" for field 2 and "" for field 4.
QString FieldOf(const QString& text, quint8 n, QChar separator);
