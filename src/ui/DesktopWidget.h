#pragma once

#include <QWidget>
#include <functional>

namespace Ui {
class DesktopWidget;
}

// The desktop widget: the program's name plate and, while a melody plays, its strip. Clicking the
// name opens the main window; closing the widget ends the program.
class DesktopWidget : public QWidget {
    Q_OBJECT
public:
    DesktopWidget(std::function<void()> openMainWindow, std::function<void()> closeProgram,
                  QWidget* parent = nullptr);
    ~DesktopWidget() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::DesktopWidget* ui;
    std::function<void()> openMainWindow_;
    std::function<void()> closeProgram_;
};
