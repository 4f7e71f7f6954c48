/*
 * Checks LaunchProgram: a program whose path holds spaces must run as that one file with each
 * argument passed as given, and a missing or empty program must not stop the test. The first test
 * writes two shell scripts, a decoy named after the path's first word and the real one, then waits
 * for the real one's marker file.
 */
#include "Waits.h"

#include "common/Launch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLaunch : public QObject {
    Q_OBJECT

private slots:
    void pathWithSpacesStartsThatProgram()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A program named after the first word of the path would write the wrong marker.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("my programs")));
        const QString decoy = folder.filePath(QStringLiteral("my"));
        const QString script = folder.filePath(QStringLiteral("my programs/start me.sh"));
        const QString marker = folder.filePath(QStringLiteral("marker.txt"));
        const QString wrong = folder.filePath(QStringLiteral("wrong.txt"));
        const auto writeScript = [](const QString& path, const QByteArray& body) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n" + body);
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner));
        };
        // The decoy only creates wrong.txt, so that file existing would show the path was split at
        // the space.
        writeScript(decoy, "touch \"" + wrong.toLocal8Bit() + "\"\n");
        // The real script writes every argument followed by '|' into the file named by its first
        // argument.
        writeScript(script, "printf '%s|' \"$@\" > \"$1\"\n");

        LaunchProgram(script, {marker, QStringLiteral("/rabota"), QStringLiteral("two words")});

        // The program runs apart from the test, so the check retries until the marker has content
        // or EndToEndWaitMs passes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, EndToEndWaitMs);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 'two words' arrives as one argument, not split at its space.
        QCOMPARE(file.readAll(), marker.toLocal8Bit() + "|/rabota|two words|");
        QVERIFY(!QFile::exists(wrong));
    }

    void missingProgramIsSilent()
    {
        // These calls pass as long as neither one aborts the test.
        LaunchProgram(QStringLiteral("/nonexistent folder/nothing here"));
        LaunchProgram(QString(), {QStringLiteral("/hide")});
    }
};

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
