/*
 * Tests ProgramSettings against a real "Программа.ini" that is written into a TestFolder before
 * each ProgramSettings is built, so every read goes through the program's own parsing of the file.
 * The integer rows show which spellings parse, and show that anything else, overflow included,
 * yields the default. Other tests cover booleans, strings, floats, writes, and RebuildSettings
 * with and without writing. They also show how the last flag of a read chooses between the copy
 * loaded at construction and a fresh load from disk.
 */
#include "TestFolder.h"

#include "platform/CodePage.h"
#include "shell/ProgramSettings.h"

#include <QtTest>

// The settings file "Программа.ini": case-blind keys, the integer forms, the start-up rebuild.
class TestProgramSettings : public QObject {
    Q_OBJECT

private:
    // Files are written in the ANSI code page through platform::encodeAnsi, the same bytes the
    // program reads and writes, so folder.read can be compared byte for byte with what the program
    // saved.
    static QByteArray ansi(const QString& text) { return platform::encodeAnsi(text); }

private slots:
    void readInteger_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "Батарея=80" << 80;
        QTest::newRow("0x") << "Батарея=0x50" << 80;
        QTest::newRow("0X") << "Батарея=0X50" << 80;
        QTest::newRow("dollar") << "Батарея=$50" << 80;
        QTest::newRow("negative") << "Батарея=-7" << -7;
        // Each row whose text does not parse completely falls back to the default 100: "80%", an
        // empty value, a number beyond int, a blank after "=", and mixed prefixes such as "$0x50"
        // or "0x0x50". With a space before "=", the line no longer matches the key at all.
        QTest::newRow("percent sign") << "Батарея=80%" << 100;
        QTest::newRow("empty") << "Батарея=" << 100;
        QTest::newRow("overflow") << "Батарея=99999999999" << 100;
        QTest::newRow("key in other case") << "БАТАРЕЯ=55" << 55;
        QTest::newRow("space before =") << "Батарея =55" << 100;
        QTest::newRow("blank before the number") << "Батарея= 80" << 100;
        QTest::newRow("dollar and 0x") << "Батарея=$0x50" << 100;
        QTest::newRow("0x twice") << "Батарея=0x0x50" << 100;
    }

    void readInteger()
    {
        QFETCH(QString, line);
        QFETCH(int, expected);
        TestFolder folder;
        folder.write("Программа.ini", ansi(line + "\r\n"));
        ProgramSettings ini;
        // The third argument false answers from the load done by the constructor;
        // loadSeesAnotherCopysChange shows true reloading from disk.
        QCOMPARE(ini.ReadInteger("Батарея", 100, false), expected);
    }

    void readBoolAndString()
    {
        TestFolder folder;
        folder.write("Программа.ini", ansi("CheckBox11.Checked=2\r\nГаммикс=a=b\r\nГаммикс=second\r\n"));
        ProgramSettings ini;
        // A stored 2 reads as true, not only 1.
        QVERIFY(ini.ReadBool("CheckBox11.Checked", false, false));
        // The lowercase key still finds "Гаммикс". The value is split at the first "=" only, and
        // of the two lines with that key the first wins.
        QCOMPARE(ini.ReadString("гаммикс", "", false), QString("a=b"));
        QCOMPARE(ini.ReadString("Нет такого", "по умолчанию", false), QString("по умолчанию"));
        QVERIFY(!ini.ValueExists("Нет такого"));
    }

    void rebuildWritesTheKnownKeysInOrder()
    {
        TestFolder folder;
        folder.write("Программа.ini",
                     ansi("; comment\r\nFORM1.LEFT=300\r\nСтарый=1\r\nГаммикс=a=b\r\nГаммикс=x\r\n"));
        ProgramSettings ini;
        // With true the rebuild rewrites the file: the header line, then the known keys in a fixed
        // order, defaults for missing ones, and existing values kept under their canonical
        // spelling (FORM1.LEFT=300 becomes Form1.Left=300). The comment, the unknown "Старый" and
        // the second "Гаммикс" are dropped.
        RebuildSettings(ini, true);
        QCOMPARE(folder.read("Программа.ini"),
                 ansi("[Программа: Вермело]\r\nОбновление=0\r\nБатарея=80\r\n"
                      "Form1.Left=300\r\nForm1.Top=0\r\nCheckBox11.Checked=0\r\n"
                      "Гаммикс=a=b\r\n"));
    }

    void mirrorRebuildsInMemoryOnly()
    {
        TestFolder folder;
        ProgramSettings ini;
        // With false nothing is written, yet reads see the rebuilt values: Батарея 80 and
        // Form1.Left 160, with no file present.
        RebuildSettings(ini, false);
        QVERIFY(!QFile::exists(folder.file("Программа.ini")));
        QCOMPARE(ini.ReadInteger("Батарея", 100, false), 80);
        QCOMPARE(ini.ReadInteger("Form1.Left", 0, false), 160);
    }

    void writeReplacesOrAppends()
    {
        TestFolder folder;
        folder.write("Программа.ini", ansi("form1.left=5\r\n"));
        ProgramSettings ini;
        // The existing "form1.left=5" line is replaced under the spelling given here; keys not yet
        // in the file are appended after it.
        ini.WriteInteger("Form1.Left", 42, false);
        ini.WriteBool("CheckBox11.Checked", true, false);
        ini.WriteString("Гаммикс", "..\\Gammiks\\Gammiks.exe", true);
        QCOMPARE(folder.read("Программа.ini"),
                 ansi("Form1.Left=42\r\nCheckBox11.Checked=1\r\nГаммикс=..\\Gammiks\\Gammiks.exe\r\n"));
    }

    void loadSeesAnotherCopysChange()
    {
        TestFolder folder;
        folder.write("Программа.ini", ansi("Батарея=80\r\n"));
        ProgramSettings ini;
        folder.write("Программа.ini", ansi("Батарея=30\r\n"));
        // A read with false does not see the second write, since it answers from the
        // construction-time load; true reloads and sees 30.
        QCOMPARE(ini.ReadInteger("Батарея", 100, false), 80);
        QCOMPARE(ini.ReadInteger("Батарея", 100, true), 30);
    }

    void floatAcceptsEitherSeparator()
    {
        TestFolder folder;
        folder.write("Программа.ini", ansi("a=1,5\r\nb=2.25\r\n"));
        ProgramSettings ini;
        // "1,5" and "2.25" both parse, so either decimal separator is accepted; a missing key
        // returns the default 0.5.
        QCOMPARE(ini.ReadFloat("a", 0, false), 1.5);
        QCOMPARE(ini.ReadFloat("b", 0, false), 2.25);
        QCOMPARE(ini.ReadFloat("c", 0.5, false), 0.5);
    }
};

QTEST_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
