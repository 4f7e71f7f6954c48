#include "ui/TrayIcon.h"

#include <QMenu>
#include <QPixmap>

namespace {
// Longer texts are cut rather than left to the notification area, which may refuse them.
constexpr int MessageTextLimit = 255;
constexpr int MessageCaptionLimit = 63;

QIcon BlankIcon()
{
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}
} // namespace

QString TrayTipText(const QString& tip)
{
    return tip.size() >= 64 ? tip.left(60) + QStringLiteral("...") : tip;
}

TrayIcon::TrayIcon(const QString& title, const QIcon& icon, QObject* parent)
    : QObject(parent), programIcon_(icon), blankIcon_(BlankIcon()), menu_(new QMenu)
{
    // Named for a screen reader; the underlined letters choose an item from the keyboard.
    menu_->setAccessibleName(title);
    open_ = menu_->addAction(QStringLiteral("&Открыть окно \"%1\"").arg(title));
    QFont bold = open_->font();
    bold.setBold(true);
    open_->setFont(bold);
    menu_->setDefaultAction(open_);
    menu_->addSeparator();
    exit_ = menu_->addAction(QStringLiteral("&Выход из программы"));
    connect(open_, &QAction::triggered, this, &TrayIcon::openWindowRequested);
    connect(exit_, &QAction::triggered, this, &TrayIcon::exitRequested);

    icon_.setIcon(programIcon_);
    icon_.setToolTip(TrayTipText(title));
    icon_.setContextMenu(menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit openWindowRequested();
    });
    icon_.show();
}

TrayIcon::~TrayIcon()
{
    icon_.hide();
    delete menu_;
}

void TrayIcon::refresh(bool announcing)
{
    blinkPhase_ = !blinkPhase_;
    setIconShown(!(announcing && !blinkPhase_));
}

void TrayIcon::showSteadily() { setIconShown(true); }

void TrayIcon::setIconShown(bool shown)
{
    // Setting the same picture again would redraw the icon every refresh for nothing.
    if (shown == iconShown_)
        return;
    iconShown_ = shown;
    icon_.setIcon(shown ? programIcon_ : blankIcon_);
}

void TrayIcon::setTip(const QString& tip) { icon_.setToolTip(TrayTipText(tip)); }

QString TrayIcon::tip() const { return icon_.toolTip(); }

void TrayIcon::showMessage(QSystemTrayIcon::MessageIcon kind, const QString& caption, const QString& text)
{
    icon_.showMessage(caption.left(MessageCaptionLimit), text.left(MessageTextLimit), kind);
}
