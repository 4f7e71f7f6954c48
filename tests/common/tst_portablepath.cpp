/*
 * Checks the conversion between the Windows-form paths stored in files and the system's own paths,
 * in both directions and as a round trip, and the form shown to a user. initTestCase builds a
 * temporary folder tree and points the drive layer at it through
 * platform::overrideDriveRootFolder, and every data row below assumes that override is in place.
 * cleanupTestCase lifts the override again. Expected values use "@" as a marker that each test
 * slot replaces with the fake root before comparing.
 */
#include "common/PortablePath.h"
#include "platform/Drives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The two forms of a path: the files' Windows form and the system's own, over a fake file system
// whose root "/" is drive C and whose two mounted media are D and E.
class TestPortablePath : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The fake root, ending in a slash, so that a native expectation is just root_ followed by the
    // rest of the path.
    QString root_;

private slots:
    void initTestCase()
    {
        // Without a valid temporary folder root_ would name an unusable place, so the whole case
        // stops here.
        QVERIFY(dir_.isValid());
        root_ = dir_.path() + "/root/";
        // Created out of order: the media are taken sorted by name.
        QVERIFY(QDir().mkpath(root_ + "mnt/stick"));
        QVERIFY(QDir().mkpath(root_ + "mnt/card"));
        // From here on the drive functions tested below are expected to resolve drive letters
        // against root_ rather than the real file system.
        platform::overrideDriveRootFolder(root_);
    }
    // An empty string undoes the override set in initTestCase.
    void cleanupTestCase() { platform::overrideDriveRootFolder(QString()); }

    void driveRootsAreInTheirFixedOrder()
    {
        // The list's position decides the letter: index 0 is C, 1 is D and 2 is E. So card (D)
        // must come before stick (E) even though stick was created first, and each root ends in a
        // slash.
        QCOMPARE(platform::driveRoots(), (QStringList{root_, root_ + "mnt/card/", root_ + "mnt/stick/"}));
    }

    void nativePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("native"); // "@" stands for the fake root
        // Backslashes become slashes, the drive prefix is replaced by that drive's root, and
        // non-ASCII names pass through unchanged.
        QTest::newRow("system drive") << "C:\\Music\\Утро.mp3"
                                      << "@Music/Утро.mp3";
        // The drive letter is matched without regard to case.
        QTest::newRow("small letter") << "c:\\Music\\a.mid"
                                      << "@Music/a.mid";
        QTest::newRow("first medium") << "D:\\x\\y.mid"
                                      << "@mnt/card/x/y.mid";
        QTest::newRow("second medium") << "E:\\y.wav"
                                       << "@mnt/stick/y.wav";
        QTest::newRow("drive root") << "E:\\"
                                    << "@mnt/stick/";
        // An empty result marks a path that cannot be resolved here: F lies past the three roots,
        // A is excluded outright, and "?" is no drive.
        QTest::newRow("no such drive") << "F:\\y.wav"
                                       << "";
        QTest::newRow("floppy letters are never drives") << "A:\\y.wav"
                                                         << "";
        QTest::newRow("placeholder") << "?:\\Music\\a.mp3"
                                     << "";
        // Paths without a drive letter keep their shape, and only their backslashes turn into
        // slashes.
        QTest::newRow("relative") << ".\\Мелодии\\a.wav"
                                  << "./Мелодии/a.wav";
        QTest::newRow("native stays") << "/home/anna/a.mp3"
                                      << "/home/anna/a.mp3";
        QTest::newRow("native with a backslash") << "/home/anna\\a.mp3"
                                                 << "/home/anna/a.mp3";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nativePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, native);
        // Rows without "@" are compared exactly as written.
        QCOMPARE(NativePath(path), native.replace("@", root_));
    }

    void portablePath_data()
    {
        QTest::addColumn<QString>("native"); // "@" stands for the fake root
        QTest::addColumn<QString>("path");
        // The reverse mapping: a native path under a medium's folder gets that medium's letter,
        // and anything else under the fake root gets C.
        QTest::newRow("system drive") << "@Music/Утро.mp3"
                                      << "C:\\Music\\Утро.mp3";
        QTest::newRow("medium") << "@mnt/stick/Music/a.mid"
                                << "E:\\Music\\a.mid";
        // The medium folder with no trailing slash still maps to the bare drive root.
        QTest::newRow("medium itself") << "@mnt/card"
                                       << "D:\\";
        // The match is by whole folder name, not by text prefix: "cardigan" begins with "card" but
        // stays on C, keeping mnt and cardigan as folders.
        QTest::newRow("name that only begins like a medium") << "@mnt/cardigan/a.mid"
                                                             << "C:\\mnt\\cardigan\\a.mid";
        // A path outside the fake root, a path already in Windows form and a relative path all
        // come back unchanged.
        QTest::newRow("outside every drive") << "/elsewhere/a.mid"
                                             << "/elsewhere/a.mid";
        QTest::newRow("windows form stays") << "D:\\a.mid"
                                            << "D:\\a.mid";
        QTest::newRow("relative stays") << "Music/a.mid"
                                        << "Music/a.mid";
    }
    void portablePath()
    {
        QFETCH(QString, native);
        QFETCH(QString, path);
        QCOMPARE(PortablePath(native.replace("@", root_)), path);
    }

    // What a file names, shown: the file here, or the text as stored when no folder here stands
    // for its drive, so that a name another computer's copy wrote still reads.
    void shownPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown"); // "@" stands for the fake root
        // Unlike NativePath, an unresolvable drive such as F or "?" keeps the stored text here
        // instead of becoming empty.
        QTest::newRow("system drive") << "C:\\Music\\Утро.mp3"
                                      << "@Music/Утро.mp3";
        QTest::newRow("medium") << "D:\\x\\y.mid"
                                << "@mnt/card/x/y.mid";
        QTest::newRow("no such drive here") << "F:\\Music\\y.wav"
                                            << "F:\\Music\\y.wav";
        QTest::newRow("placeholder") << "?:\\Music\\a.mp3"
                                     << "?:\\Music\\a.mp3";
        QTest::newRow("native") << "/home/anna/a.mp3"
                                << "/home/anna/a.mp3";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shownPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(ShownPath(path), shown.replace("@", root_));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("native");
        // Only paths inside a known drive go round. For example, root_ + "mnt/card/..." becomes
        // "D:\..." and then comes back to the same native text.
        QTest::newRow("system drive") << "@Music/Утро.mp3";
        QTest::newRow("medium") << "@mnt/card/Мелодии/Капель.mid";
    }
    void roundTrip()
    {
        QFETCH(QString, native);
        native.replace("@", root_);
        // PortablePath runs first, so each row checks both mappings at once.
        QCOMPARE(NativePath(PortablePath(native)), native);
    }
};

QTEST_GUILESS_MAIN(TestPortablePath)
#include "tst_portablepath.moc"
