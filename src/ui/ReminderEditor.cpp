/*
 * Binds the main window's editor controls to the reminder list. Fields are read into a reminder
 * line with reminderLineFromEditor, and a list entry is written back to the fields with
 * showCurrentReminder. Every changing button first checks that the list is editable, then that the
 * fields are acceptable. It then hands the line to a list function that saves and reports success
 * through noteSave. Finally it shows the current reminder again and, after a save, asks whether it
 * can ever fire.
 */
#include "ui/ReminderEditor.h"

#include "ui_MainWindow.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/Notepad.h"
#include "common/NumbersAndDates.h"
#include "reminders/ReminderEditing.h"
#include "reminders/ReminderList.h"
#include "reminders/ScheduleListing.h"

#include <algorithm>

namespace {
// The field shows "_" in an unfilled place while the program's texts have a space there.
const QChar MaskBlank = QLatin1Char('_');
// In "dd.mm.yyyy hh:mm:ss" the date takes 10 characters and a separator sits at index 10, so the
// time starts at 11 and runs 8.
constexpr int TimePlaces = 11;
constexpr int TimeLength = 8;
} // namespace

ReminderEditor::ReminderEditor(Ui::MainWindow& controls, ReminderList& reminders, QObject* parent)
    : QObject(parent), ui(controls), reminders_(reminders)
{
    // A 19-character mask with '_' as the blank shown in unfilled places.
    ui.dateTimeEdit->setInputMask(QStringLiteral("00.00.0000 00:00:00;_"));
    ui.dateTimeEdit->setMaxLength(19);
    connect(ui.dateTimeEdit, &QLineEdit::textChanged, this, &ReminderEditor::dateTimeChanged);
    // The boxes show "ПН" to "ВС"; a screen reader says the day.
    const auto boxes = weekdayBoxes();
    // Box index i is weekday i + 1, Monday first.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setAccessibleName(WeekdayNames(3, static_cast<int>(i) + 1));
    // Each button paired with its handler, connected in the loop below.
    const std::pair<QPushButton*, void (ReminderEditor::*)()> buttons[] = {
        {ui.todayPicture, &ReminderEditor::fillInToday},
        {ui.todayOnlyButton, &ReminderEditor::checkTodayOnly},
        {ui.workdaysButton, &ReminderEditor::checkWorkdays},
        {ui.everyDayButton, &ReminderEditor::checkEveryDay},
        {ui.clearButton, &ReminderEditor::clearEditor},
        {ui.recordButton, &ReminderEditor::addReminder},
        {ui.changeButton, &ReminderEditor::changeReminder},
        {ui.deleteButton, &ReminderEditor::deleteReminder},
        {ui.nextButton, &ReminderEditor::showNextReminder},
        {ui.previousButton, &ReminderEditor::showPreviousReminder},
        {ui.scheduleButton, &ReminderEditor::showSchedule},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    // Record is the default until another button changes the list.
    setDefaultEditorButton(ui.recordButton);
}

QString ReminderEditor::dateTimeText() const
{
    QString text = ui.dateTimeEdit->displayText();
    // Blanks turn into spaces, so a field with only the date typed reads as the date followed by
    // nine spaces.
    text.replace(MaskBlank, QLatin1Char(' '));
    return text;
}

void ReminderEditor::setDateTimeText(const QString& text)
{
    // Pads with spaces or cuts to 19; an empty text gives 19 spaces.
    QString masked = text.leftJustified(19, QLatin1Char(' '), true);
    for (int i = 0; i < masked.size(); ++i)
        if (masked.at(i) == u' ' && i != 10)
            masked[i] = MaskBlank;
    ui.dateTimeEdit->setText(masked);
}

std::array<QCheckBox*, 7> ReminderEditor::weekdayBoxes() const
{
    // The order, Monday to Sunday, is what checkWorkdays and checkTodayOnly count on.
    return {ui.mondayBox, ui.tuesdayBox,  ui.wednesdayBox, ui.thursdayBox,
            ui.fridayBox, ui.saturdayBox, ui.sundayBox};
}

std::array<bool, 7> ReminderEditor::checkedWeekdays() const
{
    // Value-initialised, so every day starts unchecked.
    std::array<bool, 7> checked{};
    const auto boxes = weekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        checked[i] = boxes[i]->isChecked();
    return checked;
}

QString ReminderEditor::weekdaysText() const { return WeekdaysOfEditor(dateTimeText(), checkedWeekdays()); }

QString ReminderEditor::reminderLineFromEditor() const
{
    return ReminderLine(
        {ui.nameEdit->text(), DateTimeTextToNumberText(dateTimeText()), weekdaysText(), QStringLiteral("0")});
}

bool ReminderEditor::checkDateTimeField()
{
    const QString problem = DateTimeFieldProblem(dateTimeText());
    // An empty problem also clears the line under the field.
    ui.dateTimeProblem->setText(problem);
    return problem.isEmpty();
}

void ReminderEditor::showCurrentReminder()
{
    const int last = reminders_.size() - 1;
    // Clamps into 0..size-1. With 5 reminders, index 7 becomes 4 and -1 becomes 0. An empty list
    // gives last = -1, so the index becomes -1 and the branch below clears the editor.
    reminders_.setCurrentIndex(std::min(std::max(reminders_.currentIndex(), 0), last));
    ui.changeButton->setEnabled(!reminders_.isEmpty());
    ui.deleteButton->setEnabled(!reminders_.isEmpty());
    if (reminders_.currentIndex() < 0) {
        clearEditor();
        ui.statusBar->showMessage(QStringLiteral("Памятки отсутствуют! Необходимо их создать..."));
        ui.positionLabel->setText(QStringLiteral("< нет >"));
        return;
    }
    const Reminder reminder = ReadReminder(GetLine(reminders_.lines(), reminders_.currentIndex()));
    ui.nameEdit->setText(reminder.name);
    setDateTimeText(NumberTextToDateTimeText(reminder.setTime));
    // Lower-cased, and each box is checked when the text contains that day's name from
    // WeekdayNames(1, …).
    const QString weekdays = reminder.weekdays.toLower();
    const auto boxes = weekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(weekdays.contains(WeekdayNames(1, static_cast<int>(i) + 1)));
    const double x = TextToReal(reminder.fireTime);
    // Only a positive firing moment is shown; otherwise the status line is cleared.
    if (x > 0)
        ui.statusBar->showMessage(QStringLiteral("Время напоминания: ") + DateTimeText(x));
    else
        ui.statusBar->clearMessage();
    // Shown 1-based: index 0 of 3 reads as 1 / 3.
    ui.positionLabel->setText(
        QStringLiteral("№ %1 / %2").arg(reminders_.currentIndex() + 1).arg(reminders_.size()));
}

void ReminderEditor::readyForTyping()
{
    ui.dateTimeEdit->setFocus();
    ui.dateTimeEdit->setCursorPosition(0);
}

void ReminderEditor::fillInToday()
{
    // Keeps the typed time; its blanks come back as spaces and are masked again by
    // setDateTimeText.
    const QString time = dateTimeText().mid(TimePlaces, TimeLength);
    setDateTimeText(DateText() + QLatin1Char(' ') + time);
    ui.dateTimeEdit->setFocus();
    // Selects the time, so typing overwrites it.
    ui.dateTimeEdit->setSelection(TimePlaces, TimeLength);
}

void ReminderEditor::dateTimeChanged() { checkDateTimeField(); }

void ReminderEditor::checkTodayOnly()
{
    const int today = WeekdayNumber();
    const auto boxes = weekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(static_cast<int>(i) + 1 == today);
}

void ReminderEditor::checkWorkdays()
{
    const auto boxes = weekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(i < 5);
}

void ReminderEditor::checkEveryDay()
{
    for (QCheckBox* box : weekdayBoxes())
        box->setChecked(true);
}

void ReminderEditor::clearEditor()
{
    for (QCheckBox* box : weekdayBoxes())
        box->setChecked(false);
    ui.nameEdit->clear();
    // An empty text leaves every place blank.
    setDateTimeText(QString());
}

bool ReminderEditor::listEditable()
{
    if (reminders_.editable())
        return true;
    // Otherwise the list tells the user why, and nothing is changed.
    reminders_.refuseEditing();
    return false;
}

bool ReminderEditor::editorFieldsAcceptable()
{
    // An empty name stops before any other check.
    if (ui.nameEdit->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("Имя памятки"), QStringLiteral("Введите имя памятки"));
        return false;
    }
    const QString name = NameWithoutStraightQuotes(ui.nameEdit->text());
    // Replaced quotes do not stop the save; the user is only told.
    if (name != ui.nameEdit->text()) {
        ui.nameEdit->setText(name);
        ShowMessageBox(QStringLiteral("Имя памятки"),
                       QStringLiteral("Прямые кавычки \" в имени памятки заменены на “ и ”: в файле списка "
                                      "они отделяют имя от остальной записи."));
    }
    if (!checkDateTimeField()) {
        // Shows the problem text that checkDateTimeField has just set.
        ShowMessageBox(QStringLiteral("Дата и время"), ui.dateTimeProblem->text());
        return false;
    }
    return true;
}

