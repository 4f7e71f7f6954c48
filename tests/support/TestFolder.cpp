/*
 * Points the program folder and the per-user store at a temporary directory for the object's
 * lifetime, and reads and writes files in it by name.
 */
#include "TestFolder.h"

#include "common/ProgramFolder.h"
#include "platform/PerUserStore.h"

#include <QFile>

TestFolder::TestFolder()
{
    OverrideProgramFolder(path());
    platform::overridePerUserStore(file(QStringLiteral("HKEY_CURRENT_USER.json")));
}

TestFolder::~TestFolder()
{
    // Undone in the reverse order of the constructor.
    platform::overridePerUserStore(QString());
    OverrideProgramFolder(QString());
}

QString TestFolder::path() const { return dir_.path() + QLatin1Char('/'); }
QString TestFolder::file(const QString& name) const { return path() + name; }

QByteArray TestFolder::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    // Truncate replaces earlier contents; a file that cannot be opened is left as it was.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
