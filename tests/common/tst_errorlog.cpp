/*
 * Drives the error log: RecordError appends a timestamped line to the log file in the test folder
 * and may open a modal report, and ShowErrorReport opens that report on demand. Dialogs are closed
 * either by DialogAnswerer, which counts and keeps the captions and texts it answers, or by a
 * QTimer that polls QApplication::activeModalWidget. The timer is needed because a modal report
 * returns control to the test only once it closes. The log helper rereads the file through
 * LoadList, so each check sees what is on disk, and ManualClock fixes the stamp at each line's
 * end.
 */
#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "platform/Clock.h"
#include "platform/SharedFile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>
#include <algorithm>

// The error log: one line and one report for a failure however often it repeats.
class TestErrorLog : public QObject {
    Q_OBJECT

private:
    static QStringList log(const TestFolder& folder)
    {
        // Each call rereads the file, so a size taken after a RecordError reflects that call.
        QStringList lines;
        LoadList(lines, folder.file("Ошибки программы.txt"));
        return lines;
    }

private slots:
    void aRepeatedFailureIsLoggedAndReportedOnce()
    {
        TestFolder folder;
        // With the clock fixed, every line ends in the same stamp, so the comparison below can
        // spell it out in full.
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 1), QTime(10, 15, 30)));
        DialogAnswerer answerer("OK");
        // A hundred identical failures, as a timer firing every tick would record them, must still
        // give one line and one dialog.
        for (int tick = 0; tick < 100; ++tick)
            RecordError("procedure TForm2.Timer1Timer: <3> Нет информации");
        QCOMPARE(log(folder),
                 QStringList{"procedure TForm2.Timer1Timer: <3> Нет информации (01.02.2024 10:15:30)"});
        // One answered dialog means the report opened once, not once per call.
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.captions().first(), QString("Вермело: сообщение"));
        QVERIFY(answerer.texts().first().startsWith(
            "В программе произошло 1 ошибка.\nСообщите автору этой программы"));
        QVERIFY(answerer.texts().first().contains(
            "\n\nКнопка \"Ошибки\" - посмотреть какие ошибки допустила программа."));

        // The same step without the handler's prefix is still the last line's failure.
        RecordError("<3> Нет информации");
        QCOMPARE(log(folder).size(), 1);

        // Another failure in between makes the first one count again.
        RecordError("procedure TForm3.BitBtn2Click: <1> Нет данных в MediaPlayer1");
        RecordError("procedure TForm2.Timer1Timer: <3> Нет информации");
        QCOMPARE(log(folder).size(), 3);
        // The count reaches 3: one report for the first line, none for the repeat without the
        // prefix, and one each for the two new lines.
        QCOMPARE(answerer.answered(), 3);
    }

    void theReportCountsEveryLine_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("count");
        // The count word follows Russian plural rules: 21 takes the singular form like 1, while
        // 111 takes the form for many, like 5.
        QTest::newRow("3") << 3 << "3 ошибки";
        QTest::newRow("5") << 5 << "5 ошибок";
        QTest::newRow("21") << 21 << "21 ошибка";
        QTest::newRow("111") << 111 << "111 ошибок";
    }

    void theReportCountsEveryLine()
    {
        QFETCH(int, lines);
        QFETCH(QString, count);
        TestFolder folder;
        QStringList old;
        // Starting at 1 leaves room for the new line, so the file ends with exactly 'lines'
        // entries.
        for (int i = 1; i < lines; ++i)
            old.append(QString("старая ошибка %1 (01.02.2024 10:00:00)").arg(i));
        SaveList(old, folder.file("Ошибки программы.txt"));
        DialogAnswerer answerer("OK");
        RecordError("новая");
        QCOMPARE(log(folder).size(), lines);
        // The report counts every line in the file, old ones included, not just the failures of
        // this run.
        QVERIFY(answerer.texts().first().startsWith("В программе произошло " + count + "."));
    }

    void noSecondReportWhileOneIsOpen()
    {
        TestFolder folder;
        // A tick that fails while the report is open logs its line but opens nothing over it.
        SaveList({"старая (01.02.2024 10:00:00)"}, folder.file("Ошибки программы.txt"));
        std::unique_ptr<DialogAnswerer> answerer;
        QTimer failingTick;
        // The lambda acts once: it returns at once while no modal is open, and after the answerer
        // exists.
        connect(&failingTick, &QTimer::timeout, [&] {
            if (answerer || !QApplication::activeModalWidget())
                return;
            // Answers a second report, should one open, and then the first.
            answerer = std::make_unique<DialogAnswerer>("OK");
            RecordError("первая");
        });
        // The timer is started before ShowErrorReport, whose modal loop keeps events running, so
        // its timeout fires while the report is open.
        failingTick.start(10);
        ShowErrorReport();
        QVERIFY(answerer);
        // Two lines: the one saved beforehand plus the failure recorded while the report was open.
        QCOMPARE(log(folder).size(), 2);
        // The answerer closed a single dialog, the report already open; a second report would have
        // raised this count.
        QCOMPARE(answerer->answered(), 1);
    }

    void aLogThatCannotBeReadLosesNoLine()
    {
        TestFolder folder;
        const QString path = folder.file("Ошибки программы.txt");
        const QStringList old{"первая (01.02.2024 10:00:00)", "вторая (01.02.2024 10:00:01)"};
        SaveList(old, path);
        DialogAnswerer answerer("OK");
        {
            // Another copy holds the log for longer than the retries last.
            platform::WriterHold hold(path);
            QCOMPARE(hold.state(), platform::FileAccess::Done);
            // The line cannot reach the file while the hold lasts; the checks below show it is
            // kept and written later.
            RecordError("третья");
        }
        // While the hold was in place, the file was left exactly as saved.
        QCOMPARE(log(folder), old);
        // This call writes both the held-back line and its own, in the order they were recorded.
        RecordError("четвертая");
        const QStringList now = log(folder);
        QCOMPARE(now.size(), 4);
        QCOMPARE(now.mid(0, 2), old);
        QVERIFY(now.at(2).startsWith("третья ("));
        QVERIFY(now.at(3).startsWith("четвертая ("));
    }

    void theErrorsButtonShowsTheWholeLog()
    {
        TestFolder folder;
        SaveList({"первая (01.02.2024 10:00:00)", "вторая (01.02.2024 10:00:01)"},
                 folder.file("Ошибки программы.txt"));
        QString shown;
        int step = 0;
        QTimer driver;
        // On step 0 the lambda clicks the Ошибки button in the report. On later ticks it finds the
        // log window by its QPlainTextEdit, reads it, checks its title and size, and closes it.
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (step == 0) {
                for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                    if (b->text() == "Ошибки") {
                        ++step;
                        b->click();
                        return;
                    }
            } else if (auto* memo = modal->findChild<QPlainTextEdit*>()) {
                shown = memo->toPlainText();
                QCOMPARE(modal->windowTitle(), QString("Вермело: ошибки"));
                QCOMPARE(modal->size(), QSize(300, 400));
                modal->close();
            }
        });
        driver.start(20);
        ShowErrorReport();
        // Each log line is shown followed by a newline, the last one included.
        QCOMPARE(shown, QString("первая (01.02.2024 10:00:00)\nвторая (01.02.2024 10:00:01)\n"));
        // The report closed: the next one shows again.
        DialogAnswerer answerer("OK");
        ShowErrorReport();
        QCOMPARE(answerer.answered(), 1);
    }

    // A path breaks nowhere in the report and the log window while it fits on a line; a longer one
    // breaks after one of its separators, with nothing put in.
    void theReportAndTheLogKeepPathsWhole()
    {
        TestFolder folder;
        const QString shortPath = "/home/anna/Мелодии/x.mp3";
        const QString longPath = "/home/anna/Документы/Музыка/Мелодии для памяток/Утренние и вечерние/"
                                 "Колокольчики и звоночки.mp3";
        SaveList({"procedure TForm2.Timer1Timer: <1> MediaPlayer1 не может открыть файл: " + shortPath +
                      " (01.02.2024 10:15:30)",
                  "procedure TForm2.Timer1Timer: <2> Не может воспроизвести файл: " + longPath +
                      " (01.02.2024 10:15:31)"},
                 folder.file("Ошибки программы.txt"));
        QStringList reportLines;
        QStringList logLines;
        QTimer driver;
        // Each tick handles whichever window is on top. The log window is read and closed;
        // otherwise the report's label is split into its lines and its Ошибки button is pressed to
        // open the log.
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* memo = modal->findChild<QPlainTextEdit*>()) {
                logLines = memo->toPlainText().split('\n');
                modal->close();
                return;
            }
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (label->text().contains("Сообщите"))
                    reportLines = label->text().split('\n');
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->text() == "Ошибки")
                    b->click();
        });
        driver.start(20);
        ShowErrorReport();

        // The report names the log file in quotes followed by ')'; finding it within one line
        // proves the path was not broken.
        const QString quoted = "\"" + folder.file("Ошибки программы.txt") + "\")";
        QVERIFY2(std::any_of(reportLines.cbegin(), reportLines.cend(),
                             [&](const QString& line) { return line.contains(quoted); }),
                 qPrintable(reportLines.join(" | ")));
        QVERIFY2(std::any_of(logLines.cbegin(), logLines.cend(),
                             [&](const QString& line) { return line.contains(shortPath); }),
                 qPrintable(logLines.join(" | ")));
        // The long path may span lines, but joined back with nothing between them it must reappear
        // whole, so nothing was inserted at the breaks.
        QVERIFY2(logLines.join(QString()).contains(longPath), qPrintable(logLines.join(" | ")));
        // A line ending in ': /' or ' /' would mean the path broke right after its first
        // separator, and a leading space would mean padding was put in at a break.
        for (const QString& line : logLines)
            QVERIFY2(!line.endsWith(": /") && !line.endsWith(" /") && !line.startsWith(' '),
                     qPrintable(logLines.join(" | ")));
        // The long path starts where its line had room and breaks after a separator.
        const auto firstPart = std::find_if(logLines.cbegin(), logLines.cend(), [](const QString& line) {
            return line.contains("воспроизвести");
        });
        QVERIFY2(firstPart != logLines.cend(), qPrintable(logLines.join(" | ")));
        // The line with the message text ends in '/', so the long path began on that line and
        // broke after one of its separators.
        QVERIFY2(firstPart->endsWith('/'), qPrintable(logLines.join(" | ")));
    }
};

QTEST_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