void ReminderEditor::setDefaultEditorButton(QPushButton* button)
{
    // At most one of the three is left default; a button not among them clears all three.
    for (QPushButton* candidate : {ui.recordButton, ui.changeButton, ui.deleteButton})
        candidate->setDefault(candidate == button);
}

void ReminderEditor::addReminder()
{
    // Editability comes first, so a locked list shows no field messages.
    if (!listEditable() || !editorFieldsAcceptable())
        return;
    setDefaultEditorButton(ui.recordButton);
    bool saved = false;
    // One moment serves both the save and the never-fires check.
    const TDateTime now = Now();
    // The index AddReminder returns becomes the current one.
    reminders_.setCurrentIndex(
        AddReminder(reminders_.lines(), reminderLineFromEditor(), reminders_.path(), now, &saved));
    reminders_.noteSave(saved);
    showCurrentReminder();
    if (saved)
        tellWhenItNeverFires(now);
}

void ReminderEditor::changeReminder()
{
    if (!listEditable() || !editorFieldsAcceptable())
        return;
    setDefaultEditorButton(ui.changeButton);
    bool saved = false;
    const TDateTime now = Now();
    // Replaces the entry at the current index, which stays where it is.
    ChangeReminder(reminders_.lines(), reminders_.currentIndex(), reminderLineFromEditor(), reminders_.path(),
                   now, &saved);
    reminders_.noteSave(saved);
    showCurrentReminder();
    if (saved)
        tellWhenItNeverFires(now);
}

