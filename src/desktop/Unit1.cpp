/*
 * Builds the frameless desktop widget, paints its name plate, turns a left click on the plate into
 * showing the main window, and on closing releases the run state and ends the event loop. The
 * plate is painted after the designer layout is set up, at the picture's laid-out size.
 */
#include "desktop/Unit1.h"

#include "ui_Unit1.h"

#include "common/ListFiles.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "reminders/ReminderList.h"
#include "reminders/Unit2.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TForm1* Form1 = nullptr;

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
    // The letters are 8 pixels shorter than the plate: a 40-pixel plate gets 32-pixel letters.
    font.setPixelSize(size.height() - 8);
    painter.setFont(font);
    painter.setPen(QColor(0xff, 0xee, 0x00));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, ProgramTitle());
    return plate;
}
} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(new Ui::TForm1)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(ProgramTitle());
    FormCreate();
}

TForm1::~TForm1() { delete ui; }

void TForm1::FormCreate()
{
    // IniProgram must be set before the form is built; without a run state the working-copy flag
    // is false.
    RebuildSettings(*IniProgram, Konfiguratsiya && Konfiguratsiya->isWorkingCopy());
    ReminderFilePath = ProgramFile(QStringLiteral("Список памяток.txt"));
    ReminderList.clear();

    ui->Image1->setPixmap(NamePlate(ui->Image1->size()));
    ui->Image1->setToolTip(QStringLiteral("Нажмите на это слово, появится окно \"%1\"").arg(ProgramTitle()));
    ui->Image1->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the picture is consumed here; every other event goes on as usual.
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Image1Click()
{
    if (!Form2)
        return;
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::FormCloseQuery()
{
    // The global is cleared before the delete, so a second call deletes null, which does nothing.
    RunState* runState = Konfiguratsiya;
    Konfiguratsiya = nullptr;
    delete runState;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
    // The application does not quit when its last window closes, so closing this widget ends the
    // event loop itself.
    QCoreApplication::exit(0);
}
