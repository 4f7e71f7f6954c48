#include "ui/ReminderPopup.h"

#include "ui_ReminderPopup.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "common/Registry.h"
#include "melodies/MelodyPlayer.h"
#include "reminders/ReminderList.h"
#include "reminders/Snooze.h"
#include "shell/RunState.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <limits>

namespace {
constexpr int DefaultPlace = 12;
constexpr int AnimationInterval = 10;
constexpr quint8 GrowingSteps = 50;
constexpr quint8 LastAnimationStep = 230;
constexpr int MelodyRowTop = 50;
constexpr int PlainRowTop = 25;
constexpr int ButtonHeight = 25;
constexpr int BottomMargin = 4;

struct ColourPair {
    QColor background;
    QColor text;
};

// The flash cycle from step 50 on, one pair every 10 steps, then 10 steps of rest.
const ColourPair FlashColours[] = {
    {Qt::red, Qt::yellow},
    {Qt::blue, Qt::white},
    {QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0x00, 0xFF)}, // lime, fuchsia
    {Qt::yellow, Qt::red},
};

const QString SnoozeCaption = QStringLiteral(": Напоминание");

int TextWidth(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

void PaintLabel(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}
} // namespace

ReminderPopup::ReminderPopup(RunState& runState, ReminderList& reminders, QWidget* parent)
    : QWidget(parent), runState_(runState), reminders_(reminders), ui(new Ui::ReminderPopup)
{
    ui->setupUi(this);
    // A reminder that fires while the user types elsewhere must not take the keys: what they
    // type goes on where it went, and a stray Enter answers nothing they have not seen.
    setAttribute(Qt::WA_ShowWithoutActivating);

    QFont reminderFont = ui->reminderText->font();
    reminderFont.setPixelSize(19);
    ui->reminderText->setFont(reminderFont);
    PaintLabel(ui->reminderText, Qt::yellow, Qt::red);
    PaintLabel(ui->melodyText, Qt::white, Qt::black);
    ui->reminderText->installEventFilter(this);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->stopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));

    animationTimer_.setInterval(AnimationInterval);
    connect(&animationTimer_, &QTimer::timeout, this, &ReminderPopup::animationStep);
    connect(ui->okButton, &QPushButton::clicked, this, &ReminderPopup::acknowledge);
    connect(ui->stopButton, &QPushButton::clicked, this, &ReminderPopup::stop);
    connect(ui->fiveMinutesButton, &QPushButton::clicked, this, &ReminderPopup::snoozeFiveMinutes);
    connect(ui->tenMinutesButton, &QPushButton::clicked, this, &ReminderPopup::snoozeTenMinutes);
    connect(ui->anyMinutesButton, &QPushButton::clicked, this, &ReminderPopup::snoozeAnyMinutes);

    placeFromStore();
}

ReminderPopup::~ReminderPopup() { delete ui; }

QPoint ReminderPopup::storedPlace()
{
    return {ProgramRegistryReadInteger(QStringLiteral("Form3Left"), DefaultPlace),
            ProgramRegistryReadInteger(QStringLiteral("Form3Top"), DefaultPlace)};
}

void ReminderPopup::placeFromStore()
{
    move(storedPlace());
    // A tool window of its own: no taskbar button, and no owner that could hide or minimise it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Памятка"));
}

void ReminderPopup::showReminder(const QString& reminderText, const QString& melodyText)
{
    if (reminderText != announcement_) {
        announcement_ = reminderText;
        ui->reminderText->setText(reminderText);
        ui->reminderText->setToolTip(reminderText);
        // What a screen reader says as the window appears.
        setAccessibleName(reminderText);
    }
    QString melodyLines = melodyText;
    melodyLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool melodyAppears = ui->melodyText->isHidden() && !melodyText.isEmpty();
    ui->melodyText->setText(melodyLines);
    ui->melodyText->setVisible(!melodyText.isEmpty());
    ui->stopButton->setVisible(!melodyText.isEmpty());
    if (!isVisible()) {
        // Every showing is a new window to the window manager, which may have moved the last one
        // while it was up: the place is the stored one.
        move(storedPlace());
        show();
    } else if (melodyAppears) {
        // A mirror may have shown the pop-up a tick before the melody was published: the button
        // row makes room for the melody line instead of covering it. A melody that ends leaves
        // the row where it is, so that no button moves away from under the mouse.
        layOut();
        if (!animationTimer_.isActive())
            setBarWidth(width());
    }
}

void ReminderPopup::layOutAndAnimate()
{
    layOut();
    setBarWidth(0);
    animationStep_ = 0;
    animationTimer_.start();
}

void ReminderPopup::layOut()
{
    // A long name must not push the window off the screen: the text is shortened to the work area
    // and shown whole in the tooltip.
    ui->reminderText->setText(announcement_);
    int clientWidth = MaxOf({300, TextWidth(ui->reminderText), TextWidth(ui->melodyText)}) + 12;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() - 2 * DefaultPlace : clientWidth;
    if (clientWidth > widest) {
        clientWidth = widest;
        const QFontMetrics metrics(ui->reminderText->font());
        ui->reminderText->setText(metrics.elidedText(announcement_, Qt::ElideMiddle, clientWidth - 12));
    }
    const int rowTop = ui->melodyText->isHidden() ? PlainRowTop : MelodyRowTop;
    for (QPushButton* button :
         {ui->okButton, ui->stopButton, ui->fiveMinutesButton, ui->tenMinutesButton, ui->anyMinutesButton})
        button->move(button->x(), rowTop);
    ui->snoozeCaption->move(ui->snoozeCaption->x(), rowTop + 6);
    ui->melodyText->resize(clientWidth, ui->melodyText->height());
    // Below the button row there is nothing to show: the window ends with it. Its size is its own,
    // so that a window manager offers neither resizing nor maximising its frame.
    setFixedSize(clientWidth, rowTop + ButtonHeight + BottomMargin);
}

