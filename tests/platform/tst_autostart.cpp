/*
 * Tests the login-autostart helpers against a temporary home. desktopExecArgument quotes an
 * executable path for the Exec key, and autostartEntryEnabled reads whether an entry's Desktop
 * Entry group disables it. setStartAtLogin, startsAtLogin and autostartEntryPath write, detect and
 * locate vermelo.desktop in the autostart folder. HOME is redirected once for the whole run and
 * XDG_CONFIG_HOME is reset before every test, because two tests change or unset it; both are
 * restored at the end.
 */
#include "platform/Autostart.h"
#include "platform/DesktopEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Starting at login: the entry in the user's autostart folder, written so that launchers read the
// executable's path back exactly, and removed again.
class TestAutostart : public QObject {
    Q_OBJECT

private:
    // Holds the fake home and config folders; its path stays the same for the whole run.
    QTemporaryDir home;
    QByteArray savedConfigHome;
    QByteArray savedHome;

    // Where the entry must lie while XDG_CONFIG_HOME points at the temporary config folder, as
    // init sets it.
    QString entryPath() const { return home.path() + QStringLiteral("/config/autostart/vermelo.desktop"); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void execArgument_data();
    void execArgument();
    void entryEnabled_data();
    void entryEnabled();
    void writesAndRemovesTheEntry();
    void defaultsToDotConfig_data();
    void defaultsToDotConfig();
    void unwritableFolderIsReported();
};

void TestAutostart::initTestCase()
{
    QVERIFY(home.isValid());
    // Saved before any change so cleanupTestCase can put both variables back.
    savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    savedHome = qgetenv("HOME");
    // Gives the fallback location used when XDG_CONFIG_HOME is unset or relative.
    qputenv("HOME", QFile::encodeName(home.path() + QStringLiteral("/home")));
}

void TestAutostart::cleanupTestCase()
{
    qputenv("XDG_CONFIG_HOME", savedConfigHome);
    qputenv("HOME", savedHome);
}

void TestAutostart::init()
{
    // Runs before each test and undoes whatever defaultsToDotConfig or unwritableFolderIsReported
    // left in XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
}

void TestAutostart::execArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    // Expected texts are what follows Exec=. Plain and Cyrillic paths stay bare, % is doubled even
    // without quotes, and a space or any of ", $, \, ` or a newline wraps the whole path in
    // quotes.
    QTest::newRow("plain") << "/usr/bin/vermelo"
                           << "/usr/bin/vermelo";
    QTest::newRow("Cyrillic needs no quotes") << "/home/юля/Вермело/vermelo"
                                              << "/home/юля/Вермело/vermelo";
    QTest::newRow("space") << "/home/u/Мои программы/vermelo"
                           << "\"/home/u/Мои программы/vermelo\"";
    QTest::newRow("percent") << "/opt/100%/vermelo"
                             << "/opt/100%%/vermelo";
    QTest::newRow("quote") << "/opt/a\"b/vermelo"
                           << "\"/opt/a\\\\\"b/vermelo\"";
    QTest::newRow("dollar") << "/opt/$HOME/vermelo"
                            << "\"/opt/\\\\$HOME/vermelo\"";
    QTest::newRow("backslash") << "/opt/a\\b/vermelo"
                               << "\"/opt/a\\\\\\\\b/vermelo\"";
    QTest::newRow("backquote and semicolon") << "/opt/`x`;y"
                                             << "\"/opt/\\\\`x\\\\`;y\"";
    // A newline is written as the two characters backslash and n.
    QTest::newRow("newline") << "/opt/a\nb"
                             << "\"/opt/a\\nb\"";
    // An empty path still yields an argument: two quotes.
    QTest::newRow("empty") << ""
                           << "\"\"";
}

void TestAutostart::execArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    QCOMPARE(platform::desktopExecArgument(argument), expected);
}

