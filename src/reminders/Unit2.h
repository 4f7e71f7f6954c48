#pragma once

#include "reminders/Scheduler.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QPushButton;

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

    // The editor's controls. Enter presses a focused button, otherwise whichever of "Записать",
    // "Изменить" and "Удалить" last changed the list ("Записать" again once the list is empty).
    void Image1Click();     // today's date, keeping the typed time
    void MaskEdit1Change(); // keeps Label2 in step with what is typed
    void BitBtn1Click();    // "Сегодня": only today's weekday
    void BitBtn2Click();    // "По будням"
    void BitBtn3Click();    // "Все дни недели"
    void BitBtn4Click();    // "Очистить все"
    void Button1Click();    // "Записать": appends a reminder
    void Button2Click();    // "Изменить": replaces the one shown
    void Button3Click();    // "Удалить", after asking
    void BitBtn6Click();    // "Далее", wrapping to the first
    void BitBtn7Click();    // "Назад", wrapping to the last
    void Button4Click();    // "Список...": the schedule in a notepad

    // The scheduler tick and the settings refresh.
    void Timer1Timer();
    void Timer2Timer();

    // "Закрыть программу": ends the program. It needs no window, so the run-state file may call
    // it before the main window exists.
    static void BitBtn5Click();

    Ui::TForm2* Controls() const { return ui; }
    // The media player of the reminders' melodies; the pop-up's stop button ends its melody.
    MelodyPlayer& Melody() const { return *melody_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void SetUpEditor();
    std::array<QCheckBox*, 7> WeekdayBoxes() const;
    std::array<bool, 7> CheckedWeekdays() const;
    // Shows why the name or the date-time field cannot be saved; true when both can.
    bool EditorFieldsAcceptable();
    void SetDefaultEditorButton(QPushButton* button);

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