void ReminderPopup::animationStep()
{
    const quint8 step = ++animationStep_;
    if (step >= GrowingSteps && step <= LastAnimationStep && step % 10 == 0) {
        const int phase = (step / 10) % 5;
        if (phase < 4)
            PaintLabel(ui->reminderText, FlashColours[phase].background, FlashColours[phase].text);
    }
    if (step == LastAnimationStep)
        animationTimer_.stop();
    setBarWidth(step < GrowingSteps ? qRound(double(width()) * step / GrowingSteps) : width());
}

bool ReminderPopup::framed() const { return !windowFlags().testFlag(Qt::FramelessWindowHint); }

void ReminderPopup::toggleFrame()
{
    const bool wasFramed = framed();
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowStaysOnTopHint;
    if (wasFramed)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    const QPoint place = pos();
    const bool wasVisible = isVisible();
    reframing_ = true;
    setWindowFlags(flags);
    move(place);
    if (wasVisible)
        show();
    reframing_ = false;
}

void ReminderPopup::storePlace()
{
    ProgramRegistryWriteInteger(QStringLiteral("Form3Left"), x());
    ProgramRegistryWriteInteger(QStringLiteral("Form3Top"), y());
}

void ReminderPopup::acknowledge() { runState_.writeSlot(5, QStringLiteral("false"), true); }

void ReminderPopup::stop()
{
    try {
        acknowledge();
        if (melody_ && melody_->HasFile() && runState_.isWorkingCopy())
            RunStep(QStringLiteral("<1> Нет данных в MediaPlayer1"), [this] { melody_->MoveToEnd(); });
    } catch (...) {
        RecordError(FailureContext(QStringLiteral("procedure TForm3.BitBtn2Click: ")));
    }
}

void ReminderPopup::snoozeFiveMinutes()
{
    const QString announcement = announcement_;
    stop();
    snoozeAnnouncedReminder(5, announcement);
}

void ReminderPopup::snoozeTenMinutes()
{
    const QString announcement = announcement_;
    stop();
    snoozeAnnouncedReminder(10, announcement);
}

void ReminderPopup::snoozeAnyMinutes()
{
    // The scheduler keeps ticking while the question is open and may show another reminder
    // meanwhile: the answer is about the one shown when the button was pressed.
    const QString announcement = announcement_;
    const QString answer =
        InputText(ProgramTitle() + SnoozeCaption,
                  QStringLiteral("Через сколько минут напомнить эту памятку?"), QStringLiteral("15"));
    if (answer.isEmpty())
        return;
    const qint64 minutes = std::clamp<qint64>(TextToInt(answer), std::numeric_limits<qint32>::min(),
                                              std::numeric_limits<qint32>::max());
    stop();
    snoozeAnnouncedReminder(static_cast<qint32>(minutes), announcement);
}

void ReminderPopup::snoozeAnnouncedReminder(qint32 minutes, const QString& announcement)
{
    const int index = SnoozeLineIndex(reminders_.lines(), reminders_.currentIndex(), announcement);
    const SnoozedReminder snoozed =
        SnoozeReminder(reminders_.lines(), reminders_.path(), index, minutes, Now());
    if (!snoozed.done) {
        // The pop-up is already dismissed: without a word the reminder would silently never
        // come back.
        ShowMessageBox(ProgramTitle() + SnoozeCaption,
                       QStringLiteral("Памятка \"%1\" не найдена в списке: отложить ее не удалось.")
                           .arg(AnnouncedReminderName(announcement).value_or(announcement)));
        return;
    }
    ShowMessageBox(
        ProgramTitle() + SnoozeCaption,
        QStringLiteral("Следующее напоминание: %1: %2").arg(snoozed.name, DateTimeText(snoozed.moment)));
}

void ReminderPopup::showEvent(QShowEvent* event)
{
    const bool newShowing = !event->spontaneous() && !reframing_;
    if (newShowing)
        layOutAndAnimate();
    QWidget::showEvent(event);
    if (newShowing)
        announce();
}

void ReminderPopup::announce()
{
    // Whoever switches to the window finds "OK" ready for Enter or Space.
    ui->okButton->setFocus(Qt::OtherFocusReason);
    // The desktop marks the window as asking for attention, and offers its way to it (a key to go
    // to such a window, its place in the window list) until the user does.
    QApplication::alert(this);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ReminderPopup::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The program's own moves (showing, re-framing) are no place of the user's; a window manager
    // moves the window only when the user drags it by its frame, since it cannot be maximised.
    if (event->spontaneous() && framed() && !reframing_ && windowState() == Qt::WindowNoState)
        storePlace();
}

void ReminderPopup::keyPressEvent(QKeyEvent* event)
{
    // "OK" is the window's default answer.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui->okButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReminderPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->reminderText && event->type() == QEvent::MouseButtonDblClick) {
        toggleFrame();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReminderPopup::setBarWidth(int width)
{
    ui->reminderText->resize(width, ui->reminderText->height());
    updateMask();
}

void ReminderPopup::updateMask()
{
    // The window's background is see-through: only the yellow bar, as far as it has grown, and
    // the part from the melody line down are drawn.
    const int barHeight = ui->reminderText->height();
    QRegion shown(0, 0, ui->reminderText->width(), barHeight);
    shown += QRect(0, barHeight, width(), height() - barHeight);
    setMask(shown);
}
