#pragma once

#include <QWidget>

namespace Ui {
class TForm3;
}

// The pop-up of a firing reminder: always on top, no frame, the reminder in large red letters on
// yellow, and the answers "OK", stop, and come back in 5, 10 or any number of minutes.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Fills the texts (an empty melody text hides the melody line) and shows the window when it is
    // hidden.
    void ShowReminder(const QString& reminderText, const QString& melodyText);

    // "OK": the announcement is acknowledged in every copy.
    void BitBtn1Click();

    Ui::TForm3* Controls() const { return ui; }

private:
    Ui::TForm3* ui;
};

extern TForm3* Form3;
