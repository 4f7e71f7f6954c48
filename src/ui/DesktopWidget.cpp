#include "ui/DesktopWidget.h"

#include "ui_DesktopWidget.h"

#include "common/ProgramIdentity.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The name plate: the program's name in yellow on a blue plate with rounded corners; the corners
// stay see-through.
QPixmap NamePlate(const QSize& size)
{
    QPixmap plate(size);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    painter.fillPath(outline, QColor(0x1f, 0x3f, 0xbf));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size.height() - 8);
    painter.setFont(font);
    painter.setPen(QColor(0xff, 0xee, 0x00));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, ProgramTitle());
    return plate;
}
} // namespace

DesktopWidget::DesktopWidget(std::function<void()> openMainWindow, std::function<void()> closeProgram,
                             QWidget* parent)
    : QWidget(parent), ui(new Ui::DesktopWidget), openMainWindow_(std::move(openMainWindow)),
      closeProgram_(std::move(closeProgram))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(ProgramTitle());
    ui->namePlate->setPixmap(NamePlate(ui->namePlate->size()));
    ui->namePlate->setToolTip(
        QStringLiteral("Нажмите на это слово, появится окно \"%1\"").arg(ProgramTitle()));
    ui->namePlate->installEventFilter(this);
}

DesktopWidget::~DesktopWidget() { delete ui; }

bool DesktopWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->namePlate && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openMainWindow_();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    closeProgram_();
}
