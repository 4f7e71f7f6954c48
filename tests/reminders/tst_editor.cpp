/*
 * Drives the reminder editor window, Form2, with simulated typing and clicks, and checks what it
 * shows and what it writes to the reminder file. init points ReminderFilePath into a fresh
 * TestFolder and calls InitialiseProgram. start then fixes a ManualClock, optionally writes the
 * file, creates the RunState, Form3 and Form2 globals, and looks up Form2's controls by object
 * name. cleanup closes notepads, deletes those globals, calls FinaliseProgram and clears the
 * shared list and index, so every test starts from nothing. Expected file contents are built with
 * Line and FileBytes, so they carry the same decimal separator and encoding as the comparisons
 * need.
 */
#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "reminders/ReminderList.h"
#include "reminders/Unit2.h"
#include "reminders/Unit3.h"
#include "shell/RunState.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QString FileName = QStringLiteral("Список памяток.txt");

// Moments are stored with the user's decimal separator.
QString Number(QString text) { return text.replace(QLatin1Char('.'), SystemDecimalSeparator()); }

// Builds the stored form of one reminder from name, set time, weekdays and firing moment. Both
// moments go through Number first, so where the separator is a comma, "0.5" is expected as "0,5".
QString Line(const QString& name, const QString& setTime, const QString& weekdays, const QString& fireTime)
{
    return ReminderLine({name, Number(setTime), weekdays, Number(fireTime)});
}

// Each line, the last one included, ends in CRLF, and the text is encoded with
// platform::encodeAnsi. An empty list gives an empty array, which is what saved() returns after
// everything has been deleted.
QByteArray FileBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return platform::encodeAnsi(text);
}

// Sends one key event per character, with Qt::Key_unknown and the character as its text. The
// masked field thus receives real keystrokes, skipping its separators, rather than a setText call.
void Type(QWidget* field, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The editor's controls, found by their names in the main window.
struct EditorControls {
    // QVERIFY2 inside the lambda returns only from the lambda. A missing control therefore records
    // a failure and leaves its pointer null, while the constructor goes on looking for the rest.
    explicit EditorControls(const QWidget* form)
    {
        const auto find = [form]<typename T>(T*& control, const char* name) {
            control = form->findChild<T*>(QLatin1String(name));
            QVERIFY2(control, name);
        };
        find(MaskEdit1, "MaskEdit1");
        find(Edit1, "Edit1");
        find(Image1, "Image1");
        find(Label2, "Label2");
        find(Label5, "Label5");
        find(StatusBar1, "StatusBar1");
        find(Button1, "Button1");
        find(Button2, "Button2");
        find(Button3, "Button3");
        find(Button4, "Button4");
        find(BitBtn1, "BitBtn1");
        find(BitBtn2, "BitBtn2");
        find(BitBtn3, "BitBtn3");
        find(BitBtn4, "BitBtn4");
        find(BitBtn6, "BitBtn6");
        find(BitBtn7, "BitBtn7");
        // The weekday boxes are CheckBox1 to CheckBox7, kept in that order. checkedBoxes joins
        // their texts in this order, Monday first, so all seven checked give ПНВТСРЧТПТСБВС.
        for (int i = 0; i < 7; ++i)
            find(weekdays[i], QStringLiteral("CheckBox%1").arg(i + 1).toLatin1().constData());
    }

    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    std::array<QCheckBox*, 7> weekdays{};
};

// Returns the first visible top-level window that holds a QPlainTextEdit named Memo, or null.
// cleanup closes such windows one by one until none is found.
QWidget* OpenNotepad()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QPlainTextEdit*>(QStringLiteral("Memo")))
            return window;
    return nullptr;
}
} // namespace

