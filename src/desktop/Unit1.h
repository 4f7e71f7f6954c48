#pragma once

#include <QWidget>

namespace Ui {
class TForm1;
}

// The desktop widget: the program's name plate and, while a melody plays, its strip. It is the
// main window of the application: closing it ends the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens the main window.
    void Image1Click();

    // Lets go of the run-state file (the working copy deletes it). Safe to call twice.
    static void FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    Ui::TForm1* ui;
};

extern TForm1* Form1;
