/*
 * Tests the battery-level window against a fake power source and a settings file written into a
 * temporary folder. Each test calls open() to build the folder, ProgramSettings and BatteryGate in
 * that order, and cleanup() tears them down in reverse. The window's parts are found among its
 * children: the spin box by the name "Edit", the status label by "Label", and buttons by their
 * shown caption. Only "Сохранить", clicked or reached with Enter, may write the level and update
 * the gate; the other buttons and closing change just the spin box.
 */
#include "FakePowerStatus.h"
#include "ModalScript.h"
#include "TestFolder.h"
#include "WidgetChecks.h"

#include "battery/BatteryGate.h"
#include "platform/CodePage.h"
#include "shell/ProgramSettings.h"
#include "ui/BatteryWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {
// Upper bound for the polled status label to reach its expected text.
constexpr int WaitMs = 5000;

QPushButton* Button(QWidget* window, const QString& caption)
{
    // Captions are compared after ShownCaption, so they match the text as displayed; nullptr comes
    // back when none matches.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (ShownCaption(button->text()) == caption)
            return button;
    return nullptr;
}

QSpinBox* Level(QWidget* window) { return window->findChild<QSpinBox*>("Edit"); }
QLabel* Status(QWidget* window) { return window->findChild<QLabel*>("Label"); }
} // namespace

// "Экономия батареи...": the level, its buttons and the live battery status.
class TestBatteryWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ProgramSettings> settings_;
    FakePowerStatus power_;
    std::unique_ptr<BatteryGate> gate_;

    void open(const QString& settingsFile)
    {
        folder_ = std::make_unique<TestFolder>();
        // A null string writes no file, while an empty one writes an empty file, which the
        // "missing" row relies on.
        if (!settingsFile.isNull())
            folder_->write("Программа.ini", platform::encodeAnsi(settingsFile));
        settings_ = std::make_unique<ProgramSettings>();
        // The gate is built from settings_ and power_, so it comes last here and is reset first in
        // cleanup().
        gate_ = std::make_unique<BatteryGate>(*settings_, power_);
    }

