#pragma once

#include "reminders/Scheduler.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class TForm2;
}

// The main window: the reminder editor on the left, melodies and settings on the right. It carries
// the scheduler's timer and shows what the tick decides.
class TForm2 : public QWidget, private SchedulerView {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // A new reminder line from the editor's fields, with no firing moment yet.
    QString Write() const;
    // The дни_недели text of the editor's fields.
    QString DNs() const;
    // Checks the date-time field and shows the problem in Label2; true when it is acceptable.
    bool Test();
    // Arms every reminder without a moment and saves the list with its "~" copy.
    void Sort();
    // Shows the reminder at CurrentReminderIndex (clamped to the list).
    void Open();

    // The editor's date-time field as the user sees it: 19 characters, a space for every
    // unfilled place.
    QString MaskEdit1Text() const;
    void SetMaskEdit1Text(const QString& text);

    // The scheduler tick and the settings refresh.
    void Timer1Timer();
    void Timer2Timer();

    // "Закрыть программу": ends the program. It needs no window, so the run-state file may call
    // it before the main window exists.
    static void BitBtn5Click();

    Ui::TForm2* Controls() const { return ui; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void BitBtn4Click();
    std::array<bool, 7> CheckedWeekdays() const;

    // SchedulerView
    bool BatteryAllowsWork() override;
    void ShowBatteryPause(bool paused) override;
    void ShowClock(const QString& text) override;
    void HideStatusBalloon() override;
    void ShowDemoNotice(const QString& text) override;
    void ShowCurrentReminder() override;
    void ArmReminders() override;
    void ShowPopup(const QString& reminderText, const QString& melodyText) override;
    void ClosePopup() override;
    void ShowPlayback(const QString& file, qint64 positionMs, qint64 lengthMs, const QString& positionText,
                      const QString& lengthText) override;

    Ui::TForm2* ui;
    QTimer Timer1;
    QTimer Timer2;
    std::unique_ptr<MelodyPlayer> melody_;
    std::unique_ptr<Scheduler> scheduler_;
};

extern TForm2* Form2;
