/*
 * Drives the program's modal dialogs from inside their own event loops. It checks what each dialog
 * shows, how it is laid out, and what it returns for each button, key or close box. onNextModal
 * arms a polling timer before the blocking call; once that dialog becomes the active modal widget,
 * the timer stops and runs the checks, which usually end by pressing a button. The helpers find
 * the visible buttons from left to right and press them as a user would, and type sends text one
 * key at a time. The sound theme lives in temporary folders, and one test points HOME and
 * XDG_CONFIG_HOME at a temporary folder too.
 */
#include "common/Dialogs.h"
#include "common/MusicFolder.h"
#include "common/OpenFileDialog.h"
#include "common/ProgramIdentity.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

using ModalAction = std::function<void(QWidget*)>;

// Keeps only the visible buttons and sorts them by x, so the list reads left to right as on
// screen.
QList<QPushButton*> visibleButtons(QWidget* window)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible())
            buttons.append(button);
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return buttons;
}

QStringList captions(const QList<QPushButton*>& buttons)
{
    QStringList texts;
    for (const QPushButton* button : buttons)
        texts.append(button->text());
    return texts;
}

// Returns the first visible button whose text matches exactly, or nullptr when none does.
QPushButton* buttonOf(QWidget* window, const QString& caption)
{
    for (QPushButton* button : visibleButtons(window))
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Presses a button like a user; an empty caption stands for the window's close box.
void press(QWidget* window, const QString& caption)
{
    if (caption.isEmpty()) {
        window->close();
        return;
    }
    // When the caption is missing, QVERIFY2 returns from press, so the test fails instead of
    // clicking through a null pointer.
    QPushButton* button = buttonOf(window, caption);
    QVERIFY2(button, qPrintable(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types text as key presses; QTest::keyClicks cannot send Cyrillic letters.
void type(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Builds a minimal WAV file in memory: a RIFF header, a 16-byte fmt chunk for mono 8-bit PCM at
// 8000 samples a second, and a data chunk of 800 samples, which is a tenth of a second.
QByteArray silentWave()
{
    const quint32 samples = 800;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, plus the 800 samples.
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    // 0x80 is the midpoint of unsigned 8-bit samples, so every sample is silence.
    bytes.append(QByteArray(samples, char(0x80)));
    return bytes;
}

// An environment variable set for one test; what was there before comes back after it.
class EnvironmentValue {
public:
    // Records whether the variable was set, and its old value, before overwriting it.
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        // Puts back the old value, or removes the variable when it was not set before, so an empty
        // value is never mistaken for absence.
        if (had_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    // Copying is deleted so that the restore runs once.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray before_;
};

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private:
    // Parent of every pending poll timer, so that cleanup can delete the ones whose dialog never
    // appeared.
    QObject pollers_;
    // Temporary root of the data folders the sound theme is read from; it lives as long as the
    // test object.
    QTemporaryDir dataFolders_;

    // Runs the action on the next modal window other than `outer`, from inside that window's own
    // event loop; the dialog under test is open while it runs.
    void onNextModal(ModalAction action, QWidget* outer = nullptr)
    {
        // Polls every 5 ms. The timer keeps firing inside any modal event loop, and that is how
        // the action gets control while the blocking call has not yet returned.
        auto* poller = new QTimer(&pollers_);
        poller->setInterval(5);
        connect(poller, &QTimer::timeout, poller, [poller, action, outer] {
            QWidget* window = QApplication::activeModalWidget();
            // Skips a tick when there is no modal window, when the modal window is the outer
            // dialog a nested check waits above, or when the window is not shown yet.
            if (!window || window == outer || !window->isVisible())
                return;
            // The timer stops before the action runs, because the action may open a nested dialog
            // whose event loop would tick this timer again and repeat the action.
            poller->stop();
            poller->deleteLater();
            // The action may close and delete the window, so afterwards the window is reached only
            // through this guard.
            const QPointer<QWidget> guard(window);
            action(window);
            // A failed check returns before the button is pressed, and a press may not close the
            // window: close it so the test ends instead of waiting for a click, and fail.
            if (guard && guard->isVisible()) {
                const QString caption = guard->windowTitle();
                guard->close();
                if (!QTest::currentTestFailed())
                    QTest::qFail(qPrintable("the dialog \"" + caption + "\" stayed open after its answer"),
                                 __FILE__, __LINE__);
            }
        });
        poller->start();
    }

    // Shortcut for a check whose only step is to press one button.
    void pressOnNextModal(const QString& caption)
    {
        onNextModal([caption](QWidget* window) { press(window, caption); });
    }

private slots:
    void initTestCase()
    {
        // The sound theme lives in the test's own data folders; nothing is read from the user's.
        QVERIFY(dataFolders_.isValid());
        // A sound named dialog-information in the stereo folder of the freedesktop theme under
        // XDG_DATA_DIRS, written as a short silent WAV.
        const QString stereo = dataFolders_.filePath(QStringLiteral("dirs/sounds/freedesktop/stereo"));
        QVERIFY(QDir().mkpath(stereo));
        QFile sound(stereo + QStringLiteral("/dialog-information.wav"));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        sound.write(silentWave());
        sound.close();
        // Both variables are set before any dialog is shown, so sound lookup searches these
        // folders for the rest of the run.
        qputenv("XDG_DATA_HOME", dataFolders_.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", dataFolders_.filePath(QStringLiteral("dirs")).toLocal8Bit());
    }

    void cleanup()
    {
        // A dialog that never opened must not leave its poller to act on the next test's.
        qDeleteAll(pollers_.children());
        // Each test must leave no modal window behind.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void messageDialogButtons_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("result");
        const QString ok = QStringLiteral("OK"), no = QStringLiteral("Нет"), yes = QStringLiteral("Да");
        // Empty captions are skipped, and the result is the 1-based position of the pressed button
        // among those shown. With {"", Нет, Да}, Да is the second button shown and gives 2. All
        // three empty gives a lone OK, and the close box gives 0.
        QTest::newRow("none gives OK") << QStringList{"", "", ""} << QStringList{ok} << ok << 1;
        QTest::newRow("first empty, first pressed")
            << QStringList{"", no, yes} << QStringList{no, yes} << no << 1;
        QTest::newRow("first empty, second pressed")
            << QStringList{"", no, yes} << QStringList{no, yes} << yes << 2;
        QTest::newRow("gap in the middle") << QStringList{"A", "", "C"} << QStringList{"A", "C"} << "C" << 2;
        QTest::newRow("only the third") << QStringList{"", "", "C"} << QStringList{"C"} << "C" << 1;
        QTest::newRow("three, third pressed")
            << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"} << "C" << 3;
        QTest::newRow("close box") << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"} << "" << 0;
    }

    void messageDialogButtons()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, shown);
        QFETCH(QString, pressed);
        QFETCH(int, result);
        onNextModal([&](QWidget* window) {
            const QList<QPushButton*> buttons = visibleButtons(window);
            QCOMPARE(captions(buttons), shown);
            // The first button shown is the default, whichever slot it came from.
            QVERIFY(buttons.first()->isDefault());
            // A centred row with 8 pixels between the buttons.
            for (qsizetype i = 1; i < buttons.size(); ++i)
                QCOMPARE(buttons[i]->x(), buttons[i - 1]->x() + buttons[i - 1]->width() + 8);
            const int rowLeft = buttons.first()->x();
            const int rowRight = buttons.last()->x() + buttons.last()->width();
            // The row is centred within 3 pixels, so the left and right margins may differ by
            // rounding.
            QVERIFY2(qAbs(rowLeft - (window->width() - rowRight)) <= 3, qPrintable(QString::number(rowLeft)));
            press(window, pressed);
        });
        QCOMPARE(MessageDialog(QStringLiteral("Заголовок"), QStringLiteral("Текст"), given[0], given[1],
                               given[2], MessageWarning),
                 quint8(result));
    }

    void messageDialogLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("short, with icon") << "Коротко." << int(MessageError);
        QTest::newRow("short, plain") << "Коротко." << int(MessagePlain);
        // Kind 7 lies past MessagePlain: it gets no icon but keeps the 48-pixel label offset of
        // the icon kinds.
        QTest::newRow("above plain: no icon, icon's margins") << "Коротко." << 7;
        QTest::newRow("long") << QString("Очень длинное сообщение. ").repeated(40) << int(MessageInformation);
        QTest::newRow("markup stays text") << "<b>жирный</b> &amp;" << int(MessageQuestion);
    }

    void messageDialogLayout()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), ProgramTitle());
            auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
            QVERIFY(label);
            // Wrapped into lines at its spaces, and nothing else changed.
            QCOMPARE(QString(label->text()).replace(u'\n', u' '), text.trimmed());
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->x(), kind == MessagePlain ? 8 : 48);
            QVERIFY(label->width() <= 600);
            // The width is the label's right edge plus 8, never below 256. With the label capped
            // at 600 wide, it is never above 48 + 600 + 8 = 656.
            QCOMPARE(window->width(), qMax(256, label->x() + label->width() + 8));
            auto* icon = window->findChild<QLabel*>(QStringLiteral("Image1"));
            QCOMPARE(icon != nullptr, kind < MessagePlain);
            const QPushButton* ok = visibleButtons(window).first();
            const int below = label->y() + label->height() + 8;
            // With an icon, the button row starts no higher than y 48, so a one-line message still
            // clears the icon; without an icon, the row sits 8 pixels below the label.
            QCOMPARE(ok->y(), kind == MessagePlain ? below : qMax(below, 48));
            QCOMPARE(window->height(), ok->y() + ok->height() + 8);
            // Long text widens the dialog past the minimum and wraps into more than three lines.
            if (text.size() > 200) {
                QVERIFY(window->width() > 256);
                QVERIFY(label->height() > 3 * label->fontMetrics().height());
            } else {
                QCOMPARE(window->width(), 256);
            }
            press(window, QStringLiteral("OK"));
        });
        // An empty caption gives ProgramTitle as the title, and OK alone returns 1.
        QCOMPARE(MessageDialog(QString(), text, QString(), QString(), QString(), quint8(kind)), quint8(1));
    }

    void messageDialogShowsLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A lone CR, a CR LF and an LF each become one line feed, and two CRs become an empty line
        // between paragraphs. MessageDialog and ShowMessageBox must show the same text.
        QTest::newRow("lone CR") << "Первая.\rВторая."
                                 << "Первая.\nВторая.";
        QTest::newRow("CR LF") << "Первая.\r\nВторая."
                               << "Первая.\nВторая.";
        QTest::newRow("LF") << "Первая.\nВторая."
                            << "Первая.\nВторая.";
        QTest::newRow("paragraph") << "Первая.\r\rВторая."
                                   << "Первая.\n\nВторая.";
    }

    void messageDialogShowsLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        onNextModal([&](QWidget* window) {
            auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
            QVERIFY(label);
            QCOMPARE(label->text(), shown);
            QVERIFY(label->height() >= 2 * label->fontMetrics().height());
            press(window, QStringLiteral("OK"));
        });
        QCOMPARE(MessageDialog(QString(), text, QString(), QString(), QString(), MessageInformation),
                 quint8(1));
        onNextModal([&](QWidget* window) {
            QCOMPARE(static_cast<QMessageBox*>(window)->text(), shown);
            static_cast<QMessageBox*>(window)->button(QMessageBox::Ok)->click();
        });
        // ShowMessageBox opens a QMessageBox, so its text and its OK button are reached through
        // that class.
        ShowMessageBox(QString(), text);
    }

    void longMessageFitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("100,000 characters of words") << QString("Очень длинное сообщение. ").repeated(4000);
        // A run of 100,000 digits has no space to wrap at, so wrapping alone cannot narrow it.
        QTest::newRow("100,000 digits") << "Не могу прочесть '" + QString(100000, u'9') + "'.";
        QTest::newRow("3,000 lines") << QString("Строка.\r").repeated(3000);
    }

    void longMessageFitsTheScreen()
    {
        QFETCH(QString, text);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Compares the frame, title bar included, with the screen's available area, and requires
        // every visible button to lie inside the window.
        const auto fits = [&](QWidget* window) {
            QVERIFY2(window->frameGeometry().width() <= screen.width() &&
                         window->frameGeometry().height() <= screen.height(),
                     qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
            for (const QPushButton* button : visibleButtons(window))
                QVERIFY(window->rect().contains(button->geometry()));
        };
        onNextModal([&](QWidget* window) {
            fits(window);
            // A QVERIFY2 inside fits returns only from that lambda, so this check stops the outer
            // action before it reads a window already found too large.
            if (QTest::currentTestFailed())
                return;
            // The whole message can still be read: its frame scrolls to the end.
            auto* frame = window->findChild<QScrollArea*>();
            QVERIFY(frame);
            // A scroll range above 0 means the text is taller than its frame and can be scrolled
            // to the end.
            QVERIFY(frame->verticalScrollBar()->maximum() > 0);
            QVERIFY(window->rect().contains(frame->geometry()));
            press(window, QStringLiteral("OK"));
        });
        QCOMPARE(MessageDialog(QString(), text, QString(), QString(), QString(), MessageError), quint8(1));

        onNextModal([&](QWidget* window) {
            fits(window);
            static_cast<QMessageBox*>(window)->button(QMessageBox::Ok)->click();
        });
        ShowMessageBox(QString(), text);
    }

    void messageDialogSound()
    {
        // Information has a sound in the test's theme; the player goes with the dialog.
        QPointer<QMediaPlayer> player;
        onNextModal([&](QWidget* window) {
            // The player is a named child of the dialog, and the QPointer turns null once the
            // dialog and its player are destroyed.
            player = window->findChild<QMediaPlayer*>(QStringLiteral("MediaPlayer1"));
            QVERIFY(player);
            press(window, QStringLiteral("OK"));
        });
        QCOMPARE(InfoDialog(QStringLiteral("Сведения"), QStringLiteral("Готово.")), quint8(1));
        QVERIFY(player.isNull());

        bool silent = false;
        onNextModal([&](QWidget* window) {
            // A MessagePlain dialog gets no player at all.
            silent = window->findChild<QMediaPlayer*>() == nullptr;
            press(window, QStringLiteral("OK"));
        });
        QCOMPARE(
            MessageDialog(QString(), QStringLiteral("Тихо."), QString(), QString(), QString(), MessagePlain),
            quint8(1));
        QVERIFY(silent);
    }

    void yesNoDialog_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << "Да" << 1;
        QTest::newRow("no") << "Нет" << 2;
        QTest::newRow("close box") << "" << 0;
    }

    void yesNoDialog()
    {
        QFETCH(QString, pressed);
        QFETCH(int, result);
        onNextModal([&](QWidget* window) {
            QCOMPARE(captions(visibleButtons(window)),
                     (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
            QVERIFY(window->findChild<QLabel*>(QStringLiteral("Image1")));
            press(window, pressed);
        });
        // Да returns 1, Нет returns 2 and the close box returns 0, and an icon is shown.
        QCOMPARE(YesNoDialog(QStringLiteral("Вопрос"), QStringLiteral("Продолжить?")), quint8(result));
    }

    void timersKeepFiringWhileADialogIsOpen()
    {
        int ticks = 0;
        int ticksWhileOpen = 0;
        QTimer timer;
        timer.setInterval(10);
        // Counts every tick, and presses OK on the fifth tick that finds a modal window; ticks
        // before the dialog appears count only in ticks.
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            QWidget* window = QApplication::activeModalWidget();
            if (window && ++ticksWhileOpen == 5)
                press(window, QStringLiteral("OK"));
        });
        timer.start();
        QCOMPARE(InfoDialog(QString(), QStringLiteral("Таймеры идут.")), quint8(1));
        QCOMPARE(ticksWhileOpen, 5);
        // Ticks may already have come before the dialog opened, so the total is at least 5, not
        // exactly 5.
        QVERIFY(ticks >= 5);
    }

    void inputTextsRefusesAllBlankRows()
    {
        QString refusal, refusalCaption;
        bool stayedOpen = false;
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Диапазон"));
            const QList<QLabel*> labels = window->findChildren<QLabel*>();
            // Three rows appear although only two prompts are given, one row for each default
            // text. The empty second prompt and the missing third prompt both show Введите текст:.
            QCOMPARE(labels.size(), 3);
            QCOMPARE(labels[0]->text(), QStringLiteral("С номера:"));
            QCOMPARE(labels[1]->text(), QStringLiteral("Введите текст:"));
            QCOMPARE(labels[2]->text(), QStringLiteral("Введите текст:"));
            QLineEdit* fields[3];
            for (int row = 0; row < 3; ++row) {
                fields[row] = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit%1").arg(row + 1));
                QVERIFY(fields[row]);
                // The fields span the window with 8-pixel margins and are evenly spaced, and OK
                // and Отмена sit 4 pixels either side of the centre.
                QCOMPARE(fields[row]->width(), window->width() - 16);
                QCOMPARE(fields[row]->x(), 8);
            }
            QCOMPARE(fields[1]->y() - fields[0]->y(), fields[2]->y() - fields[1]->y());
            QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit4")), nullptr);
            QPushButton* ok = buttonOf(window, QStringLiteral("OK"));
            QPushButton* cancel = buttonOf(window, QStringLiteral("Отмена"));
            QVERIFY(ok && cancel && ok->isDefault());
            QCOMPARE(ok->x(), window->width() / 2 - ok->width() - 4);
            QCOMPARE(cancel->x(), window->width() / 2 + 4);
            QCOMPARE(window->height(), ok->y() + ok->height() + 8);

            // The refusal box opens above the input dialog, so the nested poller is told to skip
            // the input window.
            onNextModal(
                [&](QWidget* box) {
                    refusalCaption = box->windowTitle();
                    refusal = static_cast<QMessageBox*>(box)->text();
                    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                },
                window);
            press(window, QStringLiteral("OK"));
            stayedOpen = window->isVisible();
            // The refused press leaves the input untouched: the whitespace in the field is not
            // trimmed.
            QCOMPARE(fields[0]->text(), QStringLiteral("  \t "));

            type(fields[1], QStringLiteral("  Привет, мир "));
            press(window, QStringLiteral("OK"));
        });
        // The stale entry shows that the result list is replaced, not appended to.
        QStringList result{QStringLiteral("stale")};
        // Every default is blank once trimmed, so OK is refused until row two gets real text. The
        // returned values are trimmed, and blank rows come back empty.
        InputTexts(QStringLiteral("Диапазон"), {QStringLiteral("С номера:"), QString()},
                   {QStringLiteral("  \t "), QString(), QStringLiteral(" ")}, {}, {}, result);
        QCOMPARE(refusal, QStringLiteral("Пожалуйста, введите требуемые данные!"));
        QCOMPARE(refusalCaption, ProgramTitle());
        QVERIFY(stayedOpen);
        QCOMPARE(result, (QStringList{QString(), QStringLiteral("Привет, мир"), QString()}));
    }

    void inputTextsMasksAndPasswords()
    {
        onNextModal([&](QWidget* window) {
            auto* plain = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit1"));
            auto* digits = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit2"));
            auto* secret = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit3"));
            QVERIFY(plain && digits && secret);
            QVERIFY(plain->inputMask().isEmpty());
            QCOMPARE(plain->echoMode(), QLineEdit::Normal);
            // The mask 99999999 given for the second row appears as the Qt mask 00000000, with _
            // as the blank character.
            QCOMPARE(digits->inputMask(), QStringLiteral("00000000;_"));
            QCOMPARE(secret->echoMode(), QLineEdit::Password);
            QCOMPARE(secret->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, secret),
                     int(u'#'));
            type(secret, QStringLiteral("пароль"));
            press(window, QStringLiteral("OK"));
        });
        QStringList result;
        // The caller's lists may be the result list itself.
        QStringList prompts{QStringLiteral("Имя:"), QStringLiteral("Номер:"), QStringLiteral("Пароль:")};
        // prompts is both the prompt list and the result. The result holds " x " trimmed to x, an
        // empty second row and the typed password.
        InputTexts(QString(), prompts, {QStringLiteral(" x ")}, {QString(), QStringLiteral("99999999")},
                   {QChar(), QChar(), QChar(u'#')}, prompts);
        QCOMPARE(prompts, (QStringList{QStringLiteral("x"), QString(), QStringLiteral("пароль")}));
    }

    void inputText_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("result");
        // OK returns the default text trimmed; Отмена and the close box both return an empty
        // string.
        QTest::newRow("confirmed") << "OK"
                                   << "через 15 минут";
        QTest::newRow("cancelled") << "Отмена"
                                   << "";
        QTest::newRow("closed") << ""
                                << "";
    }

    void inputText()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, result);
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), ProgramTitle());
            press(window, pressed);
        });
        QCOMPARE(InputText(QString(), QStringLiteral("Когда?"), QStringLiteral("\tчерез 15 минут  ")),
                 result);
    }

    void inputNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("result");
        // Only the digits are kept, along with the minus sign in -250: 12.5 gives 125 and abc
        // gives 0. 4294967298 is 2^32 + 2, so keeping the low 32 bits gives 2. Отмена gives 0
        // whatever was typed.
        QTest::newRow("default") << ""
                                 << "OK" << 14;
        QTest::newRow("typed") << "-250"
                               << "OK" << -250;
        QTest::newRow("digits among others") << "12.5"
                                             << "OK" << 125;
        QTest::newRow("no digits") << "abc"
                                   << "OK" << 0;
        QTest::newRow("cancelled") << "99"
                                   << "Отмена" << 0;
        QTest::newRow("low 32 bits") << "4294967298"
                                     << "OK" << 2;
    }

    void inputNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pressed);
        QFETCH(int, result);
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), ProgramTitle() + QStringLiteral(": Ввод числа"));
            QCOMPARE(window->findChild<QLabel*>()->text(), QStringLiteral("Пожалуйста, введите число!"));
            auto* field = window->findChild<QLineEdit*>(QStringLiteral("Form1MaskEdit1"));
            QCOMPARE(field->text(), QStringLiteral("14"));
            if (!typed.isEmpty()) {
                // Ctrl+A selects the default 14 so that the typed text replaces it.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                type(field, typed);
            }
            if (pressed == QStringLiteral("OK"))
                QTest::keyClick(field, Qt::Key_Return); // Enter presses the default button
            else
                press(window, pressed);
        });
        QCOMPARE(InputNumber(QString(), QString(), 14), result);
    }

    void selectFromList_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const QStringList songs{QStringLiteral("Утро.mp3"), QStringLiteral("Вечер.mid"),
                                QStringLiteral("Ночь.wav")};
        // The list opens with nothing chosen, so a first OK is refused and the dialog stays open.
        // Picking index 2 and then typing after it leaves text that names no item, so the index is
        // -1 and the text is the joined string. Cancel and close give -1 and an empty text,
        // overwriting the stale 7 and the stale text.
        QTest::newRow("picked") << songs << 1 << ""
                                << "OK" << 1 << "Вечер.mid";
        QTest::newRow("typed, no item") << QStringList() << -1 << "Своё"
                                        << "OK" << -1 << "Своё";
        QTest::newRow("picked, then typed over") << songs << 2 << " ещё"
                                                 << "OK" << -1 << "Ночь.wav ещё";
        QTest::newRow("cancelled") << songs << 0 << ""
                                   << "Отмена" << -1 << "";
        QTest::newRow("closed") << songs << 0 << ""
                                << "" << -1 << "";
    }

    void selectFromList()
    {
        QFETCH(QStringList, items);
        QFETCH(int, picked);
        QFETCH(QString, typed);
        QFETCH(QString, pressed);
        QFETCH(int, index);
        QFETCH(QString, text);
        QString refusal;
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), ProgramTitle() + QStringLiteral(": Выбор элемента из списка"));
            auto* list = window->findChild<QComboBox*>(QStringLiteral("ComboBox"));
            QVERIFY(list);
            QCOMPARE(list->count(), items.size());
            QCOMPARE(list->currentText(), QString());
            QCOMPARE(list->maxVisibleItems(), 20);
            if (pressed == QStringLiteral("OK")) {
                onNextModal(
                    [&](QWidget* box) {
                        refusal = static_cast<QMessageBox*>(box)->text();
                        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                    },
                    window);
                // This first OK comes while nothing is chosen yet; the nested poller answers the
                // refusal box, and the dialog must still be open afterwards.
                press(window, QStringLiteral("OK"));
                QVERIFY(window->isVisible());
            }
            if (picked >= 0)
                list->setCurrentIndex(picked);
            if (!typed.isEmpty()) {
                // End moves the cursor past the picked text, so the typing appends to it.
                QTest::keyClick(list->lineEdit(), Qt::Key_End);
                type(list->lineEdit(), typed);
            }
            press(window, pressed);
        });
        int chosenIndex = 7;
        QString chosenText = QStringLiteral("stale");
        SelectFromList(QString(), QString(), items, chosenIndex, chosenText);
        QCOMPARE(chosenIndex, index);
        QCOMPARE(chosenText, text);
        if (pressed == QStringLiteral("OK"))
            QCOMPARE(refusal, QStringLiteral("Пожалуйста, выберите значение!"));
    }

    void selectIndexFromList()
    {
        onNextModal([&](QWidget* window) {
            type(window->findChild<QComboBox*>(QStringLiteral("ComboBox"))->lineEdit(),
                 QStringLiteral("Вечер.mid"));
            press(window, QStringLiteral("OK"));
        });
        // A typed text that names an item chooses it.
        QCOMPARE(SelectIndexFromList(QStringLiteral("Песни"), QStringLiteral("Какую?"),
                                     {QStringLiteral("Утро.mp3"), QStringLiteral("Вечер.mid")}),
                 1);
    }

    void selectFolder()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString inner = root.filePath(QStringLiteral("песни и мелодии"));
        QVERIFY(QDir().mkpath(inner + QStringLiteral("/глубже")));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("другая"))));
        QFile(root.filePath(QStringLiteral("файл.txt"))).open(QIODevice::WriteOnly);

        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Дерево папок или файлов"));
            QCOMPARE(window->findChild<QLabel*>()->text(), QStringLiteral("Выберите папку:"));
            auto* tree = window->findChild<QTreeView*>(QStringLiteral("ShellTreeView"));
            QVERIFY(tree);
            // The tree keeps 8-pixel side margins and ends 48 pixels above the bottom. OK's top is
            // 33 pixels above the bottom, and its left edge is two button widths plus 16 from the
            // right; Отмена's left edge is 83 pixels from the right.
            QCOMPARE(tree->x(), 8);
            QCOMPARE(tree->width(), window->width() - 16);
            QCOMPARE(tree->y() + tree->height(), window->height() - 48);
            QPushButton* ok = buttonOf(window, QStringLiteral("OK"));
            QCOMPARE(ok->x(), window->width() - 2 * ok->width() - 16);
            QCOMPARE(ok->y(), window->height() - 33);
            QCOMPARE(buttonOf(window, QStringLiteral("Отмена"))->x(), window->width() - 75 - 8);

            // The tree shows the given folder alone at its top, with its folders and no files.
            auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
            QVERIFY(proxy);
            auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
            // The proxy shows the given folder as the single top row, and that row is selected.
            QCOMPARE(proxy->rowCount(tree->rootIndex()), 1);
            const QModelIndex top = proxy->index(0, 0, tree->rootIndex());
            QCOMPARE(files->filePath(proxy->mapToSource(top)), QDir::cleanPath(root.path()));
            QCOMPARE(tree->currentIndex(), top);
            // QFileSystemModel loads folders in the background, so the test waits for the two
            // subfolders; the file is filtered out.
            QTRY_COMPARE(proxy->rowCount(top), 2);
            const QModelIndex wanted = proxy->mapFromSource(files->index(inner));
            QVERIFY(wanted.isValid());
            tree->setCurrentIndex(wanted);
            press(window, QStringLiteral("OK"));
        });
        QString folder = root.path();
        QVERIFY(SelectFolder(QString(), QString(), folder));
        // The chosen folder comes back in the same variable, with native separators.
        QCOMPARE(folder, QDir::toNativeSeparators(inner));
    }

    void selectFolderCancelled_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("pressed");
        // Cancel, close and a folder that does not exist all return false and clear the variable;
        // even the missing folder leaves some tree row current.
        QTest::newRow("cancelled") << QDir::tempPath() << "Отмена";
        QTest::newRow("closed") << QDir::tempPath() << "";
        QTest::newRow("missing folder") << "/no such folder/here"
                                        << "Отмена";
    }

    void selectFolderCancelled()
    {
        QFETCH(QString, folder);
        QFETCH(QString, pressed);
        onNextModal([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Папка"));
            QCOMPARE(window->findChild<QLabel*>()->text(), QStringLiteral("Куда?"));
            QVERIFY(window->findChild<QTreeView*>(QStringLiteral("ShellTreeView"))->currentIndex().isValid());
            press(window, pressed);
        });
        QVERIFY(!SelectFolder(QStringLiteral("Папка"), QStringLiteral("Куда?"), folder));
        QCOMPARE(folder, QString());
    }

    // "Новый список мелодий" and "Добавить мелодию" open where the user keeps music: the folder the
    // desktop names (user-dirs.dirs), else "Music", else the home folder itself.
    void melodyDialogsOpenAtTheMusicFolder_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("start");
        QTest::newRow("the default music folder") << "" << QStringList{"Music"} << "Music";
        QTest::newRow("a Russian desktop's") << "$HOME/Музыка" << QStringList{"Music", "Музыка"} << "Музыка";
        QTest::newRow("no music folder: home") << "" << QStringList{"Документы"} << "";
        QTest::newRow("named but missing: home") << "$HOME/Музыка" << QStringList{"Music"} << "";
    }
    void melodyDialogsOpenAtTheMusicFolder()
    {
        QFETCH(QString, named);
        QFETCH(QStringList, folders);
        QFETCH(QString, start);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // HOME and XDG_CONFIG_HOME point into a temporary folder for this test and are restored
        // afterwards.
        const EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
        const EnvironmentValue configValue("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QVERIFY(QDir().mkpath(home.filePath(".config")));
        if (!named.isEmpty()) {
            QFile dirs(home.filePath(".config/user-dirs.dirs"));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            // $HOME is written literally, as user-dirs.dirs files hold it.
            dirs.write("XDG_MUSIC_DIR=\"" + named.toUtf8() + "\"\n");
        }
        for (const QString& folder : folders)
            QVERIFY(QDir(home.path()).mkpath(folder + "/Альбом"));
        // An empty start means the home folder itself.
        const QString expected = start.isEmpty() ? home.path() : home.filePath(start);

        QCOMPARE(MusicFolder(), expected);
        onNextModal([&](QWidget* window) {
            auto* tree = window->findChild<QTreeView*>(QStringLiteral("ShellTreeView"));
            QVERIFY(tree);
            auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
            auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
            QCOMPARE(files->filePath(proxy->mapToSource(tree->currentIndex())), expected);
            press(window, QStringLiteral("Отмена"));
        });
        QString folder;
        // Given an empty folder, SelectFolder opens at the music folder.
        QVERIFY(!SelectFolder(QString(), QString(), folder));
        onNextModal([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->directory().absolutePath(), expected);
            dialog->reject();
        });
        // The filter is a description and a pattern split by |. The file dialog opens at the same
        // folder, and rejecting it returns an empty name.
        QCOMPARE(SelectOpenFile(QStringLiteral("Файл аудио (*.mp3)|*.mp3")), QString());
    }

    void maxOf()
    {
        QCOMPARE(MaxOf({5}), 5);
        QCOMPARE(MaxOf({-3, -1, -2}), -1);
        // 48 + 600 + 8 is the widest message dialog: the label offset, the largest label width and
        // the right margin. An empty list gives 0.
        QCOMPARE(MaxOf({256, 48 + 600 + 8}), 656);
        QCOMPARE(MaxOf({}), 0);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
