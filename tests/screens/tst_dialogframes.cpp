/*
 * Opens each of the program's dialogs through its blocking call, one table row at a time, while a
 * ModalScript runs steps against the window that appears: optionally pressing a button to reach a
 * second window, then reading the actions the X window manager allows, waiting for focus, listing
 * clipped texts, saving a screenshot and typing a real Escape through xdotool. Once the call
 * returns, the test checks that the script finished every step, that Escape closed the window,
 * what the call answers when nothing confirmed it, and, for fixed-size rows, that neither
 * maximising nor resizing is offered. initTestCase builds the settings, battery gate and updater
 * exchange the battery and updater rows need, and writes an error log so the error rows show
 * content.
 */
#include "FakePowerStatus.h"
#include "ModalScript.h"
#include "TestFolder.h"
#include "WidgetChecks.h"

#include "battery/BatteryGate.h"
#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/Notepad.h"
#include "shell/ProgramSettings.h"
#include "ui/AboutWindow.h"
#include "ui/BatteryWindow.h"
#include "ui/BiographyWindow.h"
#include "ui/PhotoWindow.h"
#include "ui/UpdaterWindow.h"
#include "updater/UpdaterExchange.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>
#include <functional>

// QFETCH and the data table can only hold a type registered as a metatype, so the opener lambdas
// need this.
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {
// Waits at most ten seconds; a process that does not finish in time, or never starts, is killed
// and gives an empty string, the same as one that printed nothing. Only standard output is read.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the window manager lets the user do with the window, once it has taken the window over.
QString AllowedActions(const QWidget* window)
{
    // The X window id in decimal, as xprop takes it.
    const QString id = QString::number(window->winId());
    // The window manager sets _NET_WM_ALLOWED_ACTIONS only once it manages the window, so the
    // property is polled every 100 ms for up to 30 s; a list containing the close action counts as
    // managed. An empty result means it never was.
    const QDeadlineTimer deadline(30000);
    do {
        const QString actions = Run(QStringLiteral("xprop"), {"-id", id, "_NET_WM_ALLOWED_ACTIONS"});
        if (actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")))
            return actions;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return QString();
}

QAbstractButton* ButtonCaptioned(QWidget* window, const QString& caption)
{
    // Hidden buttons are skipped; the first visible button with exactly this caption wins, nullptr
    // if none.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == caption)
            return button;
    return nullptr;
}
} // namespace

// Every dialog of the program on a desktop with a window manager: Escape typed on the keyboard
// closes it as its close box (or "Отмена") does, and a window of a fixed size offers no maximising.
class TestDialogFrames : public QObject {
    Q_OBJECT

private:
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");
    // Held through pointers so initTestCase can build them once the application exists and
    // cleanupTestCase can destroy them in a chosen order.
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ProgramSettings> settings_;
    // The gate is built on this fake, so it must outlive gate_; cleanupTestCase resets gate_ well
    // before the fake goes.
    FakePowerStatus power_;
    std::unique_ptr<BatteryGate> gate_;
    std::unique_ptr<UpdaterExchange> exchange_;

    using Opener = std::function<QString()>;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        InstallAboutWindows(*qApp);
        folder_ = std::make_unique<TestFolder>();
        settings_ = std::make_unique<ProgramSettings>();
        gate_ = std::make_unique<BatteryGate>(*settings_, power_);
        exchange_ = std::make_unique<UpdaterExchange>(folder_->file("internet.ini"));
        // Lines as a failing melody leaves them: the screenshots show how their paths wrap.
        QVERIFY(SaveList(
            {"procedure TForm2.Timer1Timer: <3> Нет информации (01.02.2024 10:15:30)",
             "procedure TForm2.Timer1Timer: <1> MediaPlayer1 не может открыть файл: "
             "/home/anna/Музыка/Мелодии для памяток/Колокольчики и звоночки.mp3 (01.02.2024 10:16:02)"},
            ErrorLogPath()));
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the exchange and the gate go before the settings and the
        // folder they were built from.
        exchange_.reset();
        gate_.reset();
        settings_.reset();
        folder_.reset();
    }

    void escapeClosesAndFixedWindowsOfferNoMaximising_data()
    {
        // Each opener blocks in the dialog's call and returns its result as text, so rows whose
        // calls return different types compare in one string column.
        QTest::addColumn<Opener>("open");
        // A button to press in the first window, which opens the window looked at.
        QTest::addColumn<QString>("opensIt");
        QTest::addColumn<bool>("fixedSize");
        // What the dialog answers when it was closed without a confirming button.
        QTest::addColumn<QString>("closedAnswer");

        // The closed answers follow each call: 0 from the message and the question, an empty input
        // shown as [], -1 when no list item was chosen, and none when the folder choice reports
        // failure.
        QTest::newRow("message") << Opener([] {
            return QString::number(InfoDialog(QString(), QStringLiteral("Сообщение.")));
        }) << "" << true << "0";
        QTest::newRow("question") << Opener([] {
            return QString::number(YesNoDialog(QString(), QStringLiteral("Продолжить?")));
        }) << "" << true << "0";
        QTest::newRow("message box") << Opener([] {
            ShowMessageBox(QString(), QStringLiteral("Сообщение."));
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        QTest::newRow("text input") << Opener([] {
            return QStringLiteral("[%1]").arg(
                InputText(QString(), QStringLiteral("Сколько минут?"), QStringLiteral("15")));
        }) << "" << true << "[]";
        QTest::newRow("list choice") << Opener([] {
            return QString::number(SelectIndexFromList(QString(), QString(), {"а", "б"}));
        }) << "" << true << "-1";
        QTest::newRow("folder tree") << Opener([] {
            QString folder = QDir::tempPath();
            return SelectFolder(QString(), QString(), folder) ? folder : QStringLiteral("none");
        }) << "" << true << "none";
        QTest::newRow("error report") << Opener([] {
            ShowErrorReport();
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        // Same report as the row above, but the script first presses the button captioned Ошибки,
        // and the window looked at is the one that opens from there.
        QTest::newRow("error log") << Opener([] {
            ShowErrorReport();
            return QStringLiteral("closed");
        }) << "Ошибки" << true << "closed";
        // Not fixed size, so its maximise and resize actions go unchecked; its lines are expected
        // back unchanged after Escape.
        QTest::newRow("notepad") << Opener([] {
            QStringList lines{"строка"};
            ShowNotepad(QString(), lines, true, QString());
            return lines.join(u'|');
        }) << "" << false << "строка";
        // Captures this to reach the shared settings and gate built in initTestCase.
        QTest::newRow("battery") << Opener([this] {
            ShowBatteryDialog(*settings_, *gate_);
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        QTest::newRow("updater") << Opener([this] {
            ShowUpdaterDialog(*exchange_, *settings_);
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        QTest::newRow("about") << Opener([] {
            ShowAboutDialog(QStringLiteral("Блокнот"), QString(), QStringLiteral("1.2.2"), QString(),
                            QString());
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        QTest::newRow("photo") << Opener([] {
            ShowPhotoWindow();
            return QStringLiteral("closed");
        }) << "" << true << "closed";
        QTest::newRow("biography") << Opener([] {
            ShowBiographyWindow();
            return QStringLiteral("closed");
        }) << "" << true << "closed";
    }

    void escapeClosesAndFixedWindowsOfferNoMaximising()
    {
        QFETCH(Opener, open);
        QFETCH(QString, opensIt);
        QFETCH(bool, fixedSize);
        // Filled by the look step, which runs while open() blocks; they are only checked after
        // open() has returned.
        QString actions;
        QStringList clipped;
        bool active = false;
        bool closed = false;
        const auto look = [&](QWidget* window) {
            actions = AllowedActions(window);
            // Escape goes to the focused window, so the step waits up to 30 s for the dialog to
            // become active before typing.
            active = QTest::qWaitFor([window] { return window->isActiveWindow(); }, 30000);
            clipped = ClippedTexts(window);
            SaveScreenshot(window, QStringLiteral("dialog-%1.png").arg(QTest::currentDataTag()));
            // Typed on the X server's keyboard, as a user types it.
            Run(QStringLiteral("xdotool"), {"key", "--clearmodifiers", "Escape"});
            closed = QTest::qWaitFor([window] { return !window->isVisible(); }, 30000);
        };
        QList<ModalScript::Step> steps;
        // Only rows with a caption get the extra step, which makes the look step act on the second
        // window.
        if (!opensIt.isEmpty())
            steps.append([opensIt](QWidget* window) {
                QAbstractButton* button = ButtonCaptioned(window, opensIt);
                QVERIFY2(button, qPrintable(opensIt));
                button->click();
            });
        steps.append(look);
        ModalScript script(steps, 60000);
        // Blocks until the dialog closes.
        const QString answer = open();

        QVERIFY2(!script.timedOut(), "a window stayed open");
        // All steps ran, so the values look recorded are real results rather than their defaults.
        QCOMPARE(script.stepsDone(), steps.size());
        QVERIFY2(!actions.isEmpty(), "the window manager never took the window over");
        QVERIFY2(active, "the window never became the active one");
        QVERIFY2(closed, "Escape did not close it");
        // "Приостановить" needs a pixel or two more than the 96 pixels its button has, in the
        // fonts of a Linux desktop; the button's size is kept as the Windows copy has it.
        QEXPECT_FAIL("battery", "\"Приостановить\" is wider than its 96-pixel button", Continue);
        QCOMPARE(clipped.join(u'|'), QString());
        // Compares the returned text with the row's closedAnswer column.
        QTEST(answer, "closedAnswer");
        // Only fixed-size rows must lack these actions; the notepad row is the one that skips
        // them.
        if (fixedSize) {
            QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE")), qPrintable(actions));
            QVERIFY2(!actions.contains(QStringLiteral("RESIZE")), qPrintable(actions));
        }
    }
};

// Creates the QApplication the dialogs need, then runs the slots in order, so initTestCase
// prepares the shared objects before any row.
QTEST_MAIN(TestDialogFrames)
#include "tst_dialogframes.moc"
