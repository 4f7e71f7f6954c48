#include "ui/MainWindow.h"

#include "ui_MainWindow.h"

#include "battery/BatteryGate.h"
#include "battery/BatteryPausePicture.h"
#include "common/ProgramIdentity.h"
#include "melodies/MelodyPlayback.h"
#include "melodies/MelodyPlayer.h"
#include "platform/Clock.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/AutostartSwitch.h"
#include "ui/BatteryWindow.h"
#include "ui/DesktopPresence.h"
#include "ui/DesktopWidget.h"
#include "ui/NamePlate.h"
#include "ui/ReminderEditor.h"
#include "ui/ReminderPopup.h"
#include "ui/WidgetPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
// A tick further ahead than two beats waits for the beats instead of a timer of its own.
constexpr int TwoBeatsMs = 2000;
} // namespace

MainWindow::MainWindow(RunState& runState, ReminderList& reminders, MelodyPlayer& melody,
                       ReminderPopup& popup, ProgramSettings& settings, BatteryGate& battery,
                       DesktopPresence& desktop, std::function<void()> closeProgram, QWidget* parent)
    : QWidget(parent), runState_(runState), reminders_(reminders), popup_(popup), settings_(settings),
      battery_(battery), desktop_(desktop), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    editor_ = std::make_unique<ReminderEditor>(*ui, reminders_);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(ui->closeProgramButton, &QPushButton::clicked, this, std::move(closeProgram));
    connect(ui->batteryButton, &QPushButton::clicked, this, &MainWindow::openBatterySaver);
    ui->batteryPausePicture->setPixmap(BatteryPausePicture(devicePixelRatioF()));
    desktop_.setMainWindow(this, [this] { widgetPinned(); });
    connect(ui->backgroundButton, &QPushButton::clicked, &desktop_, &DesktopPresence::hideMainWindow);
    connect(ui->moveWidgetButton, &QPushButton::clicked, &desktop_, &DesktopPresence::startMovingWidget);
    BindAutostartSwitch(*ui->startAtLoginBox);

    scheduler_ =
        std::make_unique<Scheduler>(runState, reminders_, static_cast<SchedulerView&>(*this), melody);
    // A reminder fires within a few milliseconds of its moment: the timer is woken for it.
    tickTimer_.setTimerType(Qt::PreciseTimer);
    tickTimer_.setInterval(1000);
    connect(&tickTimer_, &QTimer::timeout, this, &MainWindow::tick);
    refreshTimer_.setInterval(1500);
    connect(&refreshTimer_, &QTimer::timeout, this, &MainWindow::refreshFromFiles);
    // The firing's save of the list waits for the next turn of the event loop: the pop-up is on
    // the screen before a long list is written.
    armTimer_.setSingleShot(true);
    armTimer_.setInterval(0);
    connect(&armTimer_, &QTimer::timeout, this, [this] { reminders_.armIfAsked(Now()); });
    connect(&runState_, &RunState::beat, this, &MainWindow::beat);

    setWindowTitle(ProgramTitle());
    ui->authorCredit->setText(AuthorCredit());
    ui->versionLabel->setText(QStringLiteral("Версия: ") + BuildDateText());
    reminders_.setCurrentIndex(0);
    refreshFromFiles();
    editor_->showCurrentReminder();
    editor_->checkDateTimeField();
    scheduler_->setPolling(polling_);
    connect(&desktop_, &DesktopPresence::statusHintMayGo, this, &MainWindow::tickSoon);
    // The scheduler sleeps while the gate is closed: the gate's turn wakes it. Queued, so that a
    // turn found in the middle of a refresh lets the refresh end first.
    connect(&battery_, &BatteryGate::PausedChanged, this, &MainWindow::batteryPauseTurned,
            Qt::QueuedConnection);
    tickTimer_.start();
    runRefreshTimer();
}

MainWindow::~MainWindow()
{
    stopTimers();
    delete ui;
}

void MainWindow::stopTimers()
{
    stopped_ = true;
    tickTimer_.stop();
    tickOnBeat_ = false;
    refreshTimer_.stop();
    // A reminder that fired just before the end is saved re-armed, not left to fire again.
    armTimer_.stop();
    reminders_.armIfAsked(Now());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close box only hides the main window; the program lives on in the widget.
    event->ignore();
    hide();
}

void MainWindow::tick()
{
    if (ticking_ || stopped_)
        return;
    ticking_ = true;
    const int interval = scheduler_->Tick();
    ticking_ = false;
    planTick(interval);
    runRefreshTimer();
}

void MainWindow::planTick(int interval)
{
    plannedInterval_ = interval;
    tickTimer_.stop();
    tickOnBeat_ = interval > TwoBeatsMs;
    if (tickOnBeat_)
        tickDeadline_.setRemainingTime(interval);
    else if (interval != Scheduler::Paused)
        tickTimer_.start(interval);
}

