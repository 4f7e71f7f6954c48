/*
 * Wires the main window to the scheduler, with the window serving as the scheduler's view. Timer1
 * runs the tick and takes the interval the tick returns as its next delay. Timer2 reloads the
 * reminder list file every 1.5 s. Most view calls map straight onto a label, the status bar or the
 * pop-up form Form3.
 */
#include "reminders/Unit2.h"

#include "ui_Unit2.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "desktop/Unit1.h"
#include "reminders/ReminderList.h"
#include "melodies/SilentPlayer.h"
#include "reminders/Unit3.h"
#include "shell/RunState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

TForm2* Form2 = nullptr;

// Until melodies are played the player stays empty: reminders fire silently.
TForm2::TForm2(QWidget* parent)
    : QWidget(parent), ui(new Ui::TForm2), melody_(std::make_unique<SilentPlayer>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetUpEditor();

    // The run-state object must exist before the window is built, because the scheduler keeps a
    // reference to it.
    Q_ASSERT(Konfiguratsiya);
    scheduler_ = std::make_unique<Scheduler>(*Konfiguratsiya, static_cast<SchedulerView&>(*this), *melody_);
    // 1000 ms is only the first interval; every tick replaces it with what Tick returns.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer2.setInterval(1500);
    connect(&Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);

    // FormCreate runs before the timers start, so the list is read and a reminder is shown before
    // any tick.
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
    // Loads the list at once instead of waiting 1.5 s for Timer2, so Open has lines to show.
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
    QCoreApplication::exit(0);
    TForm1::FormCloseQuery();
}

void TForm2::Sort() { ArmAndSaveReminders(ReminderList, ReminderFilePath, Now()); }

void TForm2::Timer1Timer()
{
    // On the way out the run-state object goes first, while a tick may still be due in the same
    // turn of the event loop.
    if (!Konfiguratsiya)
        return;
    // Tick returns Paused only when the battery gate is closed, and BatteryAllowsWork here always
    // allows work.
    Timer1.setInterval(scheduler_->Tick());
}

void TForm2::Timer2Timer() { LoadList(ReminderList, ReminderFilePath); }

bool TForm2::BatteryAllowsWork() { return true; }

void TForm2::ShowBatteryPause(bool paused)
{
    // Reloads stop while paused. Timer2 is started again only when it is not running, since start
    // would restart its countdown.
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

// Arms and saves at once, not at a later turn of the event loop.
void TForm2::ArmReminders() { Sort(); }

void TForm2::ShowPopup(const QString& reminderText, const QString& melodyText)
{
    Form3->ShowReminder(reminderText, melodyText);
}

void TForm2::ClosePopup()
{
    if (Form3->isVisible())
        Form3->close();
}

void TForm2::ShowPlayback(const QString& file, qint64, qint64, const QString&, const QString&)
{
    ui->StatusBar1->showMessage(QStringLiteral("Файл: ") + file);
}