void TestAutostart::entryEnabled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // The program's own entry text must count as enabled.
    QTest::newRow("ours") << platform::autostartEntryText("/usr/bin/vermelo") << true;
    QTest::newRow("hidden") << "[Desktop Entry]\nExec=vermelo\nHidden=true\n" << false;
    // \r\n line endings are accepted, and X-GNOME-Autostart-enabled=false disables the entry just
    // as Hidden=true does.
    QTest::newRow("turned off by the desktop")
        << "[Desktop Entry]\r\nExec=vermelo\r\nX-GNOME-Autostart-enabled=false\r\n"
        << false;
    // Keys count only inside [Desktop Entry]; the same key in an action group is ignored.
    QTest::newRow("hidden in another group does not count")
        << "[Desktop Entry]\nExec=vermelo\n[Desktop Action x]\nHidden=true\n"
        << true;
    // Spaces around = are allowed.
    QTest::newRow("hidden false") << "[Desktop Entry]\nHidden = false\n" << true;
    // Text with no readable group counts as enabled rather than as an error.
    QTest::newRow("garbage") << "\x01\x02 no entry at all =\n===\n[" << true;
}

void TestAutostart::entryEnabled()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QCOMPARE(platform::autostartEntryEnabled(text), enabled);
}

void TestAutostart::writesAndRemovesTheEntry()
{
    QCOMPARE(platform::autostartEntryPath(), entryPath());
    QVERIFY(!platform::startsAtLogin());
    // Turning autostart off when no entry exists still reports success.
    QVERIFY(platform::setStartAtLogin(false, QString()));

    const QString executable = QStringLiteral("/home/u/Мои программы/vermelo");
    QVERIFY(platform::setStartAtLogin(true, executable));
    QVERIFY(platform::startsAtLogin());
    QFile entry(entryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    entry.close();
    // The text starts with the group header, and its Exec value is quoted as desktopExecArgument
    // quotes a path with a space.
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
    QVERIFY(text.contains(QStringLiteral("\nName=Вермело\n")));
    QVERIFY(text.contains(QStringLiteral("\nExec=\"/home/u/Мои программы/vermelo\"\n")));

    // Writing again replaces the entry rather than adding to it.
    QVERIFY(platform::setStartAtLogin(true, QStringLiteral("/usr/bin/vermelo")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The second write's file equals autostartEntryText exactly, so nothing of the first entry
    // remains.
    QCOMPARE(QString::fromUtf8(entry.readAll()),
             platform::autostartEntryText(QStringLiteral("/usr/bin/vermelo")));
    entry.close();

    QVERIFY(platform::setStartAtLogin(false, QString()));
    // Turning autostart off deletes the file rather than marking it hidden.
    QVERIFY(!QFile::exists(entryPath()));
    QVERIFY(!platform::startsAtLogin());
}

void TestAutostart::defaultsToDotConfig_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::newRow("unset") << QByteArray();
    // Only an absolute XDG_CONFIG_HOME is used; when it is unset or relative, the entry goes under
    // $HOME/.config.
    QTest::newRow("relative is ignored") << QByteArray("relative/config");
}

void TestAutostart::defaultsToDotConfig()
{
    QFETCH(QByteArray, configHome);
    // The unset row is told apart by isNull, since QByteArray() is null while the relative row is
    // not.
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    const QString expected = home.path() + QStringLiteral("/home/.config/autostart/vermelo.desktop");
    QCOMPARE(platform::autostartEntryPath(), expected);
    QVERIFY(platform::setStartAtLogin(true, QStringLiteral("/usr/bin/vermelo")));
    QVERIFY(QFile::exists(expected));
    QVERIFY(platform::setStartAtLogin(false, QString()));
    QVERIFY(!QFile::exists(expected));
}

void TestAutostart::unwritableFolderIsReported()
{
    // A file where the configuration folder should be: no folder can be made below it, even for
    // the administrator.
    const QString blocker = home.path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
    // The autostart folder cannot be made below a plain file, so setStartAtLogin returns false and
    // no entry is left to be found.
    QVERIFY(!platform::setStartAtLogin(true, QStringLiteral("/usr/bin/vermelo")));
    QVERIFY(!platform::startsAtLogin());
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
