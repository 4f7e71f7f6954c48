/*
 * Checks a per-user key-value store kept as a JSON file. Strings and 32-bit integers written under
 * a key and value name read back; wrong-typed or missing values give the caller's default; damaged
 * files do not stop later writes; and values written by others are kept. The hand-written files
 * show the layout: a top-level object maps "Software\" plus the key name to an object of values.
 * Because init deletes the file and redirects the store before each test, every test starts with
 * no file.
 */
#include "common/Registry.h"
#include "common/TextRoutines.h"
#include "platform/PerUserStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Every test works on a store file in a temporary folder, never on the user's own.
class TestRegistry : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    // The "sub" folder does not exist at first, so the first write in a run has to create the
    // folder as well as the file.
    QString storeFile() const { return folder_.filePath(QStringLiteral("sub/HKEY_CURRENT_USER.json")); }

private slots:
    void init()
    {
        QVERIFY(folder_.isValid());
        // Removing the file alone is enough to reset the store, because a missing file reads as
        // empty.
        QFile::remove(storeFile());
        platform::overridePerUserStore(storeFile());
    }
    void cleanupTestCase() { platform::overridePerUserStore(QString()); }

    void roundTripOfStringsAndIntegers()
    {
        // The key does not exist yet: one write creates it with the value.
        RegistryWriteString(QStringLiteral("Gammiks"), QStringLiteral("MediaPlayerFlags"),
                            QStringLiteral(">Пауза"));
        // The smallest and largest 32-bit values; the smallest is written as -2147483647 - 1
        // because the literal 2147483648 does not fit in an int.
        RegistryWriteInteger(QStringLiteral("Vermelo"), QStringLiteral("Form3Left"), -2147483647 - 1);
        RegistryWriteInteger(QStringLiteral("Vermelo"), QStringLiteral("Form3Top"), 2147483647);
        QCOMPARE(RegistryReadString(QStringLiteral("Gammiks"), QStringLiteral("MediaPlayerFlags"),
                                    QStringLiteral("x")),
                 QStringLiteral(">Пауза"));
        QCOMPARE(RegistryReadInteger(QStringLiteral("Vermelo"), QStringLiteral("Form3Left"), 12),
                 -2147483647 - 1);
        QCOMPARE(RegistryReadInteger(QStringLiteral("Vermelo"), QStringLiteral("Form3Top"), 12), 2147483647);

        // A later write replaces the value; an empty text is a value, not a missing one.
        RegistryWriteString(QStringLiteral("Gammiks"), QStringLiteral("MediaPlayerFlags"), QString());
        QCOMPARE(RegistryReadString(QStringLiteral("Gammiks"), QStringLiteral("MediaPlayerFlags"),
                                    QStringLiteral("x")),
                 QString());
        // The writes reach the file on disk and do not stay in memory only.
        QVERIFY(QFile::exists(storeFile()));
    }

    void defaultsForMissingOrMistypedValues()
    {
        RegistryWriteString(QStringLiteral("K"), QStringLiteral("Text"), QStringLiteral("12"));
        RegistryWriteInteger(QStringLiteral("K"), QStringLiteral("Number"), 7);
        // A value of the other type counts as missing: the text "12" is not read as 12, and the
        // number 7 is not read as text.
        QCOMPARE(RegistryReadInteger(QStringLiteral("K"), QStringLiteral("Text"), 5), 5);
        QCOMPARE(RegistryReadString(QStringLiteral("K"), QStringLiteral("Number"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(RegistryReadInteger(QStringLiteral("K"), QStringLiteral("Missing"), 5), 5);
        QCOMPARE(RegistryReadInteger(QStringLiteral("Missing"), QStringLiteral("Number"), 5), 5);
        QCOMPARE(RegistryReadString(QStringLiteral("Missing"), QStringLiteral("Text"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // The other key's values are untouched by these reads.
        QCOMPARE(RegistryReadInteger(QStringLiteral("K"), QStringLiteral("Number"), 5), 7);
    }

    // Each row's file stands for data written by another program. integer is the expected integer
    // read with default -1, and text is the expected string read with default "d".
    void valuesWrittenByAnotherProgram_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint32>("integer");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray(R"({"Software\\K": {"V": 42}})") << 42 << QStringLiteral("d");
        QTest::newRow("string") << QByteArray(R"({"Software\\K": {"V": "42"}})") << -1
                                << QStringLiteral("42");
        // Only whole numbers within 32 bits read as integers: 4.5, 4294967296 (2^32) and true all
        // give the default.
        QTest::newRow("fraction") << QByteArray(R"({"Software\\K": {"V": 4.5}})") << -1
                                  << QStringLiteral("d");
        QTest::newRow("beyond 32 bits")
            << QByteArray(R"({"Software\\K": {"V": 4294967296}})") << -1 << QStringLiteral("d");
        QTest::newRow("boolean") << QByteArray(R"({"Software\\K": {"V": true}})") << -1
                                 << QStringLiteral("d");
        // Unparsable bytes, an empty file and a key whose value is not an object all read as
        // having no values.
        QTest::newRow("garbage") << QByteArray("\x01not json{{") << -1 << QStringLiteral("d");
        QTest::newRow("empty file") << QByteArray() << -1 << QStringLiteral("d");
        QTest::newRow("key not an object")
            << QByteArray(R"({"Software\\K": 3})") << -1 << QStringLiteral("d");
    }

    void valuesWrittenByAnotherProgram()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint32, integer);
        QFETCH(QString, text);
        // The folder is made here because init removes only the file, and the store may not have
        // created the folder yet.
        QDir().mkpath(QFileInfo(storeFile()).path());
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        QCOMPARE(RegistryReadInteger(QStringLiteral("K"), QStringLiteral("V"), -1), integer);
        QCOMPARE(RegistryReadString(QStringLiteral("K"), QStringLiteral("V"), QStringLiteral("d")), text);

        // Whatever was there, the store stays writable and keeps reading back what is written.
        RegistryWriteInteger(QStringLiteral("K"), QStringLiteral("W"), 3);
        // Writing over a damaged file must leave a store that reads back correctly.
        QCOMPARE(RegistryReadInteger(QStringLiteral("K"), QStringLiteral("W"), -1), 3);
    }

    void otherProgramsValuesSurviveOurWrites()
    {
        QDir().mkpath(QFileInfo(storeFile()).path());
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Values of types the read functions reject, such as a boolean or a fraction, share the
        // key with the string written below.
        file.write(R"({"Software\\Gammiks": {"Flags": true, "Volume": 2.5, "Path": "C:\\x"}})");
        file.close();
        RegistryWriteString(QStringLiteral("Gammiks"), QStringLiteral("MediaPlayerFlags"),
                            QStringLiteral("Play"));
        QFile reread(storeFile());
        QVERIFY(reread.open(QIODevice::ReadOnly));
        // Reads the raw file to check that the write merged into the existing key instead of
        // replacing it.
        const QJsonObject key =
            QJsonDocument::fromJson(reread.readAll()).object().value("Software\\Gammiks").toObject();
        QCOMPARE(key.value("Flags"), QJsonValue(true));
        QCOMPARE(key.value("Volume"), QJsonValue(2.5));
        QCOMPARE(key.value("Path"), QJsonValue("C:\\x"));
        QCOMPARE(key.value("MediaPlayerFlags"), QJsonValue("Play"));
    }

    void programKeyIsTheExecutablesName()
    {
        // The program's key is the executable's file name without extension, which here is the
        // test's own name.
        const QString key = FileNameOf(QCoreApplication::applicationFilePath(), false);
        QCOMPARE(key, QStringLiteral("tst_registry"));
        // Nothing has been written yet, so the default comes back.
        QCOMPARE(ProgramRegistryReadInteger(QStringLiteral("Form3Left"), 12), 12);
        ProgramRegistryWriteInteger(QStringLiteral("Form3Left"), 300);
        // The program-level write lands under that key and can be read through the general call.
        QCOMPARE(RegistryReadInteger(key, QStringLiteral("Form3Left"), 12), 300);
        QCOMPARE(ProgramRegistryReadInteger(QStringLiteral("Form3Left"), 12), 300);
        // Another executable name is another key: its pop-up starts at the default place.
        QCOMPARE(RegistryReadInteger(QStringLiteral("R2"), QStringLiteral("Form3Left"), 12), 12);
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