// The reminder editor of the main window, driven the way the user drives it.
class TestEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<platform::ManualClock> clock_;
    std::unique_ptr<EditorControls> ui;

    // Tuesday, 20.02.2024 10:00:00 unless a test says otherwise.
    void start(const QStringList& reminders = {}, const QDateTime& now = {QDate(2024, 2, 20), QTime(10, 0)})
    {
        // The clock is set before any form is created, so the forms already see the test's moment
        // when they are built.
        clock_ = std::make_unique<platform::ManualClock>(now);
        // With no reminders nothing is written, and the editor starts from a file that does not
        // exist in the fresh folder.
        if (!reminders.isEmpty())
            folder_->write(FileName, FileBytes(reminders));
        // These globals are created in this order and deleted by cleanup in the reverse order. The
        // controls are looked up only once Form2 exists.
        Konfiguratsiya = new RunState(nullptr, {});
        Form3 = new TForm3;
        Form2 = new TForm2;
        ui = std::make_unique<EditorControls>(Form2);
        Form2->show();
    }

    QByteArray saved() const { return folder_->read(FileName); }

    // Starts at position 0, so 14 digits fill the whole mask: "25122030183000" becomes 25.12.2030
    // 18:30:00, with the dots, space and colons skipped.
    void typeDateTime(const QString& digits)
    {
        ui->MaskEdit1->setFocus();
        ui->MaskEdit1->setCursorPosition(0);
        Type(ui->MaskEdit1, digits);
    }

    // Clears the field and starts at position 11, the first hour place. Typing 090000 thus leaves
    // the date blank and gives "  .  .     09:00:00".
    void typeTime(const QString& digits)
    {
        Form2->SetMaskEdit1Text(QString());
        ui->MaskEdit1->setFocus();
        ui->MaskEdit1->setCursorPosition(11);
        Type(ui->MaskEdit1, digits);
    }

    void typeName(const QString& name)
    {
        ui->Edit1->setFocus();
        ui->Edit1->clear();
        Type(ui->Edit1, name);
    }

    // Returns which of record (Button1), change (Button2) and delete (Button3) is marked default,
    // or null if none is.
    QPushButton* defaultButton() const
    {
        for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
            if (button->isDefault())
                return button;
        return nullptr;
    }

    QString checkedBoxes() const
    {
        QString text;
        for (const QCheckBox* box : ui->weekdays)
            if (box->isChecked())
                text += box->text();
        return text;
    }

