#pragma once

#include <QString>
#include <QStringList>

// Records kept as one text line that looks like an opening markup tag with attributes:
//   <Памятка имя="Совещание" время_установки="45342,5" ...>
// A line is searched as text, one attribute at a time; tag and attribute names match in any
// case, values keep theirs. There is no escaping: a value cannot hold its own quote.

struct AttributeValue {
    QString value;
    QChar quote = QLatin1Char(' '); // '"', '\'' or ' ' for an unquoted or absent value
};

// Position (1-based) of the "<" that opens the tag; 0 when absent. The tag is in small letters.
int FindTag(const QString& tagLower, const QString& line);

// The attribute's value and its quote; an empty value and a space when tag or attribute is absent.
AttributeValue ReadAttribute(const QString& line, const QString& tag, const QString& name);

QString GetAttribute(const QString& line, const QString& tag, const QString& name);

// The line with the attribute written anew, its value in double quotes. Never adds an attribute.
QString SetAttribute(const QString& line, const QString& tag, const QString& name, const QString& value);

// True when the text equals one of the list's texts exactly.
bool TextInList(const QString& text, const QStringList& list);
