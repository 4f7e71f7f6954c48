/*
 * Shows a reminder and an optional melody text in a frameless, always-on-top tool window, with a
 * coloured bar that grows and then flashes, and buttons to acknowledge, stop or snooze. A
 * non-spontaneous show runs FormShow, which sizes the window to its texts, places the button row
 * and restarts Timer1. Each 10 ms tick advances animationStep_, recolours the bar at fixed steps
 * and reshapes the window mask to the grown part of the bar. Acknowledging writes "false" to slot
 * 5 of Konfiguratsiya; stopping does that and moves the melody to its end; snoozing stops first
 * and then gives the announced reminder a new moment. Moves and resizes store the window's place
 * once Started is set.
 */
#include "reminders/Unit3.h"

#include "ui_Unit3.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "common/Registry.h"
#include "melodies/MelodyPlayer.h"
#include "reminders/ReminderList.h"
#include "reminders/Snooze.h"
#include "shell/RunState.h"
#include "shell/StartUp.h"

#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <limits>

TForm3* Form3 = nullptr;

namespace {
// The place used when no position has been stored yet.
constexpr int DefaultPlace = 12;
constexpr int AnimationInterval = 10;
constexpr quint8 GrowingSteps = 50;
constexpr quint8 LastAnimationStep = 230;
// The top of the button row: under the melody line when it is shown, otherwise right under the
// bar.
constexpr int MelodyRowTop = 50;
constexpr int PlainRowTop = 25;
// The window's height is the row top + 25 + 4: 79 pixels with a melody line and 54 without.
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

// Labels may hold several lines, so the widest line in pixels is used.
int TextWidth(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Background filling is switched on, or the palette's Window colour would not be painted behind
// the text.
void PaintLabel(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}
} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent), ui(new Ui::TForm3)
{
    ui->setupUi(this);

    QFont reminderFont = ui->Label1->font();
    reminderFont.setPixelSize(19);
    ui->Label1->setFont(reminderFont);
    PaintLabel(ui->Label1, Qt::yellow, Qt::red);
    PaintLabel(ui->Label2, Qt::white, Qt::black);
    // Double clicks on the bar reach Label1DblClick through eventFilter.
    ui->Label1->installEventFilter(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_MediaStop));

    Timer1.setInterval(AnimationInterval);
    connect(&Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm3::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TForm3::BitBtn5Click);

    // The place and the window flags are set here, before the window is first shown.
    FormCreate();
}

TForm3::~TForm3() { delete ui; }

void TForm3::FormCreate()
{
    // The stored place is read, with 12, 12 when it is missing.
    move(ProgramRegistryReadInteger(QStringLiteral("Form3Left"), DefaultPlace),
         ProgramRegistryReadInteger(QStringLiteral("Form3Top"), DefaultPlace));
    // A tool window of its own: no taskbar button, and no owner that could hide or minimise it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Памятка"));
}

void TForm3::ShowReminder(const QString& reminderText, const QString& melodyText)
{
    ui->Label1->setText(reminderText);
    QString melodyLines = melodyText;
    // "\r\n" is replaced before a lone "\r", or one line break would become two.
    melodyLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui->Label2->setText(melodyLines);
    // Visibility depends on the text as it was given; a text that is only line breaks still shows
    // the line.
    ui->Label2->setVisible(!melodyText.isEmpty());
    ui->BitBtn2->setVisible(!melodyText.isEmpty());
    // A call while the window is visible only refreshes the texts, so the animation is not
    // restarted.
    if (!isVisible())
        show();
}

void TForm3::FormShow()
{
    // The window's width is MaxOf of 300 and the two text widths, plus 12.
    const int clientWidth = MaxOf({300, TextWidth(ui->Label1), TextWidth(ui->Label2)}) + 12;
    const int rowTop = ui->Label2->isHidden() ? PlainRowTop : MelodyRowTop;
    for (QPushButton* button : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5})
        button->move(button->x(), rowTop);
    ui->Label3->move(ui->Label3->x(), rowTop + 6);
    ui->Label2->resize(clientWidth, ui->Label2->height());
    // Below the button row there is nothing to show: the window ends with it.
    resize(clientWidth, rowTop + ButtonHeight + BottomMargin);

    // The bar starts at zero width, and the step is reset before the timer starts again.
    setLabel1Width(0);
    animationStep_ = 0;
    Timer1.start();
}

void TForm3::Timer1Timer()
{
    // The step is counted in 8 bits; the timer stops at 230, so it never wraps past 255.
    const quint8 step = ++animationStep_;
    if (step >= GrowingSteps && step <= LastAnimationStep && step % 10 == 0) {
        // On multiples of 10 from step 50, phase is (step / 10) % 5. Step 50 gives 0 (red), 60
        // gives 1 (blue), 70 gives 2 (lime), 80 gives 3 (yellow) and 90 gives 4, which is the
        // rest. The cycle starts again at 100, 150 and 200, and step 230 gives 3, yellow with red
        // letters.
        const int phase = (step / 10) % 5;
        if (phase < 4)
            PaintLabel(ui->Label1, FlashColours[phase].background, FlashColours[phase].text);
    }
    if (step == LastAnimationStep)
        Timer1.stop();
    // While growing, the bar's width is width × step / 50, rounded. For a 362-pixel window at step
    // 25 it is 181; from step 50 on it is the full width.
    setLabel1Width(step < GrowingSteps ? qRound(double(width()) * step / GrowingSteps) : width());
}

