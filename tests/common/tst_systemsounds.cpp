/*
 * Checks how each message kind maps to a file of the freedesktop sound theme. Each kind has a
 * preferred file name, and some kinds fall back to another name. The user data folder is searched
 * before the system ones, and only some extensions count. init wipes the temporary tree and points
 * XDG_DATA_HOME and XDG_DATA_DIRS at "home", "first" and "second" inside it.
 */
#include "platform/SystemSounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::MessageSound;

// The sound theme is looked for in the test's own XDG data folders only.
class TestSystemSounds : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString themeFolder(const QString& dataFolder) const
    {
        return folder_.filePath(dataFolder + QStringLiteral("/sounds/freedesktop/stereo/"));
    }

    // Creates the theme folder and a small non-empty file there, and returns the file's full path
    // for comparison.
    QString put(const QString& dataFolder, const QString& name) const
    {
        QDir().mkpath(themeFolder(dataFolder));
        const QString path = themeFolder(dataFolder) + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("sound");
        return path;
    }

private slots:
    void init()
    {
        QVERIFY(folder_.isValid());
        // All tests share one temporary folder, so it is emptied to drop the files the previous
        // test put.
        QDir(folder_.path()).removeRecursively();
        QDir().mkpath(folder_.path());
        qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("home")).toLocal8Bit());
        // A colon-separated list in search order, with "first" searched before "second".
        qputenv("XDG_DATA_DIRS", (folder_.filePath(QStringLiteral("first")) + u':' +
                                  folder_.filePath(QStringLiteral("second")))
                                     .toLocal8Bit());
    }

    void eachKindHasItsSound()
    {
        const QString error = put(QStringLiteral("second"), QStringLiteral("dialog-error.wav"));
        const QString warning = put(QStringLiteral("first"), QStringLiteral("dialog-warning.oga"));
        const QString information = put(QStringLiteral("home"), QStringLiteral("dialog-information.ogg"));
        const QString question = put(QStringLiteral("second"), QStringLiteral("dialog-question.oga"));
        // A window-question file in the user folder does not override dialog-question from a
        // system folder, so for Question the dialog name beats folder order.
        put(QStringLiteral("home"), QStringLiteral("window-question.oga"));
        QCOMPARE(platform::messageSoundFile(MessageSound::Error), error);
        QCOMPARE(platform::messageSoundFile(MessageSound::Warning), warning);
        QCOMPARE(platform::messageSoundFile(MessageSound::Information), information);
        QCOMPARE(platform::messageSoundFile(MessageSound::Question), question);
    }

    void missingNamesFallBack()
    {
        const QString warning = put(QStringLiteral("second"), QStringLiteral("dialog-warning.oga"));
        const QString question = put(QStringLiteral("first"), QStringLiteral("window-question.oga"));
        // Without dialog-error, Error uses dialog-warning; without dialog-question, Question uses
        // window-question.
        QCOMPARE(platform::messageSoundFile(MessageSound::Error), warning);
        QCOMPARE(platform::messageSoundFile(MessageSound::Question), question);
    }

    void userFolderComesFirst()
    {
        put(QStringLiteral("first"), QStringLiteral("dialog-information.oga"));
        const QString own = put(QStringLiteral("home"), QStringLiteral("dialog-information.wav"));
        // The user's .wav wins over a system .oga, so folder order decides before extension does.
        QCOMPARE(platform::messageSoundFile(MessageSound::Information), own);
    }

    void otherFilesAreNotSounds()
    {
        // .mp3 is not an accepted extension, and a folder named like a sound is not a file, so
        // both kinds here give an empty path.
        put(QStringLiteral("home"), QStringLiteral("dialog-information.mp3"));
        QDir().mkpath(themeFolder(QStringLiteral("home")) + QStringLiteral("dialog-warning.oga"));
        QCOMPARE(platform::messageSoundFile(MessageSound::Information), QString());
        QCOMPARE(platform::messageSoundFile(MessageSound::Warning), QString());
    }

    void noSoundNoPlayer()
    {
        QObject owner;
        // With no sound file present, playing creates no child object under owner.
        platform::playMessageSound(MessageSound::Error, &owner);
        QVERIFY(owner.children().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSystemSounds)
#include "tst_systemsounds.moc"