private slots:
    // The file path is set before InitialiseProgram is called. start builds the forms later,
    // inside each test.
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        ReminderFilePath = folder_->file(FileName);
        InitialiseProgram();
    }

    // The notepads opened by Button4 are closed before the forms are deleted. ReminderList and
    // CurrentReminderIndex are reset by hand because they are shared globals that outlive a test.
    void cleanup()
    {
        while (QWidget* notepad = OpenNotepad())
            notepad->close();
        delete Form2;
        Form2 = nullptr;
        delete Form3;
        Form3 = nullptr;
        delete Konfiguratsiya;
        Konfiguratsiya = nullptr;
        FinaliseProgram();
        ui.reset();
        clock_.reset();
        folder_.reset();
        ReminderList.clear();
        CurrentReminderIndex = 0;
    }

    void emptyListOffersOnlyRecording()
    {
        start();
        QCOMPARE(ui->Label5->text(), "< нет >");
        QCOMPARE(ui->StatusBar1->currentMessage(), "Памятки отсутствуют! Необходимо их создать...");
        QVERIFY(!ui->Button2->isEnabled());
        QVERIFY(!ui->Button3->isEnabled());
        QCOMPARE(defaultButton(), ui->Button1);
        // An empty mask shows only its separators.
        QCOMPARE(Form2->MaskEdit1Text(), "  .  .       :  :  ");
        QCOMPARE(ui->Label2->text(), "");
    }

    void recordsARepeatingReminder()
    {
        start();
        typeTime("090000");
        QCOMPARE(Form2->MaskEdit1Text(), "  .  .     09:00:00");
        // BitBtn2 checks Monday to Friday.
        QTest::mouseClick(ui->BitBtn2, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТ");
        typeName("Зарядка");
        QTest::mouseClick(ui->Button1, Qt::LeftButton);

        // Today's 09:00 has passed: Wednesday's comes next.
        const QStringList expected{Line("Зарядка", "0.375", "пн, вт, ср, чт, пт", "45343.375")};
        QCOMPARE(saved(), FileBytes(expected));
        // Recording also leaves a copy of the file with a trailing ~ that holds the same bytes.
        QCOMPARE(folder_->read(FileName + "~"), FileBytes(expected));
        QCOMPARE(ReminderList, expected);
        QCOMPARE(ui->Label5->text(), "№ 1 / 1");
        QCOMPARE(ui->StatusBar1->currentMessage(), "Время напоминания: 21.02.2024 09:00:00");
        QVERIFY(ui->Button2->isEnabled());
        QVERIFY(ui->Button3->isEnabled());
        QCOMPARE(defaultButton(), ui->Button1);
    }

    void enterRecordsAOneOffWithTheWeekdayOfItsDate()
    {
        start();
        typeDateTime("25122030183000");
        // BitBtn3 checks every weekday.
        QTest::mouseClick(ui->BitBtn3, Qt::LeftButton);
        typeName("Новый год скоро");
        QTest::keyClick(ui->Edit1, Qt::Key_Return);

        // Although every weekday was checked, a one-off keeps only ср, the weekday of 25.12.2030,
        // and the boxes follow suit. Both moments are the full date 47842.7708333333, whose
        // fraction 0.7708333333 is 18.5/24, that is 18:30.
        QCOMPARE(saved(), FileBytes({Line("Новый год скоро", "47842.7708333333", "ср", "47842.7708333333")}));
        QCOMPARE(ui->StatusBar1->currentMessage(), "Время напоминания: 25.12.2030 18:30:00");
        QCOMPARE(checkedBoxes(), "СР");
    }

    void blankFieldIsAcceptedAndNeverFiresWithoutWeekdays()
    {
        start();
        typeName(" ");
        QTest::mouseClick(ui->Button1, Qt::LeftButton);
        // A single space counts as a name. With no time and no weekdays the set time is saved
        // empty, the firing moment is 0, and the status bar stays blank.
        QCOMPARE(saved(), FileBytes({Line(" ", "", "", "0")}));
        QCOMPARE(ui->StatusBar1->currentMessage(), "");
    }

    void refusesWhatCannotBeSaved_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "25122030183000"
                                 << ""
                                 << "Имя памятки"
                                 << "Введите имя памятки";
        QTest::newRow("no such date") << "31022024100000"
                                      << "Чай"
                                      << "Дата и время"
                                      << "Дата \"31.02.2024\" записана неправильно!";
        QTest::newRow("no such time") << "01022024250000"
                                      << "Чай"
                                      << "Дата и время"
                                      << "Время \"25:00:00\" записано неправильно!";
        // When both parts are invalid, a single message names the date and the time together.
        QTest::newRow("neither") << "99999999999999"
                                 << "Чай"
                                 << "Дата и время"
                                 << "Дата и время \"99.99.9999 99:99:99\" записаны неправильно!";
        // Four digits fill only the day and month, so the message shows the year places still
        // blank.
        QTest::newRow("date half typed") << "2512"
                                         << "Чай"
                                         << "Дата и время"
                                         << "Дата \"25.12.    \" записана неправильно!";
    }

    void refusesWhatCannotBeSaved()
    {
        QFETCH(QString, digits);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QStringList before{Line("Обед", "0.5", "вт", "45342.5")};
        start(before);
        typeDateTime(digits);
        typeName(name);
        // Label2 shows the date or time error while it is typed. The row without a name has no
        // such error to show there.
        if (!name.isEmpty())
            QCOMPARE(ui->Label2->text(), message);

        // Every message box is answered OK. Record and change are both refused with the same
        // caption and text, and neither touches the file or ReminderList.
        DialogAnswerer answerer(QStringLiteral("OK"));
        QTest::mouseClick(ui->Button1, Qt::LeftButton);
        QTest::mouseClick(ui->Button2, Qt::LeftButton);
        QFETCH(QString, caption);
        QCOMPARE(answerer.captions(), QStringList({caption, caption}));
        QCOMPARE(answerer.texts(), QStringList({message, message}));
        QCOMPARE(saved(), FileBytes(before));
        QCOMPARE(ReminderList, before);
    }

    void browsesChangesAndDeletes()
    {
        start({Line("Обед", "0.5", "вт", "45342.5"), Line("Сон", "0.9375", "пн", "45348.9375"),
               Line("Звонок", "45352.4375", "пт", "45352.4375")});
        QCOMPARE(ui->Label5->text(), "№ 1 / 3");
        QCOMPARE(ui->Edit1->text(), "Обед");
        QCOMPARE(Form2->MaskEdit1Text(), "  .  .     12:00:00");
        QCOMPARE(checkedBoxes(), "ВТ");

        // BitBtn7 steps back and wraps from the first reminder to the last. BitBtn6 steps forward
        // and wraps from the last to the first, as the next checks show.
        QTest::mouseClick(ui->BitBtn7, Qt::LeftButton);
        QCOMPARE(ui->Label5->text(), "№ 3 / 3");
        // A set time holding a full date, such as 45352.4375, shows its date. One holding only a
        // fraction of a day, such as 0.5, shows the time alone.
        QCOMPARE(Form2->MaskEdit1Text(), "01.03.2024 10:30:00");
        QTest::mouseClick(ui->BitBtn6, Qt::LeftButton);
        QCOMPARE(ui->Label5->text(), "№ 1 / 3");
        // Enter presses a button that has the focus rather than the default one.
        ui->BitBtn6->setFocus();
        QTest::keyClick(ui->BitBtn6, Qt::Key_Return);
        QCOMPARE(ui->Label5->text(), "№ 2 / 3");
        QCOMPARE(ui->Edit1->text(), "Сон");
        QCOMPARE(ReminderList.size(), 3);
        // 0.9375 is 22.5/24 of a day, that is 22:30. Сон fires on Mondays, so its next moment,
        // 45348.9375, is Monday 26.02.2024.
        QCOMPARE(ui->StatusBar1->currentMessage(), "Время напоминания: 26.02.2024 22:30:00");

        // A change starts the moment afresh from the edited fields: today is Tuesday.
        QTest::mouseClick(ui->BitBtn1, Qt::LeftButton);
        // BitBtn1 checks only today's weekday, Tuesday.
        QCOMPARE(checkedBoxes(), "ВТ");
        typeName("Спать");
        QTest::mouseClick(ui->Button2, Qt::LeftButton);
        // Only the edited line changes. Its firing moment is recomputed from today, 10:00 on
        // Tuesday 20.02.2024, so 22:30 tonight, 45342.9375, comes next.
        QStringList expected{Line("Обед", "0.5", "вт", "45342.5"),
                             Line("Спать", "0.9375", "вт", "45342.9375"),
                             Line("Звонок", "45352.4375", "пт", "45352.4375")};
        QCOMPARE(saved(), FileBytes(expected));
        QCOMPARE(ui->Label5->text(), "№ 2 / 3");
        // After a change, Button2 becomes the default, which makes the next Enter a change.
        QCOMPARE(defaultButton(), ui->Button2);

        // Enter now changes again rather than appending.
        typeName("Спать пора");
        QTest::keyClick(ui->Edit1, Qt::Key_Enter);
        expected[1] = Line("Спать пора", "0.9375", "вт", "45342.9375");
        QCOMPARE(saved(), FileBytes(expected));

        {
            // Answering Нет keeps the file and the default button as they were. The answerer goes
            // out of scope before the next question.
            DialogAnswerer no(QStringLiteral("Нет"));
            QTest::mouseClick(ui->Button3, Qt::LeftButton);
            QCOMPARE(no.texts(), QStringList{"Вы действительно хотите удалить памятку \"Спать пора\"?"});
            QCOMPARE(saved(), FileBytes(expected));
            QCOMPARE(defaultButton(), ui->Button2);
        }

        // This answerer stays alive to the end and answers every later box with Да. answered()
        // counts them: three confirmations, then the notice that all are gone.
        DialogAnswerer yes(QStringLiteral("Да"));
        QTest::mouseClick(ui->Button3, Qt::LeftButton);
        expected.removeAt(1);
        QCOMPARE(saved(), FileBytes(expected));
        QCOMPARE(folder_->read(FileName + "~"), FileBytes(expected));
        // Deleting the middle line shows the one that moved into its place, and Button3 becomes
        // the default.
        QCOMPARE(ui->Label5->text(), "№ 2 / 2");
        QCOMPARE(ui->Edit1->text(), "Звонок");
        QCOMPARE(defaultButton(), ui->Button3);

        // The last one deleted: the one before it is shown.
        QTest::mouseClick(ui->Button3, Qt::LeftButton);
        QCOMPARE(saved(), FileBytes({expected.at(0)}));
        QCOMPARE(ui->Label5->text(), "№ 1 / 1");
        QCOMPARE(ui->Edit1->text(), "Обед");

        // With a single reminder, both stepping buttons stay on it.
        QTest::mouseClick(ui->BitBtn6, Qt::LeftButton);
        QCOMPARE(ui->Label5->text(), "№ 1 / 1");
        QTest::mouseClick(ui->BitBtn7, Qt::LeftButton);
        QCOMPARE(ui->Label5->text(), "№ 1 / 1");

        // Deleting the only reminder asks once more and then reports, in the fourth box, that
        // every reminder is gone. It leaves an empty file and the same state as an empty start.
        QTest::mouseClick(ui->Button3, Qt::LeftButton);
        QCOMPARE(yes.answered(), 4);
        QCOMPARE(yes.captions().value(3), "0 памяток");
        QCOMPARE(yes.texts().value(3), "Вы удалили все памятки");
        QCOMPARE(saved(), QByteArray());
        QCOMPARE(ui->Label5->text(), "< нет >");
        QCOMPARE(ui->StatusBar1->currentMessage(), "Памятки отсутствуют! Необходимо их создать...");
        QCOMPARE(ui->Edit1->text(), "");
        QVERIFY(!ui->Button2->isEnabled());
        QVERIFY(!ui->Button3->isEnabled());
        QCOMPARE(defaultButton(), ui->Button1);

        typeTime("070000");
        QTest::mouseClick(ui->BitBtn3, Qt::LeftButton);
        typeName("Подъём");
        QTest::keyClick(ui->Edit1, Qt::Key_Return);
        // 0.291666666666667 is 7/24, that is 07:00. Today's 07:00 has passed and every weekday is
        // checked, so the next firing, 45343.2916666667, is Wednesday 21.02.2024.
        QCOMPARE(saved(), FileBytes({Line("Подъём", "0.291666666666667", "пн, вт, ср, чт, пт, сб, вс",
                                          "45343.2916666667")}));
        QCOMPARE(ui->Label5->text(), "№ 1 / 1");
    }

    void closingTheQuestionDeletesNothing()
    {
        const QStringList before{Line("Обед", "0.5", "вт", "45342.5")};
        start(before);
        // With no answer given, the answerer closes the question. That deletes nothing and leaves
        // Button1 as the default.
        DialogAnswerer closer;
        QTest::mouseClick(ui->Button3, Qt::LeftButton);
        QCOMPARE(closer.answered(), 1);
        QCOMPARE(saved(), FileBytes(before));
        QCOMPARE(defaultButton(), ui->Button1);
    }

    void todayKeepsTheTypedTime()
    {
        start();
        typeTime("071500");
        // Image1 fills in today's date and keeps the typed time. Focus returns to the field, with
        // the time selected from position 11 on.
        QTest::mouseClick(ui->Image1, Qt::LeftButton);
        QCOMPARE(Form2->MaskEdit1Text(), "20.02.2024 07:15:00");
        QCOMPARE(Form2->focusWidget(), ui->MaskEdit1);
        QCOMPARE(ui->MaskEdit1->selectionStart(), 11);
        QCOMPARE(ui->MaskEdit1->selectedText(), "07:15:00");
        QCOMPARE(ui->Label2->text(), "");

        // The time places stay blank when none was typed, and typing fills them in.
        Form2->SetMaskEdit1Text(QString());
        QTest::mouseClick(ui->Image1, Qt::LeftButton);
        QCOMPARE(Form2->MaskEdit1Text(), "20.02.2024   :  :  ");
        Type(ui->MaskEdit1, "1830");
        QCOMPARE(Form2->MaskEdit1Text(), "20.02.2024 18:30:  ");
    }

    void weekdayButtons_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("checked");
        QTest::newRow("Sunday") << QDate(2024, 2, 25) << "ВС";
        QTest::newRow("Monday") << QDate(2024, 2, 26) << "ПН";
        QTest::newRow("Saturday") << QDate(2024, 3, 2) << "СБ";
    }

    void weekdayButtons()
    {
        QFETCH(QDate, today);
        // At 23:59:59, one second before the next day, BitBtn1 still checks today's weekday.
        start({}, QDateTime(today, QTime(23, 59, 59)));
        QTest::mouseClick(ui->BitBtn3, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТСБВС");
        QTest::mouseClick(ui->BitBtn1, Qt::LeftButton);
        QTEST(checkedBoxes(), "checked");
        QTest::mouseClick(ui->BitBtn2, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТ");

        typeTime("1200");
        typeName("Чай");
        // BitBtn4 clears the weekdays, the name and the mask.
        QTest::mouseClick(ui->BitBtn4, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "");
        QCOMPARE(ui->Edit1->text(), "");
        QCOMPARE(Form2->MaskEdit1Text(), "  .  .       :  :  ");
    }

    void listShowsPendingRemindersInANotepad()
    {
        // Было has firing moment 0 and is left out of the list. The others are listed by firing
        // moment, earliest first, not in file order: 45342.5 is 20.02.2024 12:00 and 45352.4375 is
        // 01.03.2024 10:30.
        start({Line("Звонок", "45352.4375", "пт", "45352.4375"), Line("Было", "45300.5", "вт", "0"),
               Line("Обед", "0.5", "вт", "45342.5")});
        QTest::mouseClick(ui->Button4, Qt::LeftButton);
        QWidget* notepad = OpenNotepad();
        QVERIFY(notepad);
        QCOMPARE(notepad->windowTitle(), "Блокнот");
        QVERIFY(!notepad->isModal());
        QCOMPARE(notepad->findChild<QPlainTextEdit*>("Memo")->toPlainText(),
                 "Расписание ближайших памяток:\n"
                 "\n"
                 "20.02.2024 12:00:00 - Обед\n"
                 "01.03.2024 10:30:00 - Звонок\n");
    }

    void looksRight()
    {
        start({Line("Зарядка", "0.375", "пн, вт, ср, чт, пт", "45343.375"),
               Line("Обед", "0.5", "вт", "45342.5")});
        const QImage look = Form2->grab().toImage();
        // The window size is checked exactly. The pictures are saved only when the environment
        // variable names a folder.
        QCOMPARE(look.size(), QSize(674, 389));
        QTest::mouseClick(ui->Button4, Qt::LeftButton);
        QVERIFY(OpenNotepad());
        // A person checks the look: VERMELO_GRAB_DIR names a folder for the pictures.
        const QString folder = qEnvironmentVariable("VERMELO_GRAB_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(look.save(folder + "/form2.png"));
            QCoreApplication::processEvents(); // the status bar places its size grip late
            QVERIFY(OpenNotepad()->grab().save(folder + "/notepad.png"));
        }
    }
};

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
