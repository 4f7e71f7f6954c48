/*
 * Lays out the battery dialog from fixed pixel positions, which move right or widen when the font
 * measures wider. The level field starts from the stored setting. The status label is refreshed by
 * a timer that runs only while the window is shown. Saving writes the level to the settings and
 * then to the gate. ShowBatteryDialog builds a fresh window for each call and destroys it once the
 * modal run returns.
 */
#include "ui/BatteryWindow.h"

#include "battery/BatteryGate.h"
#include "battery/BatteryStatusLine.h"
#include "shell/ProgramSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <memory>

namespace {
// The window is 320 wide outside; this is its client area inside a dialog frame.
constexpr int ClientWidth = 314;
constexpr int LevelLeft = 240;
// Along with LevelLeft this fixes the field's right edge at 307, so the client width below is at
// least 315.
constexpr int LevelWidth = 67; // 50 for the digits, the rest for the arrows beside them
constexpr int LevelHeight = 25;
constexpr int StatusTop = 48;
constexpr int StatusLeft = 116;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 25;
constexpr int StatusIntervalMs = 100;
} // namespace

BatteryWindow::BatteryWindow(ProgramSettings& settings, BatteryGate& gate)
    : DialogWindow(QStringLiteral("Работа программы от уровня заряда батареи")), settings_(settings),
      gate_(gate)
{
    QLabel* prompt = addLabel(8, 8, 1000,
                              QStringLiteral("Введите значение уровня заряда батареи,\n"
                                             "выше которой программа будет работать:"));

    // A wide system font must not push a caption under its field: the field then moves right and
    // the window grows.
    const int levelLeft = std::max(LevelLeft, prompt->geometry().right() + 8);
    // Parented to the window, so Qt deletes it with the window.
    level_ = new QSpinBox(this);
    level_->setObjectName(QStringLiteral("Edit"));
    // The range keeps every value that save() reads within 0..100.
    level_->setRange(0, 100);
    level_->setSingleStep(1);
    QFont big = level_->font();
    big.setPointSize(14);
    level_->setFont(big);
    level_->setGeometry(levelLeft, 8, LevelWidth, LevelHeight);
    level_->setValue(settings_.ReadInteger(BatteryLevelKey, BatteryLevelDefault, false));
    prompt->setBuddy(level_);

    QLabel* statusCaption = addLabel(8, StatusTop, 1000, QStringLiteral("Состояние батареи:"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label"));
    status_->setTextFormat(Qt::PlainText);
    const int statusLeft = std::max(StatusLeft, statusCaption->geometry().right() + 8);
    // Measured with what is taken as the widest status text, so the label is never cut off.
    const int longestStatus =
        status_->fontMetrics().horizontalAdvance(QStringLiteral("100% (питание от батареи)"));
    // With the default constants the field term wins: 240 + 67 + 8 = 315, one more than
    // ClientWidth.
    const int clientWidth =
        std::max({ClientWidth, levelLeft + LevelWidth + 8, statusLeft + longestStatus + 8});
    // The label reaches to 8 pixels from the right edge and is one text line high.
    status_->setGeometry(statusLeft, StatusTop, clientWidth - statusLeft - 8,
                         status_->fontMetrics().height());

    // geometry().bottom() is the last row of the label, hence the +1. A label at 48 with a height
    // of 16 ends at 63, so the buttons start at 72.
    const int buttonsTop = status_->geometry().bottom() + 1 + 8;
    // Every button shares one row and the same 96×25 size, at lefts 8, 110 and 212, leaving 6
    // pixels between them.
    const auto addWideButton = [this, buttonsTop](const QString& caption, int left) {
        QPushButton* button = addButton(caption, left, buttonsTop);
        button->resize(ButtonWidth, ButtonHeight);
        return button;
    };
    // Both of these buttons only change the field, so nothing is stored until Save.
    connect(addWideButton(QStringLiteral("&Работать"), 8), &QPushButton::clicked, this,
            [this] { level_->setValue(0); });
    connect(addWideButton(QStringLiteral("&Приостановить"), 110), &QPushButton::clicked, this,
            [this] { level_->setValue(100); });
    QPushButton* save = addWideButton(QStringLiteral("&Сохранить"), 212);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &BatteryWindow::save);

    setClientWidth(clientWidth);
    // For buttons at 72 this gives 72 + 25 + 8 = 105.
    setClientHeight(buttonsTop + ButtonHeight + 8);

    statusTimer_.setInterval(StatusIntervalMs);
    // The timer is only set up here; showEvent starts it.
    connect(&statusTimer_, &QTimer::timeout, this, &BatteryWindow::showStatus);
}

void BatteryWindow::showEvent(QShowEvent* event)
{
    // The first refresh comes one interval after the window is shown.
    statusTimer_.start();
    DialogWindow::showEvent(event);
}

void BatteryWindow::hideEvent(QHideEvent* event)
{
    // The gate is not polled while the window is hidden.
    statusTimer_.stop();
    DialogWindow::hideEvent(event);
}

void BatteryWindow::showStatus()
{
    const BatteryStatusLine line = BatteryStatusLineOf(gate_.ReadPowerStatus());
    status_->setText(line.text);
    // Changes only the text colour role on a copy, then sets the palette back so the label picks
    // it up.
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, line.colour);
    status_->setPalette(palette);
}

void BatteryWindow::save()
{
    const int level = level_->value();
    // The setting is written before the gate learns the new threshold.
    settings_.WriteInteger(BatteryLevelKey, level, true);
    gate_.SetThreshold(level);
}

void ShowBatteryDialog(ProgramSettings& settings, BatteryGate& gate)
{
    if (!DialogWindow::CanShow())
        return;
    // The window has no parent; unique_ptr deletes it when ShowModal returns.
    const auto window = std::make_unique<BatteryWindow>(settings, gate);
    window->ShowModal();
}
