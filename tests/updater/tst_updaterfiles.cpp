/*
 * Checks the helpers that name and place updater downloads. DownloadNameOf gives the name a file
 * is published under, and MakeDownloadPaths joins a folder address and a local path, with defaults
 * for empty arguments. UpdaterFilePath and SignaturePathOf locate the updater and its signature,
 * and MakeExecutable sets execute bits. Tests that touch the program folder create a TestFolder
 * first, and the expectations show the program folder resolving to it.
 */
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "updater/UpdaterFiles.h"

#include "TestFolder.h"

#include <QtTest>

class TestUpdaterFiles : public QObject {
    Q_OBJECT

private slots:
    void downloadName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("published");
        // Only an extension equal to .exe, in any letter case, loses its last letter; the rest of
        // the name is unchanged.
        QTest::newRow("updater") << "netrenew.exe"
                                 << "netrenew.ex";
        QTest::newRow("capital extension") << "Setup.EXE"
                                           << "Setup.EX";
        QTest::newRow("other extension") << "notes.txt"
                                         << "notes.txt";
        // Names with exe elsewhere, with no extension, or with a longer extension beginning with
        // exe are left as they are.
        QTest::newRow("exe only inside the name") << "exe.files"
                                                  << "exe.files";
        QTest::newRow("no extension") << "netrenew"
                                      << "netrenew";
        QTest::newRow("longer extension") << "a.exes"
                                          << "a.exes";
    }

    void downloadName()
    {
        QFETCH(QString, name);
        QFETCH(QString, published);
        QCOMPARE(DownloadNameOf(name), published);
    }

    void downloadPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("localPath");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("local"); // "<program>/" stands for the program folder

        const QString site = MakerSiteAddress();
        // An empty folder, name and local path each take a default: the site's updater folder,
        // netrenew.exe, and that name inside the program folder. The address uses the published
        // .ex name while the local file keeps .exe.
        QTest::newRow("empty folder: the default") << ""
                                                   << ""
                                                   << "" << site + "/my_program/netrenew/netrenew.ex"
                                                   << "<program>/netrenew.exe";
        // Exactly one slash joins folder and name, whether or not the folder already ends with
        // one.
        QTest::newRow("one slash added") << "http://h/u"
                                         << ""
                                         << ""
                                         << "http://h/u/netrenew.ex"
                                         << "<program>/netrenew.exe";
        QTest::newRow("no second slash") << "http://h/u/"
                                         << ""
                                         << ""
                                         << "http://h/u/netrenew.ex"
                                         << "<program>/netrenew.exe";
        // A name without an exe extension is published unchanged, so address and local file share
        // it.
        QTest::newRow("other file") << "http://h/u"
                                    << "list.txt"
                                    << ""
                                    << "http://h/u/list.txt"
                                    << "<program>/list.txt";
        // A relative local path is placed inside the program folder with backslashes turned into
        // forward slashes; it never changes the address.
        QTest::newRow("relative path with backslashes") << "http://h/u"
                                                        << ""
                                                        << "sub\\n.exe"
                                                        << "http://h/u/netrenew.ex"
                                                        << "<program>/sub/n.exe";
        // Absolute and drive-letter paths are kept, with only their separators turned into forward
        // slashes.
        QTest::newRow("absolute path kept") << "http://h/u"
                                            << ""
                                            << "/tmp/n.exe"
                                            << "http://h/u/netrenew.ex"
                                            << "/tmp/n.exe";
        QTest::newRow("drive path kept") << "http://h/u"
                                         << ""
                                         << "C:\\P\\n.exe"
                                         << "http://h/u/netrenew.ex"
                                         << "C:/P/n.exe";
    }

    void downloadPaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, localPath);
        QFETCH(QString, address);
        QFETCH(QString, local);
        // Created before MakeDownloadPaths so that the program folder, and with it the expected
        // local paths, resolve inside it.
        TestFolder programFolder;

        const DownloadPaths paths = MakeDownloadPaths(folder, name, localPath);

        QCOMPARE(paths.address, address);
        // The placeholder includes its slash, so this replacement expects ProgramFolder() to end
        // with a separator.
        QCOMPARE(paths.localPath, local.replace("<program>/", ProgramFolder()));
    }

    void updaterLivesInTheProgramFolder()
    {
        TestFolder folder;
        QCOMPARE(UpdaterFilePath(), folder.file("netrenew.exe"));
        // The signature sits beside the file, named by the full file name plus .sig.
        QCOMPARE(SignaturePathOf(UpdaterFilePath()), folder.file("netrenew.exe.sig"));
    }

    void makeExecutableFollowsWhoMayRead()
    {
        TestFolder folder;
        folder.write("netrenew.exe", "#!/bin/sh\n");
        const QString path = folder.file("netrenew.exe");
        // Owner, user and group may read but others may not, so MakeExecutable must add execute
        // bits for exactly the classes that may read.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                QFileDevice::ReadGroup));
        MakeExecutable(path);
        const QFileDevice::Permissions permissions = QFile::permissions(path);
        QVERIFY(permissions.testFlag(QFileDevice::ExeOwner));
        QVERIFY(permissions.testFlag(QFileDevice::ExeGroup));
        // Others, who may not read, get no execute bit.
        QVERIFY(!permissions.testFlag(QFileDevice::ExeOther));
    }
};

QTEST_GUILESS_MAIN(TestUpdaterFiles)
#include "tst_updaterfiles.moc"
