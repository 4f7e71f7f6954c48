/*
 * Drives the main window's reminder editor the way a user does, with simulated keystrokes and
 * clicks, against a temporary folder and a manual clock, then checks the saved file, the in-memory
 * list, labels, status bar and default button. Each test calls start() first: it sets the clock,
 * writes a reminder file if one is given, builds MainWindowParts on that file, finds the editor's
 * controls by object name and shows the window. init() gives every test a fresh TestFolder, and
 * cleanup() closes any open notepad before dropping the parts, controls, clock and folder.
 * Expected file contents are built with Line() and FileBytes(), so separators, line ends and
 * encoding match the bytes the program writes.
 */
#include "DialogAnswerer.h"
#include "MainWindowParts.h"
#include "OpenNotepads.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "ui/ReminderEditor.h"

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
// The one reminder file every test reads and writes; saved() and the "~" copy checks use this name
// too.
const QString FileName = QStringLiteral("Список памяток.txt");
// Index order is Monday to Sunday and matches EditorControls::weekdays, so checkedBoxes() joins
// box texts in week order; for example "ПНВТСРЧТПТ" means Monday to Friday are ticked.
const char* const WeekdayBoxNames[] = {"mondayBox", "tuesdayBox",  "wednesdayBox", "thursdayBox",
                                       "fridayBox", "saturdayBox", "sundayBox"};

// Moments are stored with the user's decimal separator.
QString Number(QString text) { return text.replace(QLatin1Char('.'), SystemDecimalSeparator()); }

// Builds one stored reminder line from name, set time, weekdays and fire time; both numbers go
// through Number(), so test data written with "." still equals the file on a locale whose
// separator is a comma.
QString Line(const QString& name, const QString& setTime, const QString& weekdays, const QString& fireTime)
{
    return ReminderLine({name, Number(setTime), weekdays, Number(fireTime)});
}

// Every line, the last one included, ends in CRLF before ANSI encoding, which is the byte layout
// the tests expect on disk; an empty list gives an empty array.
QByteArray FileBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return platform::encodeAnsi(text);
}

// Each character is sent as a key click carrying only its text, so the field's input mask and
// cursor handling act on it exactly as on typing, unlike setText().
void Type(QWidget* field, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The editor's controls, found by their names in the main window.
struct EditorControls {
    // Each control is looked up by object name in the shown form; a missing one fails the current
    // test with that name as the message.
    explicit EditorControls(const QWidget* form)
    {
        const auto find = [form]<typename T>(T*& control, const char* name) {
            control = form->findChild<T*>(QLatin1String(name));
            QVERIFY2(control, name);
        };
        find(dateTimeEdit, "dateTimeEdit");
        find(nameEdit, "nameEdit");
        find(todayPicture, "todayPicture");
        find(dateTimeProblem, "dateTimeProblem");
        find(positionLabel, "positionLabel");
        find(statusBar, "statusBar");
        find(recordButton, "recordButton");
        find(changeButton, "changeButton");
        find(deleteButton, "deleteButton");
        find(scheduleButton, "scheduleButton");
        find(todayOnlyButton, "todayOnlyButton");
        find(workdaysButton, "workdaysButton");
        find(everyDayButton, "everyDayButton");
        find(clearButton, "clearButton");
        find(nextButton, "nextButton");
        find(previousButton, "previousButton");
        // Box i gets the i-th name, keeping weekdays[1] the Tuesday box that
        // recordingAndChangingSayWhenAReminderCannotFire unticks.
        for (int i = 0; i < 7; ++i)
            find(weekdays[i], WeekdayBoxNames[i]);
    }

    QLineEdit* dateTimeEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* todayPicture = nullptr;
    QLabel* dateTimeProblem = nullptr;
    QLabel* positionLabel = nullptr;
    QStatusBar* statusBar = nullptr;
    QPushButton* recordButton = nullptr;
    QPushButton* changeButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* scheduleButton = nullptr;
    QPushButton* todayOnlyButton = nullptr;
    QPushButton* workdaysButton = nullptr;
    QPushButton* everyDayButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* previousButton = nullptr;
    std::array<QCheckBox*, 7> weekdays{};
};

} // namespace

