/*
 * Translates a classic masked-edit mask into QLineEdit's input mask notation. The mask is split at
 * unescaped ';' into fields. Each character of the first field is mapped to its Qt counterpart or
 * escaped as a literal. The blank character, taken from the third field or '_' by default, is
 * appended after a ';'.
 */
#include "common/EditMask.h"

#include "platform/RegionalSettings.h"

#include <QStringList>

namespace {

// Characters that mean something in an input mask and must be escaped to stand for themselves.
bool isInputMaskMeta(QChar c) { return QStringLiteral("AaNnXx90DdHhBb#><!;[]{}\\").contains(c); }

// For instance, a literal '9' becomes "\9", so Qt does not read it as a digit slot.
QString literal(QChar c) { return isInputMaskMeta(c) ? QString(u'\\') + c : QString(c); }

// The mask and the fields after it, split at every ";" that is not escaped.
QStringList maskFields(const QString& editMask)
{
    QStringList fields(1);
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        // An escaped pair is kept whole so that "\;" does not split the fields; a lone backslash
        // at the end is kept as an ordinary character.
        if (editMask[i] == u'\\' && i + 1 < editMask.size()) {
            fields.last() += editMask.mid(i, 2);
            ++i;
        } else if (editMask[i] == u';') {
            fields.append(QString());
        } else {
            fields.last() += editMask[i];
        }
    }
    return fields;
}

} // namespace

QString InputMaskOf(const QString& editMask)
{
    const QStringList fields = maskFields(editMask);
    const QString& mask = fields.first();
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        // The classic and Qt letters for required and optional slots differ, so each is swapped
        // for the same meaning: classic 0, a required digit, becomes Qt 9, and classic 9, an
        // optional digit, becomes Qt 0.
        case u'L':
            result += u'A';
            break;
        case u'l':
            result += u'a';
            break;
        case u'A':
            result += u'N';
            break;
        case u'a':
            result += u'n';
            break;
        case u'C':
            result += u'X';
            break;
        case u'c':
            result += u'x';
            break;
        case u'0':
            result += u'9';
            break;
        case u'9':
            result += u'0';
            break;
        case u'#':
        case u'>':
            result += c;
            break;
        case u'<':
            // "<>" together switches case conversion off, which Qt writes as '!'.
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                result += u'!';
                ++i;
            } else {
                result += u'<';
            }
            break;
        // The classic '!' has no counterpart here and is dropped.
        case u'!':
            break;
        case u':':
            result += literal(platform::timeSeparator());
            break;
        case u'/':
            result += u'.';
            break;
        case u'_':
            result += u' ';
            break;
        case u'\\':
            if (i + 1 < mask.size())
                result += literal(mask[++i]);
            break;
        default:
            result += literal(c);
            break;
        }
    }
    // An empty mask gives an empty string, meaning no input mask at all.
    if (result.isEmpty())
        return QString();
    // "99999999" gives "00000000;_", and "99;0;*" gives "00;*".
    const QChar blank = fields.size() > 2 && !fields[2].isEmpty() ? fields[2].front() : QChar(u'_');
    return result + u';' + blank;
}
