/*
 * Supplies the maker's fixed texts to the About, photo and biography windows, and builds the
 * biography page from an HTML resource by filling three placeholders.
 */
#include "about/MakerDetails.h"

#include "common/ProgramIdentity.h"
#include "common/Resources.h"

#include <QFile>

QString MakerName() { return QStringLiteral("Лука Вермеев"); }

QString MakerEmailText() { return QStringLiteral("luka.vermeev@example.org\nvermelo@example.org"); }

QString MakerAuthorLine()
{
    return QStringLiteral("Лука Вермеев, программист,\nавтор «Вермело» и «Гаммикса»");
}

QString BiographyPage(const QString& programTitle, const QString& programFileName)
{
    EnsureResources();
    QFile file(QStringLiteral(":/about/biography.html"));
    // An unreadable resource gives an empty page.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString page = QString::fromUtf8(file.readAll());
    // Every value is escaped first, so a title containing "<" shows as text.
    page.replace(QStringLiteral("{title}"), programTitle.toHtmlEscaped());
    page.replace(QStringLiteral("{file}"), programFileName.toHtmlEscaped());
    page.replace(QStringLiteral("{site}"), MakerSiteAddress().toHtmlEscaped());
    return page;
}

// The sequence's constructor asserts Steps characters, so this text must keep that length.
QString BiographyKeys() { return QStringLiteral("VERMELO24022024"); }