// The reminder editor of the main window, driven the way the user drives it.
class TestEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<platform::ManualClock> clock_;
    std::unique_ptr<EditorControls> ui;
    std::unique_ptr<MainWindowParts> parts_;

    // Tuesday, 20.02.2024 10:00:00 unless a test says otherwise.
    void start(const QStringList& reminders = {}, const QDateTime& now = {QDate(2024, 2, 20), QTime(10, 0)})
    {
        // The clock is created before the window parts, so anything the window computes from "now"
        // while it is built already sees the test's moment.
        clock_ = std::make_unique<platform::ManualClock>(now);
        // With no reminders nothing is written and the window starts from a missing file, which
        // emptyListOffersOnlyRecording relies on.
        if (!reminders.isEmpty())
            folder_->write(FileName, FileBytes(reminders));
        parts_ = std::make_unique<MainWindowParts>(folder_->file(FileName));
        // Controls are found only after the parts exist; the window is shown afterwards so focus,
        // key presses and default-button changes behave as on screen.
        ui = std::make_unique<EditorControls>(&parts_->window);
        parts_->window.show();
    }

    QByteArray saved() const { return folder_->read(FileName); }

    // The cursor starts at the day place, so the digits fill the mask left to right past its
    // separators: "25122030183000" becomes "25.12.2030 18:30:00".
    void typeDateTime(const QString& digits)
    {
        ui->dateTimeEdit->setFocus();
        ui->dateTimeEdit->setCursorPosition(0);
        Type(ui->dateTimeEdit, digits);
    }

    // The text is blanked first, then the cursor goes to 11, the first hour place after
    // "dd.mm.yyyy " (ten characters and a space), so only the time is typed and the date stays
    // blank.
    void typeTime(const QString& digits)
    {
        parts_->window.editor().setDateTimeText(QString());
        ui->dateTimeEdit->setFocus();
        ui->dateTimeEdit->setCursorPosition(11);
        Type(ui->dateTimeEdit, digits);
    }

    // The field is cleared first so the typed name replaces, rather than extends, the name of the
    // reminder on show.
    void typeName(const QString& name)
    {
        ui->nameEdit->setFocus();
        ui->nameEdit->clear();
        Type(ui->nameEdit, name);
    }

    // Only the record, change and delete buttons can be default; nullptr means none of them is.
    QPushButton* defaultButton() const
    {
        for (QPushButton* button : {ui->recordButton, ui->changeButton, ui->deleteButton})
            if (button->isDefault())
                return button;
        return nullptr;
    }

    // Box texts are concatenated in Monday-to-Sunday order with no separator; an empty string
    // means no weekday is ticked.
    QString checkedBoxes() const
    {
        QString text;
        for (const QCheckBox* box : ui->weekdays)
            if (box->isChecked())
                text += box->text();
        return text;
    }