void ReminderEditor::tellWhenItNeverFires(TDateTime now)
{
    // Reads the current line after showCurrentReminder has clamped the index.
    const QString why = WhyReminderNeverFires(GetLine(reminders_.lines(), reminders_.currentIndex()), now);
    if (!why.isEmpty())
        ShowMessageBox(QStringLiteral("Памятка не сработает"), why);
}

void ReminderEditor::deleteReminder()
{
    if (!listEditable())
        return;
    const int index = reminders_.currentIndex();
    // The line is read before the question is asked, and both it and the index go to
    // DeleteReminder.
    const QString asked = GetLine(reminders_.lines(), index);
    const QString question =
        QStringLiteral("Вы действительно хотите удалить памятку \"%1\"?").arg(ReadReminder(asked).name);
    // Only the answer 1 goes on to delete.
    if (YesNoDialog(QString(), question) != 1)
        return;
    setDefaultEditorButton(ui.deleteButton);
    bool saved = false;
    const int removed = DeleteReminder(reminders_.lines(), index, asked, reminders_.path(), &saved);
    reminders_.noteSave(saved);
    // A negative result leaves the index, which showCurrentReminder clamps anyway.
    if (removed >= 0)
        reminders_.setCurrentIndex(removed);
    showCurrentReminder();
    if (reminders_.isEmpty()) {
        // With nothing left to change or delete, Record is the default again.
        setDefaultEditorButton(ui.recordButton);
        ShowMessageBox(QStringLiteral("0 памяток"), QStringLiteral("Вы удалили все памятки"));
    }
}

void ReminderEditor::showNextReminder()
{
    reminders_.setCurrentIndex(NextReminderIndex(reminders_.currentIndex(), reminders_.size()));
    showCurrentReminder();
}

void ReminderEditor::showPreviousReminder()
{
    reminders_.setCurrentIndex(PreviousReminderIndex(reminders_.currentIndex(), reminders_.size()));
    showCurrentReminder();
}

void ReminderEditor::showSchedule()
{
    QStringList listing;
    BuildScheduleListing(reminders_.lines(), listing);
    ShowNotepad(QString(), listing, false, QString());
}

void ReminderEditor::pressDefaultButton(QPushButton* focused)
{
    // As in a dialog: Enter presses a focused button, and otherwise the default one.
    if (focused) {
        // A focused button is clicked even when it is not the default.
        focused->click();
        return;
    }
    // With at most one default set, at most one button is clicked; a disabled default, such as
    // Change on an empty list, does nothing.
    for (QPushButton* button : {ui.recordButton, ui.changeButton, ui.deleteButton})
        if (button->isDefault() && button->isEnabled())
            button->click();
}
