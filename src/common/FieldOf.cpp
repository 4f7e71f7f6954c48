#include "common/FieldOf.h"

QString FieldOf(const QString& text, quint8 n, QChar separator)
{
    // k counts the separators still to pass; the wanted field is the stretch while k is 1.
    int k = n == 0 ? 1 : n;
    qsizetype start = 0;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size() && k > 0; ++i) {
        if (text.at(i) == separator) {
            --k;
            if (k == 1)
                start = i + 1;
        } else if (k == 1) {
            ++length;
        }
    }
    return text.mid(start, length);
}