private slots:
    // A fresh folder per test, so no test sees a file left by another.
    void init() { folder_ = std::make_unique<TestFolder>(); }

    // Notepads are closed one at a time while OpenNotepad() still finds one; then the window goes
    // before the clock and the folder it was built on.
    void cleanup()
    {
        while (QWidget* notepad = OpenNotepad())
            notepad->close();
        parts_.reset();
        ui.reset();
        clock_.reset();
        folder_.reset();
    }

    void emptyListOffersOnlyRecording()
    {
        start();
        // With no file the position label shows the "none" text and only recording makes sense, so
        // change and delete are disabled.
        QCOMPARE(ui->positionLabel->text(), "< нет >");
        QCOMPARE(ui->statusBar->currentMessage(), "Памятки отсутствуют! Необходимо их создать...");
        QVERIFY(!ui->changeButton->isEnabled());
        QVERIFY(!ui->deleteButton->isEnabled());
        QCOMPARE(defaultButton(), ui->recordButton);
        // A blank date-time field shows its mask placeholders only.
        QCOMPARE(parts_->window.editor().dateTimeText(), "  .  .       :  :  ");
        QCOMPARE(ui->dateTimeProblem->text(), "");
    }

    void recordsARepeatingReminder()
    {
        start();
        // With only a time typed the reminder repeats on its weekdays; 09:00 is stored as the set
        // time 0.375, i.e. 9/24 of a day.
        typeTime("090000");
        QCOMPARE(parts_->window.editor().dateTimeText(), "  .  .     09:00:00");
        QTest::mouseClick(ui->workdaysButton, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТ");
        typeName("Зарядка");
        // At Tuesday 10:00 today's 09:00 has passed, so the fire time 45343.375 is Wednesday
        // 21.02.2024 09:00, one day after today's 45342.
        QTest::mouseClick(ui->recordButton, Qt::LeftButton);

        // Today's 09:00 has passed: Wednesday's comes next.
        const QStringList expected{Line("Зарядка", "0.375", "пн, вт, ср, чт, пт", "45343.375")};
        QCOMPARE(saved(), FileBytes(expected));
        // The "~" file is written with the same bytes as the main file.
        QCOMPARE(folder_->read(FileName + "~"), FileBytes(expected));
        QCOMPARE(parts_->reminders.lines(), expected);
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");
        QCOMPARE(ui->statusBar->currentMessage(), "Время напоминания: 21.02.2024 09:00:00");
        QVERIFY(ui->changeButton->isEnabled());
        QVERIFY(ui->deleteButton->isEnabled());
        QCOMPARE(defaultButton(), ui->recordButton);
    }

    void enterRecordsAOneOffWithTheWeekdayOfItsDate()
    {
        start();
        // A full date makes a one-off: even after "every day" is pressed only the weekday of
        // 25.12.2030, a Wednesday, is saved and left ticked.
        typeDateTime("25122030183000");
        QTest::mouseClick(ui->everyDayButton, Qt::LeftButton);
        typeName("Новый год скоро");
        QTest::keyClick(ui->nameEdit, Qt::Key_Return);

        // With a date, set time and fire time are the same number; 18:30 gives the fraction
        // 0.7708333333 of a day.
        QCOMPARE(saved(), FileBytes({Line("Новый год скоро", "47842.7708333333", "ср", "47842.7708333333")}));
        QCOMPARE(ui->statusBar->currentMessage(), "Время напоминания: 25.12.2030 18:30:00");
        QCOMPARE(checkedBoxes(), "СР");
    }

    // The pop-up takes no focus: Enter typed in the main window while it is up answers the
    // pop-up, whichever control has the focus, and never touches the list behind it.
    void enterWhileThePopupIsUpAnswersThePopup_data()
    {
        // The focus row names the control that holds the focus when Enter is pressed.
        QTest::addColumn<QString>("focus");
        QTest::newRow("name field") << "nameEdit";
        QTest::newRow("focused delete button") << "deleteButton";
    }
    void enterWhileThePopupIsUpAnswersThePopup()
    {
        QFETCH(QString, focus);
        // "Обед" is today at 12:00, so the pop-up announcing it is plausible at 10:00.
        start({Line("Обед", "0.5", "вт", "45342.5")});
        // Slot 4 holds the announcement text and slot 5 "true" marks the pop-up as up, as in the
        // run state a firing reminder leaves.
        parts_->runState.writeSlot(4, "Обед: 20.02.2024 12:00:00", false);
        parts_->runState.writeSlot(5, "true", true);
        parts_->popup.showReminder("Обед: 20.02.2024 12:00:00", QString());
        const QByteArray before = saved();
        // A new name is typed so that Enter reaching the editor would change or append a line and
        // alter the file.
        typeName("Ужин");
        auto* target = parts_->window.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // Constructed without an answer; answered() staying 0 proves no dialog was raised by the
        // Enter.
        DialogAnswerer answerer;
        QTest::keyClick(target, Qt::Key_Return);
        // Slot 5 read back as "false" from the run-state file shows the pop-up took the Enter.
        QCOMPARE(ReadFileLine(folder_->file("Конфигурация.tmp"), 5), QString("false"));
        QCOMPARE(saved(), before);
        QCOMPARE(answerer.answered(), 0);
    }

    void blankFieldIsAcceptedAndNeverFiresWithoutWeekdays()
    {
        start();
        // A name of one space is not empty, so it is accepted; only an empty name is refused.
        typeName(" ");
        DialogAnswerer answerer(QStringLiteral("OK"));
        QTest::mouseClick(ui->recordButton, Qt::LeftButton);
        // With a blank date-time the set time is stored empty and the fire time as 0, meaning it
        // will not fire.
        QCOMPARE(saved(), FileBytes({Line(" ", "", "", "0")}));
        QCOMPARE(ui->statusBar->currentMessage(), "");
        // The warning comes as one dialog naming the missing weekdays; the status bar stays empty
        // as there is no time to show.
        QCOMPARE(answerer.captions(), QStringList{"Памятка не сработает"});
        QVERIFY(answerer.texts().value(0).contains("не выбран ни один день недели"));
    }

    // The user learns at once that a reminder waits for a change; it is kept as typed.
    void recordingAndChangingSayWhenAReminderCannotFire()
    {
        start();
        // A date already past: the reminder is still recorded, with the date's weekday "ср" and
        // fire time 0.
        typeDateTime("01012020100000");
        typeName("Старый год");
        DialogAnswerer answerer(QStringLiteral("OK"));
        QTest::mouseClick(ui->recordButton, Qt::LeftButton);
        const QStringList expected{Line("Старый год", "43831.4166666667", "ср", "0")};
        QCOMPARE(saved(), FileBytes(expected));
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.texts().value(0),
                 "Памятка \"Старый год\" не сработает: ее время 01.01.2020 10:00:00 уже прошло. Она "
                 "сохранена; чтобы она сработала, укажите дату и время в будущем и нажмите \"Изменить\".");

        // Put right with "Изменить": nothing more is said.
        typeDateTime("01012030100000");
        // A future date put in with change recomputes the fire time and raises no further dialog,
        // so the count stays at 1.
        QTest::mouseClick(ui->changeButton, Qt::LeftButton);
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(ui->statusBar->currentMessage(), "Время напоминания: 01.01.2030 10:00:00");

        // A time of day with its last weekday unticked.
        typeTime("090000");
        // typeTime blanks the text but leaves the boxes: Tuesday stays ticked from 01.01.2030.
        QCOMPARE(checkedBoxes(), "ВТ");
        // weekdays[1] is the Tuesday box; unticking it leaves a repeating reminder with no day at
        // all.
        QTest::mouseClick(ui->weekdays[1], Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "");
        QTest::mouseClick(ui->changeButton, Qt::LeftButton);
        QCOMPARE(answerer.answered(), 2);
        QVERIFY(answerer.texts().value(1).contains("не выбран ни один день недели"));
        // Kept as typed: set time 0.375 for 09:00, no weekdays and fire time 0.
        QCOMPARE(parts_->reminders.lines(), QStringList{Line("Старый год", "0.375", "", "0")});
    }

    void refusesWhatCannotBeSaved_data()
    {
        // Each row gives typed digits, name, and the caption and text both refusal dialogs must
        // show.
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
        QTest::newRow("neither") << "99999999999999"
                                 << "Чай"
                                 << "Дата и время"
                                 << "Дата и время \"99.99.9999 99:99:99\" записаны неправильно!";
        // Only day and month are typed, so the message quotes the date with its year places blank.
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
        // One existing reminder, so the change button is enabled and its refusal can be checked
        // too.
        const QStringList before{Line("Обед", "0.5", "вт", "45342.5")};
        start(before);
        typeDateTime(digits);
        typeName(name);
        // The problem label reports only date-time faults, so it is compared only in rows that
        // have a name and thus a date-time message.
        if (!name.isEmpty())
            QCOMPARE(ui->dateTimeProblem->text(), message);

        DialogAnswerer answerer(QStringLiteral("OK"));
        // Both record and change are pressed; each must refuse with the same dialog and write
        // nothing.
        QTest::mouseClick(ui->recordButton, Qt::LeftButton);
        QTest::mouseClick(ui->changeButton, Qt::LeftButton);
        QFETCH(QString, caption);
        QCOMPARE(answerer.captions(), QStringList({caption, caption}));
        QCOMPARE(answerer.texts(), QStringList({message, message}));
        QCOMPARE(saved(), FileBytes(before));
        QCOMPARE(parts_->reminders.lines(), before);
    }

    void browsesChangesAndDeletes()
    {
        // Two repeating reminders and one dated one, so the field shows either a time only or a
        // full date.
        start({Line("Обед", "0.5", "вт", "45342.5"), Line("Сон", "0.9375", "пн", "45348.9375"),
               Line("Звонок", "45352.4375", "пт", "45352.4375")});
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 3");
        QCOMPARE(ui->nameEdit->text(), "Обед");
        QCOMPARE(parts_->window.editor().dateTimeText(), "  .  .     12:00:00");
        QCOMPARE(checkedBoxes(), "ВТ");

        // Previous from the first reminder wraps round to the last, and next from the last back to
        // the first.
        QTest::mouseClick(ui->previousButton, Qt::LeftButton);
        QCOMPARE(ui->positionLabel->text(), "№ 3 / 3");
        QCOMPARE(parts_->window.editor().dateTimeText(), "01.03.2024 10:30:00");
        QTest::mouseClick(ui->nextButton, Qt::LeftButton);
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 3");
        // Enter presses a button that has the focus rather than the default one.
        ui->nextButton->setFocus();
        // Enter on the focused next button moves on instead of triggering the default record
        // button.
        QTest::keyClick(ui->nextButton, Qt::Key_Return);
        QCOMPARE(ui->positionLabel->text(), "№ 2 / 3");
        QCOMPARE(ui->nameEdit->text(), "Сон");
        QCOMPARE(parts_->reminders.size(), 3);
        // The status bar shows the fire time of the reminder on show: 45348.9375 is 26.02.2024
        // 22:30.
        QCOMPARE(ui->statusBar->currentMessage(), "Время напоминания: 26.02.2024 22:30:00");

        // A change starts the moment afresh from the edited fields: today is Tuesday.
        QTest::mouseClick(ui->todayOnlyButton, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ВТ");
        typeName("Спать");
        // Change recomputes from the edited fields: today's 22:30 is still ahead at 10:00, so the
        // fire time becomes 45342.9375.
        QTest::mouseClick(ui->changeButton, Qt::LeftButton);
        QStringList expected{Line("Обед", "0.5", "вт", "45342.5"),
                             Line("Спать", "0.9375", "вт", "45342.9375"),
                             Line("Звонок", "45352.4375", "пт", "45352.4375")};
        QCOMPARE(saved(), FileBytes(expected));
        QCOMPARE(ui->positionLabel->text(), "№ 2 / 3");
        // After a change the change button becomes default, so Enter in a field changes again.
        QCOMPARE(defaultButton(), ui->changeButton);

        // Enter now changes again rather than appending.
        typeName("Спать пора");
        QTest::keyClick(ui->nameEdit, Qt::Key_Enter);
        expected[1] = Line("Спать пора", "0.9375", "вт", "45342.9375");
        QCOMPARE(saved(), FileBytes(expected));

        {
            // Answering "Нет" keeps the file and the default button as they were.
            DialogAnswerer no(QStringLiteral("Нет"));
            QTest::mouseClick(ui->deleteButton, Qt::LeftButton);
            QCOMPARE(no.texts(), QStringList{"Вы действительно хотите удалить памятку \"Спать пора\"?"});
            QCOMPARE(saved(), FileBytes(expected));
            QCOMPARE(defaultButton(), ui->changeButton);
        }

        // This answerer lives for the rest of the test and collects all four remaining dialogs:
        // three delete questions and the final all-deleted notice.
        DialogAnswerer yes(QStringLiteral("Да"));
        QTest::mouseClick(ui->deleteButton, Qt::LeftButton);
        expected.removeAt(1);
        QCOMPARE(saved(), FileBytes(expected));
        QCOMPARE(folder_->read(FileName + "~"), FileBytes(expected));
        // Deleting the middle of three shows the reminder that moved into its place; delete then
        // becomes the default.
        QCOMPARE(ui->positionLabel->text(), "№ 2 / 2");
        QCOMPARE(ui->nameEdit->text(), "Звонок");
        QCOMPARE(defaultButton(), ui->deleteButton);

        // The last one deleted: the one before it is shown.
        QTest::mouseClick(ui->deleteButton, Qt::LeftButton);
        QCOMPARE(saved(), FileBytes({expected.at(0)}));
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");
        QCOMPARE(ui->nameEdit->text(), "Обед");

        // With a single reminder, next and previous both stay on it.
        QTest::mouseClick(ui->nextButton, Qt::LeftButton);
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");
        QTest::mouseClick(ui->previousButton, Qt::LeftButton);
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");

        QTest::mouseClick(ui->deleteButton, Qt::LeftButton);
        QCOMPARE(yes.answered(), 4);
        QCOMPARE(yes.captions().value(3), "0 памяток");
        QCOMPARE(yes.texts().value(3), "Вы удалили все памятки");
        // The last deletion leaves an empty file, and the editor returns to its empty state.
        QCOMPARE(saved(), QByteArray());
        QCOMPARE(ui->positionLabel->text(), "< нет >");
        QCOMPARE(ui->statusBar->currentMessage(), "Памятки отсутствуют! Необходимо их создать...");
        QCOMPARE(ui->nameEdit->text(), "");
        QVERIFY(!ui->changeButton->isEnabled());
        QVERIFY(!ui->deleteButton->isEnabled());
        QCOMPARE(defaultButton(), ui->recordButton);

        // Recording works again after the list was emptied: every day at 07:00 is stored as 7/24 =
        // 0.291666666666667 and fires tomorrow, since today's 07:00 has passed.
        typeTime("070000");
        QTest::mouseClick(ui->everyDayButton, Qt::LeftButton);
        typeName("Подъём");
        QTest::keyClick(ui->nameEdit, Qt::Key_Return);
        QCOMPARE(saved(), FileBytes({Line("Подъём", "0.291666666666667", "пн, вт, ср, чт, пт, сб, вс",
                                          "45343.2916666667")}));
        QCOMPARE(ui->positionLabel->text(), "№ 1 / 1");
    }

    void closingTheQuestionDeletesNothing()
    {
        // Without an answer the answerer closes the question, which must count as a refusal.
        const QStringList before{Line("Обед", "0.5", "вт", "45342.5")};
        start(before);
        DialogAnswerer closer;
        QTest::mouseClick(ui->deleteButton, Qt::LeftButton);
        QCOMPARE(closer.answered(), 1);
        QCOMPARE(saved(), FileBytes(before));
        // Nothing changed, so the record button stays default.
        QCOMPARE(defaultButton(), ui->recordButton);
    }

    void todayKeepsTheTypedTime_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("click") << "click";
        // The picture is a button that the keyboard reaches: Space and Enter press it too.
        QTest::newRow("Space") << "Space";
        QTest::newRow("Enter") << "Enter";
    }

    // Clicks the picture for "click"; otherwise focuses it and presses Space or Return on it.
    void pressToday(const QString& how)
    {
        if (how == "click") {
            QTest::mouseClick(ui->todayPicture, Qt::LeftButton);
            return;
        }
        ui->todayPicture->setFocus();
        QTest::keyClick(ui->todayPicture, how == "Space" ? Qt::Key_Space : Qt::Key_Return);
    }

    void todayKeepsTheTypedTime()
    {
        QFETCH(QString, press);
        start();
        typeTime("071500");
        pressToday(press);
        // The date comes from the clock and the typed time is kept; focus returns to the field
        // with the time, from position 11, selected.
        QCOMPARE(parts_->window.editor().dateTimeText(), "20.02.2024 07:15:00");
        QCOMPARE(parts_->window.focusWidget(), ui->dateTimeEdit);
        QCOMPARE(ui->dateTimeEdit->selectionStart(), 11);
        QCOMPARE(ui->dateTimeEdit->selectedText(), "07:15:00");
        QCOMPARE(ui->dateTimeProblem->text(), "");

        // The time places stay blank when none was typed, and typing fills them in.
        parts_->window.editor().setDateTimeText(QString());
        pressToday(press);
        QCOMPARE(parts_->window.editor().dateTimeText(), "20.02.2024   :  :  ");
        // Typing goes into the time places, so "1830" fills hours and minutes and leaves the
        // seconds blank.
        Type(ui->dateTimeEdit, "1830");
        QCOMPARE(parts_->window.editor().dateTimeText(), "20.02.2024 18:30:  ");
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
        // The clock is set one second before midnight on the row's day, so today-only must still
        // pick that day.
        start({}, QDateTime(today, QTime(23, 59, 59)));
        QTest::mouseClick(ui->everyDayButton, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТСБВС");
        QTest::mouseClick(ui->todayOnlyButton, Qt::LeftButton);
        QTEST(checkedBoxes(), "checked");
        QTest::mouseClick(ui->workdaysButton, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "ПНВТСРЧТПТ");

        typeTime("1200");
        typeName("Чай");
        // Clear empties the boxes, the name and the date-time field together.
        QTest::mouseClick(ui->clearButton, Qt::LeftButton);
        QCOMPARE(checkedBoxes(), "");
        QCOMPARE(ui->nameEdit->text(), "");
        QCOMPARE(parts_->window.editor().dateTimeText(), "  .  .       :  :  ");
    }

    void listShowsPendingRemindersInANotepad()
    {
        // "Было" has fire time 0 and is left out; the rest are listed by fire time, so "Обед" on
        // 20.02 precedes "Звонок" on 01.03 though the file has them the other way round.
        start({Line("Звонок", "45352.4375", "пт", "45352.4375"), Line("Было", "45300.5", "вт", "0"),
               Line("Обед", "0.5", "вт", "45342.5")});
        QTest::mouseClick(ui->scheduleButton, Qt::LeftButton);
        QWidget* notepad = OpenNotepad();
        QVERIFY(notepad);
        QCOMPARE(notepad->windowTitle(), "Блокнот");
        // The notepad is not modal, so the main window stays usable while it is open.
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
        const QImage look = parts_->window.grab().toImage();
        // The window has a fixed size that any layout change must keep.
        QCOMPARE(look.size(), QSize(674, 389));
        QTest::mouseClick(ui->scheduleButton, Qt::LeftButton);
        QVERIFY(OpenNotepad());
        // A person checks the look: VERMELO_GRAB_DIR names a folder for the pictures.
        const QString folder = qEnvironmentVariable("VERMELO_GRAB_DIR");
        // Pictures are saved only when the variable is set, so the test never writes outside its
        // folder otherwise.
        if (!folder.isEmpty()) {
            QVERIFY(look.save(folder + "/form2.png"));
            QCoreApplication::processEvents(); // the status bar places its size grip late
            QVERIFY(OpenNotepad()->grab().save(folder + "/notepad.png"));
        }
    }
};

// Creates the application and runs every private slot of TestEditor, each between init() and
// cleanup().
QTEST_MAIN(TestEditor)
#include "tst_reminder_editor.moc"
