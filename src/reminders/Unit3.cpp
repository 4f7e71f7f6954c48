#include "reminders/Unit3.h"

#include "ui_Unit3.h"

#include "shell/Konfiguratsiya.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent), ui(new Ui::TForm3)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Памятка"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
}

TForm3::~TForm3() { delete ui; }

void TForm3::ShowReminder(const QString& reminderText, const QString& melodyText)
{
    ui->Label1->setText(reminderText);
    ui->Label2->setVisible(!melodyText.isEmpty());
    ui->Label2->setText(melodyText);
    ui->BitBtn2->setVisible(!melodyText.isEmpty());
    if (!isVisible())
        show();
}

void TForm3::BitBtn1Click()
{
    if (Konfiguratsiya)
        Konfiguratsiya->Write(5, QStringLiteral("false"), true);
}
