/*
 * Checks ShippedFileFor, which takes an executable folder and a name and picks the folder that
 * holds that read-only file. It prefers the folder beside the executable, then the data folder the
 * rows place under usr/share, and otherwise still answers with the folder beside the executable.
 * Each row builds a fresh usr/bin tree with the listed folders in its own temporary folder.
 */
#include "common/ShippedFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The default melodies and other read-only files are found beside the executable of a portable
// copy and in the data folder of an installed one.
class TestShippedFiles : public QObject {
    Q_OBJECT

private slots:
    void found_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("portable: beside the executable")
            << QStringList{"usr/bin/Мелодии"} << "usr/bin/Мелодии";
        QTest::newRow("installed: in share/vermelo")
            << QStringList{"usr/share/vermelo/Мелодии"} << "usr/share/vermelo/Мелодии";
        QTest::newRow("beside the executable wins")
            << QStringList{"usr/bin/Мелодии", "usr/share/vermelo/Мелодии"} << "usr/bin/Мелодии";
        // With neither folder present the answer is still the path beside the executable, so a
        // caller always gets a path.
        QTest::newRow("nowhere: beside the executable") << QStringList{} << "usr/bin/Мелодии";
        QTest::newRow("another program's data does not count")
            << QStringList{"usr/share/other/Мелодии"} << "usr/bin/Мелодии";
    }
    void found()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        // The bin folder is passed without a trailing slash, and the expected path joins the root
        // and the row value with one slash.
        QCOMPARE(ShippedFileFor(root.path() + QStringLiteral("/usr/bin"), QStringLiteral("Мелодии")),
                 root.path() + QLatin1Char('/') + expected);
    }
};

QTEST_GUILESS_MAIN(TestShippedFiles)
#include "tst_shippedfiles.moc"