void MainWindow::beat()
{
    if (stopped_ || !tickOnBeat_)
        return;
    const qint64 left = tickDeadline_.remainingTime();
    if (left > TwoBeatsMs)
        return;
    tickOnBeat_ = false;
    if (plannedInterval_ >= Scheduler::LongestSleep)
        tick();
    else
        tickTimer_.start(static_cast<int>(std::max<qint64>(left, 0)));
}

void MainWindow::refreshFromFiles()
{
    // Loading the threshold reloads the settings: what follows sees other copies' changes.
    battery_.LoadThreshold(true);
    desktop_.refresh(runState_.readSlot(5) == QStringLiteral("true"));
    reminders_.reload();
    for (const auto& step : refreshSteps_)
        step();
}

void MainWindow::widgetPinned()
{
    const QPoint place = WidgetPlace(desktop_.widget());
    SaveSoundSwitch(settings_, ui->soundOffBox->isChecked(), place.x(), place.y(), desktop_.started());
}

void MainWindow::openBatterySaver()
{
    ShowBatteryDialog(settings_, battery_);
    refreshFromFiles();
    tick();
}

bool MainWindow::BatteryAllowsWork() { return battery_.AllowsWork(false); }

void MainWindow::batteryPauseTurned(bool paused)
{
    if (stopped_)
        return;
    // The lists were not reloaded during the pause: what changed meanwhile is taken first.
    if (!paused)
        refreshFromFiles();
    tick();
}

void MainWindow::tickSoon()
{
    constexpr int Soon = 50;
    if (stopped_ || !tickPending() || (tickTimer_.isActive() && tickTimer_.remainingTime() <= Soon))
        return;
    tickOnBeat_ = false;
    tickTimer_.start(Soon);
}

void MainWindow::setPolling(bool polling)
{
    polling_ = polling;
    scheduler_->setPolling(polling);
    runRefreshTimer();
}

void MainWindow::runRefreshTimer()
{
    const bool wanted = !stopped_ && !batteryPaused_ && (polling_ || scheduler_->live());
    if (!wanted)
        refreshTimer_.stop();
    else if (!refreshTimer_.isActive())
        refreshTimer_.start();
}

void MainWindow::runStateChanged()
{
    if (!batteryPaused_ && runState_.changedOnDisk())
        tick();
}

void MainWindow::listFileChanged()
{
    if (batteryPaused_) {
        // Another copy or the user may have lowered the level: the gate decides again.
        battery_.LoadThreshold(true);
        return;
    }
    refreshFromFiles();
    // A reminder added or moved may be due sooner than the tick was going to wake.
    tick();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The clock starts at once, and then moves on every second.
    if (tickPending()) {
        tickOnBeat_ = false;
        tickTimer_.start(0);
    }
}

void MainWindow::ShowBatteryPause(bool paused)
{
    batteryPaused_ = paused;
    runRefreshTimer();
    ui->batteryPausePicture->setVisible(paused);
}

void MainWindow::ShowClock(const QString& text) { ui->clockLabel->setText(text); }

bool MainWindow::ClockShown() { return isVisible() && !isMinimized(); }

void MainWindow::HideStatusBalloon() { desktop_.hideStatusHint(); }

void MainWindow::ShowDemoNotice(const QString& text) { ui->demoNotice->setText(text); }

void MainWindow::ShowCurrentReminder() { editor_->showCurrentReminder(); }

void MainWindow::ArmReminders()
{
    reminders_.armLater();
    armTimer_.start();
}

void MainWindow::ShowPopup(const QString& reminderText, const QString& melodyText)
{
    popup_.showReminder(reminderText, melodyText);
}

void MainWindow::ClosePopup()
{
    desktop_.announcementOver();
    if (popup_.isVisible())
        popup_.close();
}

void MainWindow::ShowPlayback(const QString& file, qint64 positionMs, qint64 lengthMs,
                              const QString& positionText, const QString& lengthText)
{
    if (file.isEmpty()) {
        desktop_.widget().clearPlayback();
        return;
    }
    ui->statusBar->showMessage(QStringLiteral("Файл: ") + file);
    desktop_.widget().showPlayback({file, positionMs, lengthMs, positionText, lengthText});
}

bool MainWindow::enterAnswersPopup(QKeyEvent* event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !popup_.isVisible())
        return false;
    popup_.acknowledge();
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!enterAnswersPopup(event))
        editor_->pressDefaultButton(qobject_cast<QPushButton*>(focusWidget()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A focused button takes Enter before the window sees it.
    if (event->type() == QEvent::KeyPress && enterAnswersPopup(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
