/*
 * Checks StartUpdater, which verifies the updater file's signature against a public key and starts
 * the file only when the signature is valid. It also checks StartUpdaterIfAllowed, which does the
 * same at start-up under conditions. Starting goes through a Launcher callback, so a Launches
 * object records program and arguments instead of running anything. Two TestSigner members act as
 * the maker and as someone else. Signatures made in the data functions are checked in the test
 * functions against maker's key, so both signers must live on the test object across rows.
 */
#include "updater/UpdaterStart.h"

#include "TestFolder.h"
#include "TestSigner.h"

#include <QtTest>

// Lets QTest hold UpdaterCheck values in data columns.
Q_DECLARE_METATYPE(UpdaterCheck)

namespace {
// Updater contents; launches go to the recorder, so the script is never executed.
const QByteArray Updater("#!/bin/sh\nexit 0\n");

struct Launches {
    QStringList programs;
    QList<QStringList> arguments;
    // The returned callback captures this, so the Launches object must outlive every call to it.
    Launcher recorder()
    {
        return [this](const QString& program, const QStringList& args) {
            programs.append(program);
            arguments.append(args);
        };
    }
};
} // namespace

class TestUpdaterStart : public QObject {
    Q_OBJECT

    TestSigner maker;
    // A second signer, whose signatures maker's key must reject.
    TestSigner stranger;

private slots:
    void checkBeforeEveryStart_data()
    {
        QTest::addColumn<QByteArray>("file");      // "<none>": no updater file
        QTest::addColumn<QByteArray>("signature"); // "<none>": no signature file
        QTest::addColumn<UpdaterCheck>("check");
        QTest::addColumn<QString>("reason");

        const QByteArray none("<none>");
        QTest::newRow("signed by the maker")
            << Updater << maker.sign(Updater) << UpdaterCheck::Valid << QString();
        // Bytes appended after signing make the signature no longer match the file.
        QTest::newRow("changed after the download")
            << Updater + "rm -rf ~\n"
            << maker.sign(Updater) << UpdaterCheck::SignatureWrong << "подпись не подходит к файлу";
        QTest::newRow("signed by someone else")
            << Updater << stranger.sign(Updater) << UpdaterCheck::SignatureWrong
            << "подписан не автором программы";
        QTest::newRow("signature lost")
            << Updater << none << UpdaterCheck::SignatureMissing << "нет файла подписи \"netrenew.exe.sig\"";
        // The signature file must be exactly 64 bytes: one byte short, one byte long, or empty all
        // count as damaged rather than wrong.
        QTest::newRow("signature too short")
            << Updater << maker.sign(Updater).left(63) << UpdaterCheck::SignatureDamaged << "поврежден";
        QTest::newRow("signature too long") << Updater << maker.sign(Updater) + '\n'
                                            << UpdaterCheck::SignatureDamaged << "поврежден";
        QTest::newRow("empty signature")
            << Updater << QByteArray("") << UpdaterCheck::SignatureDamaged << "поврежден";
        // A missing updater is not a refusal: nothing starts and no message is shown, since reason
        // is empty.
        QTest::newRow("no updater") << none << maker.sign(Updater) << UpdaterCheck::FileMissing << QString();
    }

    void checkBeforeEveryStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, signature);
        QFETCH(UpdaterCheck, check);
        QFETCH(QString, reason);
        TestFolder folder;
        if (file != "<none>")
            folder.write("netrenew.exe", file);
        if (signature != "<none>")
            folder.write("netrenew.exe.sig", signature);
        Launches launches;

        QCOMPARE(StartUpdater({}, maker.publicKey(), launches.recorder()), check);

        // A valid check gives exactly one launch; any other result gives none.
        QCOMPARE(launches.programs.size(), check == UpdaterCheck::Valid ? 1 : 0);
        // A non-empty expected reason marks the refused checks. Their text opens with a fixed
        // sentence naming netrenew.exe and then contains the reason, and the other checks give
        // empty text.
        QCOMPARE(StartRefused(check), !reason.isEmpty());
        if (StartRefused(check)) {
            QCOMPARE(StartRefusalCaption(), QStringLiteral("Запуск отклонен!"));
            QVERIFY(StartRefusalText(check).startsWith(
                "Программа обновлений \"netrenew.exe\" не запущена: она не прошла проверку подлинности."));
            QVERIFY2(StartRefusalText(check).contains(reason), qPrintable(StartRefusalText(check)));
        } else {
            QVERIFY(StartRefusalText(check).isEmpty());
        }
    }

    void validUpdaterIsMadeExecutableAndStartedWithItsArguments()
    {
        TestFolder folder;
        folder.write("netrenew.exe", Updater);
        folder.write("netrenew.exe.sig", maker.sign(Updater));
        // The owner may only read and write, so the execute bit checked below must come from
        // StartUpdater.
        QVERIFY(QFile::setPermissions(folder.file("netrenew.exe"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        Launches launches;

        QCOMPARE(StartUpdater({"/hide"}, maker.publicKey(), launches.recorder()), UpdaterCheck::Valid);

        QCOMPARE(launches.programs, QStringList{folder.file("netrenew.exe")});
        QCOMPARE(launches.arguments.value(0), QStringList{"/hide"});
        QVERIFY(QFile::permissions(folder.file("netrenew.exe")).testFlag(QFileDevice::ExeOwner));
    }

    void keyOfAnotherLengthIsNeverAccepted()
    {
        TestFolder folder;
        folder.write("netrenew.exe", Updater);
        folder.write("netrenew.exe.sig", maker.sign(Updater));
        Launches launches;
        // A key one byte short of 32, or an empty key, gives SignatureWrong, like a stranger's
        // signature, and nothing starts.
        QCOMPARE(StartUpdater({}, maker.publicKey().left(31), launches.recorder()),
                 UpdaterCheck::SignatureWrong);
        QCOMPARE(StartUpdater({}, QByteArray(), launches.recorder()), UpdaterCheck::SignatureWrong);
        QVERIFY(launches.programs.isEmpty());
    }

    void startAtStartUp_data()
    {
        QTest::addColumn<bool>("workingCopy");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("started");
        // Only a working copy with updates allowed and the updater present starts it; any single
        // false condition prevents the start.
        QTest::newRow("working copy, allowed, present") << true << true << true << true;
        QTest::newRow("mirror copy") << false << true << true << false;
        QTest::newRow("updates not allowed") << true << false << true << false;
        QTest::newRow("no updater") << true << true << false << false;
    }

    void startAtStartUp()
    {
        QFETCH(bool, workingCopy);
        QFETCH(bool, allowed);
        QFETCH(bool, present);
        QFETCH(bool, started);
        TestFolder folder;
        if (present) {
            folder.write("netrenew.exe", Updater);
            folder.write("netrenew.exe.sig", maker.sign(Updater));
        }
        Launches launches;

        const std::optional<UpdaterCheck> check =
            StartUpdaterIfAllowed(workingCopy, allowed, maker.publicKey(), launches.recorder());

        // Without a start the result is empty, even when the file is missing, rather than
        // FileMissing.
        QCOMPARE(check.has_value(), started);
        // At start-up the updater gets the single argument /hide.
        QCOMPARE(launches.arguments, started ? QList<QStringList>{{"/hide"}} : QList<QStringList>{});
    }

    // The key built into the program must have the 32 bytes that StartUpdater accepts.
    void buildKeyIsAKey() { QCOMPARE(MakersPublicKey().size(), 32); }
};

QTEST_GUILESS_MAIN(TestUpdaterStart)
#include "tst_updaterstart.moc"
