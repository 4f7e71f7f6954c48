#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

class QAction;
class QMenu;

// The program's icon in the panel's notification area, with its menu: "Открыть окно "<title>""
// (the default item; a double click does the same) and "Выход из программы". While a reminder is
// announced the icon blinks: every refresh shows it or hides it in turn. Where no notification
// area runs, nothing shows and nothing breaks; an area that appears later, or one that was
// restarted, gets the icon again (Qt follows the panel's notification area for us).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QString& title, const QIcon& icon, QObject* parent = nullptr);
    ~TrayIcon() override;

    // The settings refresh: flips the blink phase; the icon is hidden in every second phase
    // while announcing is true, and shown otherwise.
    void refresh(bool announcing);
    // No announcement is up: the icon shows, whatever phase the blink was in. The scheduler's
    // tick says so when the announcement ends; the refresh that blinks does not run once the
    // program sleeps, and would otherwise leave a blank icon behind.
    void showSteadily();
    bool iconShown() const { return iconShown_; }

    void setTip(const QString& tip);
    QString tip() const;

    // A message from the icon, bounded to what a notification area shows.
    void showMessage(QSystemTrayIcon::MessageIcon kind, const QString& caption, const QString& text);

    QMenu* menu() const { return menu_; }
    QAction* openAction() const { return open_; }
    QAction* exitAction() const { return exit_; }
    QSystemTrayIcon& systemIcon() { return icon_; }

signals:
    void openWindowRequested();
    void exitRequested();

private:
    void setIconShown(bool shown);

    QSystemTrayIcon icon_;
    QIcon programIcon_;
    QIcon blankIcon_;
    QMenu* menu_;
    QAction* open_;
    QAction* exit_;
    bool blinkPhase_ = false;
    bool iconShown_ = true;
};

// Tips of 64 characters or more become their first 60 followed by "...".
QString TrayTipText(const QString& tip);