void TForm3::Label1DblClick()
{
    // framed is true when the window now has a frame; the new flags then remove it, and otherwise
    // add a title bar with a close button.
    const bool framed = !windowFlags().testFlag(Qt::FramelessWindowHint);
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowStaysOnTopHint;
    if (framed)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    // Changing the flags of a visible widget hides it in Qt, so the place and visibility are saved
    // and restored. reframing_ keeps showEvent from running FormShow again.
    const QPoint place = pos();
    const bool wasVisible = isVisible();
    reframing_ = true;
    setWindowFlags(flags);
    move(place);
    if (wasVisible)
        show();
    reframing_ = false;
}

void TForm3::FormCanResize()
{
    // Until Started is set, the moves and resizes made while the window is set up are not stored.
    if (!Started)
        return;
    ProgramRegistryWriteInteger(QStringLiteral("Form3Left"), x());
    ProgramRegistryWriteInteger(QStringLiteral("Form3Top"), y());
}

void TForm3::BitBtn1Click()
{
    // There is nothing to acknowledge when no run-state object exists.
    if (Konfiguratsiya)
        Konfiguratsiya->writeSlot(5, QStringLiteral("false"), true);
}

void TForm3::BitBtn2Click()
{
    try {
        BitBtn1Click();
        // The melody is moved only when a player with a file is present and this process is the
        // working copy. ErrorContext is set first, so that a failure inside is logged with this
        // step.
        if (melody_ && melody_->HasFile() && Konfiguratsiya && Konfiguratsiya->isWorkingCopy()) {
            ErrorContext = QStringLiteral("<1> Нет данных в MediaPlayer1");
            melody_->MoveToEnd();
        }
    } catch (...) {
        // The method's name is put in front of the context before the error is recorded.
        ErrorContext = QStringLiteral("procedure TForm3.BitBtn2Click: ") + ErrorContext;
        RecordError();
    }
}

void TForm3::BitBtn3Click()
{
    // The text is taken before stopping, so the snooze is for the text the user answered even if
    // the label is refilled afterwards.
    const QString announcement = ui->Label1->text();
    BitBtn2Click();
    SnoozeCurrentReminder(5, announcement);
}

void TForm3::BitBtn4Click()
{
    const QString announcement = ui->Label1->text();
    BitBtn2Click();
    SnoozeCurrentReminder(10, announcement);
}

void TForm3::BitBtn5Click()
{
    // The scheduler keeps ticking while the question is open and may show another reminder
    // meanwhile: the answer is about the one shown when the button was pressed.
    const QString announcement = ui->Label1->text();
    const QString answer =
        InputText(ProgramTitle() + SnoozeCaption,
                  QStringLiteral("Через сколько минут напомнить эту памятку?"), QStringLiteral("15"));
    // An empty answer returns before stopping, so the melody goes on playing.
    if (answer.isEmpty())
        return;
    // A value outside the 32-bit range is clamped to its nearest end rather than wrapped.
    const qint64 minutes = std::clamp<qint64>(TextToInt(answer), std::numeric_limits<qint32>::min(),
                                              std::numeric_limits<qint32>::max());
    BitBtn2Click();
    SnoozeCurrentReminder(static_cast<qint32>(minutes), announcement);
}

void TForm3::SnoozeCurrentReminder(qint32 minutes, const QString& announcement)
{
    // The line to snooze is chosen from the announcement and the current index.
    const int index = SnoozeLineIndex(ReminderList, CurrentReminderIndex, announcement);
    const SnoozedReminder snoozed = SnoozeReminder(ReminderList, ReminderFilePath, index, minutes, Now());
    // When nothing was snoozed, no confirmation is shown.
    if (!snoozed.done)
        return;
    ShowMessageBox(
        ProgramTitle() + SnoozeCaption,
        QStringLiteral("Следующее напоминание: %1: %2").arg(snoozed.name, DateTimeText(snoozed.moment)));
}

void TForm3::showEvent(QShowEvent* event)
{
    // Shows from the window system, and those made while the frame is toggled, do not restart the
    // layout and animation.
    if (!event->spontaneous() && !reframing_)
        FormShow();
    QWidget::showEvent(event);
}

void TForm3::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moves and resizes both store the place.
    FormCanResize();
}

void TForm3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormCanResize();
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // "OK" is the window's default answer.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui->BitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is consumed after the frame has been toggled.
    if (watched == ui->Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::setLabel1Width(int width)
{
    // The mask is recomputed with each width change, so the hidden part of the bar stays
    // transparent.
    ui->Label1->resize(width, ui->Label1->height());
    updateMask();
}

void TForm3::updateMask()
{
    // The window's background is see-through: only the yellow bar, as far as it has grown, and
    // the part from the melody line down are drawn.
    const int barHeight = ui->Label1->height();
    // The region is the bar up to its current width plus the full-width area below it. At a bar
    // width of 181 in a 362-pixel window, the right half of the bar's row is not drawn.
    QRegion shown(0, 0, ui->Label1->width(), barHeight);
    shown += QRect(0, barHeight, width(), height() - barHeight);
    setMask(shown);
}