private slots:
    void cleanup()
    {
        gate_.reset();
        settings_.reset();
        folder_.reset();
    }

    void opensWithTheStoredLevel_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("level");
        QTest::newRow("stored") << "Батарея=35\r\n" << 35;
        // A missing, non-numeric or over-100 value all open at the full level of 100.
        QTest::newRow("missing") << "" << 100;
        QTest::newRow("not a number") << "Батарея=80%\r\n" << 100;
        QTest::newRow("above 100") << "Батарея=250\r\n" << 100;
    }

    void opensWithTheStoredLevel()
    {
        QFETCH(QString, file);
        QFETCH(int, level);
        open(file);
        BatteryWindow window(*settings_, *gate_);
        QCOMPARE(window.windowTitle(), QString("Работа программы от уровня заряда батареи"));
        QCOMPARE(Level(&window)->value(), level);
    }

    void statusFollowsTheBattery()
    {
        open("Батарея=80\r\n");
        // The fake's first field picks battery (0) or mains (1) in the text; the second is the
        // percentage.
        power_.status = {0, 75};
        BatteryWindow window(*settings_, *gate_);
        // The label stays empty until the window is shown and fills it by polling, hence the timed
        // comparisons.
        QVERIFY(Status(&window)->text().isEmpty());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(Status(&window)->text(), QString("75% (питание от батареи)"), WaitMs);
        QCOMPARE(Status(&window)->palette().color(QPalette::WindowText), QColor(0, 128, 0));

        // An unknown status gives the warning in black, while a known one is green (0, 128, 0).
        power_.status = {platform::PowerUnknown, platform::PowerUnknown};
        QTRY_COMPARE_WITH_TIMEOUT(Status(&window)->text(), QString("Нет информации о батарее!"), WaitMs);
        QCOMPARE(Status(&window)->palette().color(QPalette::WindowText), QColor(0, 0, 0));

        power_.status = {1, 20};
        QTRY_COMPARE_WITH_TIMEOUT(Status(&window)->text(), QString("20% (питание от сети)"), WaitMs);
        QCOMPARE(Status(&window)->palette().color(QPalette::WindowText), QColor(0, 128, 0));

        SaveScreenshot(&window, "battery-window.png");
        QCOMPARE(OverlappingChildren(&window), QString());
    }

    void buttonsMoveTheLevelOnly()
    {
        open("Батарея=80\r\n");
        // Loading the threshold into the gate first shows that the buttons leave it untouched, not
        // that it was never read.
        gate_->LoadThreshold(false);
        QCOMPARE(int(gate_->Threshold()), 80);
        const QByteArray before = folder_->read("Программа.ini");
        BatteryWindow window(*settings_, *gate_);
        window.show();
        // The two buttons only set the spin box, to 100 and to 0; the file and the gate's
        // threshold keep 80.
        Button(&window, "Приостановить")->click();
        QCOMPARE(Level(&window)->value(), 100);
        Button(&window, "Работать")->click();
        QCOMPARE(Level(&window)->value(), 0);
        QCOMPARE(folder_->read("Программа.ini"), before);
        QCOMPARE(int(gate_->Threshold()), 80);
    }

    // "Приостановить" and "Сохранить": stored at once, and the gate pauses on the battery even at
    // a full charge.
    void saveStoresAndTellsTheGate()
    {
        open("Батарея=80\r\n");
        gate_->LoadThreshold(false);
        BatteryWindow window(*settings_, *gate_);
        window.show();
        Button(&window, "Приостановить")->click();
        Button(&window, "Сохранить")->click();
        // Saving leaves the window open.
        QVERIFY(window.isVisible());
        QVERIFY(
            folder_->read("Программа.ini").contains(platform::encodeAnsi(QStringLiteral("Батарея=100\r\n"))));
        QCOMPARE(int(gate_->Threshold()), 100);
        // With the threshold at 100, even a full charge on battery keeps the gate from allowing
        // work.
        power_.status = {0, 100};
        QVERIFY(!gate_->AllowsWork());
    }

    // Typing a level and pressing Enter saves it: "Сохранить" is the default button.
    void typedLevelSavedWithEnter()
    {
        open("Батарея=80\r\n");
        BatteryWindow window(*settings_, *gate_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSpinBox* level = Level(&window);
        level->setFocus();
        // Selecting all makes the typed 35 replace 80 rather than add to it.
        level->selectAll();
        QTest::keyClicks(level, "35");
        // Enter goes to the default button, so the level is written and the gate takes 35 without
        // a click.
        QTest::keyClick(level, Qt::Key_Return);
        QVERIFY(
            folder_->read("Программа.ini").contains(platform::encodeAnsi(QStringLiteral("Батарея=35\r\n"))));
        QCOMPARE(int(gate_->Threshold()), 35);
        QVERIFY(window.isVisible());
    }

    // What was not saved is dropped when the window closes with its close box.
    void closingDropsWhatWasNotSaved()
    {
        open("Батарея=80\r\n");
        gate_->LoadThreshold(false);
        const QByteArray before = folder_->read("Программа.ini");
        // The step runs inside the modal dialog that ShowBatteryDialog opens, pressing the button
        // and then closing; ShowBatteryDialog returns once the dialog has closed.
        ModalScript script({[](QWidget* window) {
            Button(window, "Приостановить")->click();
            window->close();
        }});
        ShowBatteryDialog(*settings_, *gate_);
        // The script must finish its one step before its timeout.
        QVERIFY(!script.timedOut());
        QCOMPARE(script.stepsDone(), 1);
        QCOMPARE(folder_->read("Программа.ini"), before);
        QCOMPARE(int(gate_->Threshold()), 80);
    }

    // Escape closes the window as its close box does: a level typed but not saved is dropped.
    void escapeClosesWithoutSaving()
    {
        open("Батарея=80\r\n");
        const QByteArray before = folder_->read("Программа.ini");
        BatteryWindow window(*settings_, *gate_);
        window.show();
        // The spin box holds 30, unsaved, when Escape closes the window.
        Level(&window)->setValue(30);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(folder_->read("Программа.ini"), before);
    }
};

QTEST_MAIN(TestBatteryWindow)
#include "tst_batterywindow.moc"
