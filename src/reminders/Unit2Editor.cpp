// The reminder editor of the main window: the date-time field, the weekday boxes, the name, and
// the buttons that save, change, delete, browse and list the reminders.
#include "reminders/Unit2.h"

#include "ui_Unit2.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/Notepad.h"
#include "common/NumbersAndDates.h"
#include "common/ScratchList.h"
#include "reminders/ReminderEditing.h"
#include "reminders/ReminderList.h"
#include "reminders/ScheduleListing.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// The field shows "_" in an unfilled place while the program's texts have a space there.
const QChar MaskBlank = QLatin1Char('_');
// The time part of "dd.mm.yyyy hh:nn:ss" starts at place 11 and takes 8 places, after the 10-place
// date and one space.
constexpr int TimePlaces = 11;
constexpr int TimeLength = 8;
} // namespace

void TForm2::SetUpEditor()
{
    // Each "0" is a required digit and "_" is shown for an unfilled place; 19 is the length of the
    // whole date-time text.
    ui->MaskEdit1->setInputMask(QStringLiteral("00.00.0000 00:00:00;_"));
    ui->MaskEdit1->setMaxLength(19);
    // Left-button releases on Image1 reach Image1Click through eventFilter, which consumes them.
    ui->Image1->installEventFilter(this);
    connect(ui->MaskEdit1, &QLineEdit::textChanged, this, &TForm2::MaskEdit1Change);
    // Each button is paired with its handler, so that one loop makes all the connections.
    const std::pair<QPushButton*, void (TForm2::*)()> buttons[] = {
        {ui->BitBtn1, &TForm2::BitBtn1Click}, {ui->BitBtn2, &TForm2::BitBtn2Click},
        {ui->BitBtn3, &TForm2::BitBtn3Click}, {ui->BitBtn4, &TForm2::BitBtn4Click},
        {ui->Button1, &TForm2::Button1Click}, {ui->Button2, &TForm2::Button2Click},
        {ui->Button3, &TForm2::Button3Click}, {ui->BitBtn6, &TForm2::BitBtn6Click},
        {ui->BitBtn7, &TForm2::BitBtn7Click}, {ui->Button4, &TForm2::Button4Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    // Save-as-new starts as the default, so Enter adds a reminder until change or delete has been
    // used.
    SetDefaultEditorButton(ui->Button1);
}

QString TForm2::MaskEdit1Text() const
{
    // displayText keeps the mask's separators and shows "_" for places nothing was typed into;
    // turning them into spaces gives the rest of the program its own spelling.
    QString text = ui->MaskEdit1->displayText();
    text.replace(MaskBlank, QLatin1Char(' '));
    return text;
}

void TForm2::SetMaskEdit1Text(const QString& text)
{
    // The text is padded or cut to exactly 19 places. Every space except place 10, the date-time
    // separator, becomes "_" so that the field treats it as unfilled. A 10-place date gets 9
    // spaces: place 10 stays, places 11–18 become "_", and the time is left empty. An empty text
    // blanks every place but 10.
    QString masked = text.leftJustified(19, QLatin1Char(' '), true);
    for (int i = 0; i < masked.size(); ++i)
        if (masked.at(i) == u' ' && i != 10)
            masked[i] = MaskBlank;
    ui->MaskEdit1->setText(masked);
}

// Box i (from 0) stands for weekday i + 1; CheckedWeekdays, Open, BitBtn1Click and BitBtn2Click
// all rely on this order.
std::array<QCheckBox*, 7> TForm2::WeekdayBoxes() const
{
    return {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
            ui->CheckBox5, ui->CheckBox6, ui->CheckBox7};
}

std::array<bool, 7> TForm2::CheckedWeekdays() const
{
    std::array<bool, 7> checked{};
    const auto boxes = WeekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        checked[i] = boxes[i]->isChecked();
    return checked;
}

QString TForm2::DNs() const { return WeekdaysOfEditor(MaskEdit1Text(), CheckedWeekdays()); }

QString TForm2::Write() const
{
    // The line is built from the name, the field's date-time turned into number text, the weekday
    // text and a fourth field of "0".
    return ReminderLine(
        {ui->Edit1->text(), DateTimeTextToNumberText(MaskEdit1Text()), DNs(), QStringLiteral("0")});
}

bool TForm2::Test()
{
    // The problem text is shown under the field; an empty problem means the date-time is
    // acceptable. MaskEdit1Change calls this on every edit, so the label follows the typing.
    const QString problem = DateTimeFieldProblem(MaskEdit1Text());
    ui->Label2->setText(problem);
    return problem.isEmpty();
}

void TForm2::Open()
{
    // The index is clamped into 0..size − 1. With an empty list, last is −1, so the index first
    // becomes 0 and then −1, which selects the empty branch below.
    const int last = static_cast<int>(ReminderList.size()) - 1;
    if (CurrentReminderIndex < 0)
        CurrentReminderIndex = 0;
    if (CurrentReminderIndex > last)
        CurrentReminderIndex = last;
    // Change and delete need a current reminder, so both are off while the list is empty.
    ui->Button2->setEnabled(!ReminderList.isEmpty());
    ui->Button3->setEnabled(!ReminderList.isEmpty());
    if (CurrentReminderIndex < 0) {
        // With nothing to show, the editor is cleared so that it is ready for a new reminder.
        BitBtn4Click();
        ui->StatusBar1->showMessage(QStringLiteral("Памятки отсутствуют! Необходимо их создать..."));
        ui->Label5->setText(QStringLiteral("< нет >"));
        return;
    }
    const Reminder reminder = ReadReminder(GetLine(ReminderList, CurrentReminderIndex));
    ui->Edit1->setText(reminder.name);
    SetMaskEdit1Text(NumberTextToDateTimeText(reminder.setTime));
    // The stored weekday text is lowered, and each box is checked when it contains the name
    // WeekdayNames gives for that box's weekday.
    const QString weekdays = reminder.weekdays.toLower();
    const auto boxes = WeekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(weekdays.contains(WeekdayNames(1, static_cast<int>(i) + 1)));
    // A fire time of zero or less shows no firing moment and clears the status bar.
    const double x = TextToReal(reminder.fireTime);
    if (x > 0)
        ui->StatusBar1->showMessage(QStringLiteral("Время напоминания: ") + DateTimeText(x));
    else
        ui->StatusBar1->clearMessage();
    // The position is shown from 1: index 2 in a list of 5 reads "№ 3 / 5".
    ui->Label5->setText(QStringLiteral("№ %1 / %2").arg(CurrentReminderIndex + 1).arg(ReminderList.size()));
}

void TForm2::Image1Click()
{
    // The typed time (places 11–18) is kept and only the date is replaced by today's. The time is
    // then selected, so the next keys overwrite it.
    const QString time = MaskEdit1Text().mid(TimePlaces, TimeLength);
    SetMaskEdit1Text(DateText() + QLatin1Char(' ') + time);
    ui->MaskEdit1->setFocus();
    ui->MaskEdit1->setSelection(TimePlaces, TimeLength);
}

void TForm2::MaskEdit1Change() { Test(); }

void TForm2::BitBtn1Click()
{
    // Only today's box stays checked: WeekdayNumber is compared with i + 1.
    const int today = WeekdayNumber();
    const auto boxes = WeekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(static_cast<int>(i) + 1 == today);
}

void TForm2::BitBtn2Click()
{
    const auto boxes = WeekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(i < 5);
}

void TForm2::BitBtn3Click()
{
    for (QCheckBox* box : WeekdayBoxes())
        box->setChecked(true);
}

void TForm2::BitBtn4Click()
{
    for (QCheckBox* box : WeekdayBoxes())
        box->setChecked(false);
    ui->Edit1->clear();
    SetMaskEdit1Text(QString());
}

// The name is checked before the date-time, and the date-time message repeats the problem text
// that Test put in Label2. Save and change both write nothing when this fails.
bool TForm2::EditorFieldsAcceptable()
{
    if (ui->Edit1->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("Имя памятки"), QStringLiteral("Введите имя памятки"));
        return false;
    }
    if (!Test()) {
        ShowMessageBox(QStringLiteral("Дата и время"), ui->Label2->text());
        return false;
    }
    return true;
}

void TForm2::SetDefaultEditorButton(QPushButton* button)
{
    // Exactly one of the three editor buttons becomes the default; a button outside them leaves
    // none as the default. Enter then repeats the last action through keyPressEvent.
    for (QPushButton* candidate : {ui->Button1, ui->Button2, ui->Button3})
        candidate->setDefault(candidate == button);
}

void TForm2::Button1Click()
{
    if (!EditorFieldsAcceptable())
        return;
    SetDefaultEditorButton(ui->Button1);
    // AddReminder returns the new line's index, which Open then shows.
    CurrentReminderIndex = AddReminder(ReminderList, Write(), ReminderFilePath, Now());
    Open();
}

void TForm2::Button2Click()
{
    if (!EditorFieldsAcceptable())
        return;
    SetDefaultEditorButton(ui->Button2);
    // The button is disabled for an empty list, so Open has already clamped CurrentReminderIndex
    // to an existing line.
    ChangeReminder(ReminderList, CurrentReminderIndex, Write(), ReminderFilePath, Now());
    Open();
}

void TForm2::Button3Click()
{
    const int index = CurrentReminderIndex;
    // The line the user is asked about is passed to DeleteReminder together with its index. Only
    // answer 1 of YesNoDialog goes on to delete.
    const QString asked = GetLine(ReminderList, index);
    const QString question =
        QStringLiteral("Вы действительно хотите удалить памятку \"%1\"?").arg(ReadReminder(asked).name);
    if (YesNoDialog(QString(), question) != 1)
        return;
    SetDefaultEditorButton(ui->Button3);
    const int removed = DeleteReminder(ReminderList, index, asked, ReminderFilePath);
    // A negative result leaves the index as it was; Open clamps it in either case.
    if (removed >= 0)
        CurrentReminderIndex = removed;
    Open();
    // After the last line is gone, Open has already cleared the editor and disabled change and
    // delete, so save becomes the default again.
    if (ReminderList.isEmpty()) {
        SetDefaultEditorButton(ui->Button1);
        ShowMessageBox(QStringLiteral("0 памяток"), QStringLiteral("Вы удалили все памятки"));
    }
}

void TForm2::BitBtn6Click()
{
    // The next index is computed from the count; Open clamps it and shows the line.
    CurrentReminderIndex = NextReminderIndex(CurrentReminderIndex, static_cast<int>(ReminderList.size()));
    Open();
}

void TForm2::BitBtn7Click()
{
    CurrentReminderIndex = PreviousReminderIndex(CurrentReminderIndex, static_cast<int>(ReminderList.size()));
    Open();
}

void TForm2::Button4Click()
{
    // ScratchList is filled with the schedule listing and shown in the notepad.
    BuildScheduleListing(ReminderList, ScratchList);
    ShowNotepad(QString(), ScratchList, false, QString());
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Keys other than Return and Enter go to the base handler.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // As in a dialog: Enter presses a focused button, and otherwise the default one.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
    }
    // With no button focused, the enabled default is clicked. If the default is change or delete
    // while the list is empty, Enter does nothing.
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
        if (button->isDefault() && button->isEnabled())
            button->click();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
