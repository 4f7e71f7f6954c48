#include "reminders/Unit2.h"

#include "ui_Unit2.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "desktop/Unit1.h"
#include "reminders/ReminderList.h"
#include "reminders/Unit3.h"
#include "shell/Konfiguratsiya.h"

#include <QCloseEvent>
#include <QCoreApplication>

TForm2* Form2 = nullptr;

namespace {
// Until melodies arrive the player stays empty: reminders fire silently.
class SilentPlayer : public MelodyPlayer {
public:
    void StartMelody() override {}
    bool HasFile() const override { return false; }
    void SuperviseMelody() override {}
    void ClearFile() override {}
};

const QChar MaskBlank = QLatin1Char('_');
} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent), ui(new Ui::TForm2), melody_(std::make_unique<SilentPlayer>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(size());
    ui->MaskEdit1->setInputMask(QStringLiteral("00.00.0000 00:00:00;_"));
    ui->MaskEdit1->setMaxLength(19);

    Q_ASSERT(Konfiguratsiya);
    scheduler_ = std::make_unique<Scheduler>(*Konfiguratsiya, static_cast<SchedulerView&>(*this), *melody_);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer2.setInterval(1500);
    connect(&Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    connect(ui->MaskEdit1, &QLineEdit::textChanged, this, [this] { Test(); });

    FormCreate();
    Timer1.start();
    Timer2.start();
}

TForm2::~TForm2() { delete ui; }

void TForm2::FormCreate()
{
    setWindowTitle(ProgramTitle());
    ui->Label6->setText(AuthorCredit());
    ui->Label10->setText(QStringLiteral("Версия: ") + BuildDateText());
    CurrentReminderIndex = 0;
    Timer2Timer();
    Open();
    Test();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The close box only hides the main window; the program lives on in the widget.
    event->ignore();
    hide();
}

void TForm2::BitBtn5Click()
{
    QCoreApplication::quit();
    TForm1::FormCloseQuery();
}

QString TForm2::MaskEdit1Text() const
{
    QString text = ui->MaskEdit1->displayText();
    text.replace(MaskBlank, QLatin1Char(' '));
    return text;
}

void TForm2::SetMaskEdit1Text(const QString& text)
{
    QString masked = text.leftJustified(19, QLatin1Char(' '), true);
    for (int i = 0; i < masked.size(); ++i)
        if (masked.at(i) == u' ' && i != 10)
            masked[i] = MaskBlank;
    ui->MaskEdit1->setText(masked);
}

std::array<bool, 7> TForm2::CheckedWeekdays() const
{
    return {ui->CheckBox1->isChecked(), ui->CheckBox2->isChecked(), ui->CheckBox3->isChecked(),
            ui->CheckBox4->isChecked(), ui->CheckBox5->isChecked(), ui->CheckBox6->isChecked(),
            ui->CheckBox7->isChecked()};
}

QString TForm2::DNs() const { return WeekdaysOfEditor(MaskEdit1Text(), CheckedWeekdays()); }

QString TForm2::Write() const
{
    return ReminderLine({ui->Edit1->text(), DateTimeTextToNumberText(MaskEdit1Text()), DNs(), QStringLiteral("0")});
}

bool TForm2::Test()
{
    const QString problem = DateTimeFieldProblem(MaskEdit1Text());
    ui->Label2->setText(problem);
    return problem.isEmpty();
}

void TForm2::Sort()
{
    ::ArmReminders(ReminderList, Now());
    SaveListWithCopy(ReminderList, ReminderFilePath);
}

void TForm2::BitBtn4Click()
{
    for (QCheckBox* box : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5, ui->CheckBox6,
                           ui->CheckBox7})
        box->setChecked(false);
    ui->Edit1->clear();
    SetMaskEdit1Text(QString());
}

void TForm2::Open()
{
    const int last = static_cast<int>(ReminderList.size()) - 1;
    if (CurrentReminderIndex < 0)
        CurrentReminderIndex = 0;
    if (CurrentReminderIndex > last)
        CurrentReminderIndex = last;
    ui->Button2->setEnabled(!ReminderList.isEmpty());
    ui->Button3->setEnabled(!ReminderList.isEmpty());
    if (CurrentReminderIndex < 0) {
        BitBtn4Click();
        ui->StatusBar1->showMessage(QStringLiteral("Памятки отсутствуют! Необходимо их создать..."));
        ui->Label5->setText(QStringLiteral("< нет >"));
        return;
    }
    const Reminder reminder = ReadReminder(GetLine(ReminderList, CurrentReminderIndex));
    ui->Edit1->setText(reminder.name);
    SetMaskEdit1Text(NumberTextToDateTimeText(reminder.setTime));
    const QString weekdays = reminder.weekdays.toLower();
    const QList<QCheckBox*> boxes = {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
                                     ui->CheckBox5, ui->CheckBox6, ui->CheckBox7};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(weekdays.contains(WeekdayNames(1, i + 1)));
    const double x = TextToReal(reminder.fireTime);
    if (x > 0)
        ui->StatusBar1->showMessage(QStringLiteral("Время напоминания: ") + DateTimeText(x));
    else
        ui->StatusBar1->clearMessage();
    ui->Label5->setText(QStringLiteral("№ %1 / %2").arg(CurrentReminderIndex + 1).arg(ReminderList.size()));
}

void TForm2::Timer1Timer() { Timer1.setInterval(scheduler_->Tick()); }

void TForm2::Timer2Timer() { LoadList(ReminderList, ReminderFilePath); }

bool TForm2::BatteryAllowsWork() { return true; }

void TForm2::ShowBatteryPause(bool paused)
{
    if (paused)
        Timer2.stop();
    else if (!Timer2.isActive())
        Timer2.start();
    ui->Image2->setVisible(paused);
}

void TForm2::ShowClock(const QString& text) { ui->Label8->setText(text); }

void TForm2::HideStatusBalloon() {}

void TForm2::ShowDemoNotice(const QString& text) { ui->Label9->setText(text); }

void TForm2::ShowCurrentReminder() { Open(); }

void TForm2::ArmReminders() { Sort(); }

void TForm2::ShowPopup(const QString& reminderText, const QString& melodyText) { Form3->ShowReminder(reminderText, melodyText); }

void TForm2::ClosePopup()
{
    if (Form3->isVisible())
        Form3->close();
}

void TForm2::ShowPlayback(const QString& file, qint64, qint64, const QString&, const QString&)
{
    ui->StatusBar1->showMessage(QStringLiteral("Файл: ") + file);
}
