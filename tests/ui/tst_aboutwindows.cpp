/*
 * Tests the About, photo and biography windows from inside the process. Each modal window is
 * served by a ModalScript built before the call that opens it: its steps read titles, labels,
 * buttons and sizes into locals, act as the user would, and close the window, after which the test
 * compares the locals. OpenedAddresses receives every web, mail and file link the windows hand to
 * the desktop, so a test can check which ones went out. Screenshots of each window are saved for a
 * person to look at.
 */
#include "ModalScript.h"
#include "WidgetChecks.h"

#include "about/MakerDetails.h"
#include "about/PictureStore.h"
#include "common/Notepad.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "ui/AboutWindow.h"
#include "ui/BiographyWindow.h"
#include "ui/PortraitView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>
#include <algorithm>

namespace {
// Bound for waits on windows this process opens itself.
constexpr int WaitMs = 10000;

// The visible labels' texts in reading order: top to bottom, left to right.
QStringList LabelTexts(QWidget* window)
{
    // Labels hidden within the window or without text are left out.
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            labels.append(label);
    // Sorting by (y, x) reads rows top to bottom: a label at y 10, x 40 comes before one at y 12,
    // x 5, which sits lower.
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList texts;
    for (const QLabel* label : labels)
        texts.append(label->text());
    return texts;
}

QLabel* LabelWithText(QWidget* window, const QString& text)
{
    // The first label with exactly this text, or null.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QStringList ButtonTexts(QWidget* window)
{
    // Shown captions, sorted so that the order the buttons were made in does not matter; "OK"
    // sorts before "Фото" because Latin code points come first.
    QStringList texts;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        texts.append(ShownCaption(button->text()));
    texts.sort();
    return texts;
}

QPushButton* Button(QWidget* window, const QString& caption)
{
    // Compared by shown caption, so "&OK" matches "OK"; null when none does.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (ShownCaption(button->text()) == caption)
            return button;
    return nullptr;
}

// Where the link to the address sits in the page, scrolled into view.
QPoint LinkPoint(QTextBrowser* page, const QString& href)
{
    // Walks every fragment of every block and stops at the first whose anchor is the address.
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(page->document());
            // The cursor goes to the middle of the link so that the point falls inside its text.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            page->setTextCursor(cursor);
            page->ensureCursorVisible();
            // cursorRect is in viewport coordinates, which is why the click is sent to the
            // viewport.
            return page->cursorRect(cursor).center();
        }
    // (-1, -1) when the page has no such link; the caller checks x.
    return {-1, -1};
}

QStringList CardTexts()
{
    // The contact card's labels, which follow a window's own details in reading order.
    return {"Мои координаты:",       "E-mail:",        MakerEmailText(), "Сайт:", MakerSiteAddress(),
            "Автор этой программы:", MakerAuthorLine()};
}
} // namespace

// Stands in for the user's web browser and mail program.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop, in order.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by name as a slot, which is why the class is a QObject with
    // slots.
    void open(const QUrl& url) { urls.append(url); }
};

// The About window of the notepad, the photo window and the biography window.
class TestAboutWindows : public QObject {
    Q_OBJECT

private:
    OpenedAddresses opened_;

private slots:
    void initTestCase()
    {
        InstallAboutWindows(*qApp);
        // Every scheme the windows might open goes to opened_ instead of a real browser or mail
        // program.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, &opened_, "open");
    }

    void cleanupTestCase()
    {
        // Removed so the handlers do not point at opened_ after the tests.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void notepadOpensItsAboutWindow()
    {
        QStringList lines{"строка"};
        ShowNotepad(QString(), lines, false, QString());
        // The first read may be null; the wait below repeats it.
        QWidget* notepad = QApplication::activeWindow();
        QTRY_VERIFY_WITH_TIMEOUT((notepad = QApplication::activeWindow()) != nullptr, WaitMs);
        QAction* about = nullptr;
        // The last action with this shown caption is kept.
        for (QAction* action : notepad->findChild<QMenuBar*>()->findChildren<QAction*>())
            if (ShownCaption(action->text()) == "О программе...")
                about = action;
        QVERIFY(about);
        QVERIFY(about->isEnabled());

        QString caption;
        QStringList texts;
        QStringList buttons;
        QString overlaps;
        bool closedFromTitleBar = true;
        bool closedByEscape = false;
        // One step: inspect the About window, try to close it as the title bar would, then press
        // Escape.
        ModalScript script({[&](QWidget* window) {
            caption = window->windowTitle();
            texts = LabelTexts(window);
            buttons = ButtonTexts(window);
            overlaps = OverlappingChildren(window);
            const QLabel* title = LabelWithText(window, "Блокнот");
            // A failing check here returns from the step only; the failure is still recorded for
            // the test.
            QVERIFY(title);
            // The title in dark red, bold, 14 points; the version in blue.
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            QVERIFY(title->font().bold());
            QCOMPARE(title->font().pointSize(), 14);
            QCOMPARE(LabelWithText(window, "1.2.2")->palette().color(QPalette::WindowText),
                     QColor(0, 0, 255));
            // No close button hint is set on the window.
            QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
            window->close();
            // close() must be refused: the window stays visible after it.
            closedFromTitleBar = !window->isVisible();
            // Taken while the window is still open, before Escape.
            SaveScreenshot(window, "about-window.png");
            // Escape is the keyboard's way out, as "OK" is the mouse's.
            QTest::keyClick(window, Qt::Key_Escape);
            closedByEscape = !window->isVisible();
        }});
        // The script's poll timer keeps running while the window is modal, so the step acts on it.
        about->trigger();
        // Closed so the notepad does not linger into the next test.
        notepad->close();

        QVERIFY(!script.timedOut());
        // Exactly one modal window was served.
        QCOMPARE(script.stepsDone(), 1);
        QCOMPARE(caption, QString("О программе \"Блокнот\""));
        // Version, creation and change dates from the notepad's own details, followed by the card.
        QCOMPARE(texts, QStringList({"Блокнот", "Это подпрограмма, входящая в компект основных программ",
                                     "Версия:", "1.2.2", "Дата создания:", "14.07.2015",
                                     "Дата изменения:", "10.05.2021"}) +
                            CardTexts());
        // Two buttons, compared in sorted order.
        QCOMPARE(buttons, QStringList({"OK", "Фото"}));
        QCOMPARE(overlaps, QString());
        // closedFromTitleBar starts true, so a step that never ran fails here too.
        QVERIFY2(!closedFromTitleBar, "the title bar does not close the About window");
        QVERIFY2(closedByEscape, "Escape did not close the About window");
    }

    void emptyDetailsLeaveTheCard()
    {
        QStringList texts;
        QStringList buttons;
        QString overlaps;
        ModalScript script({[&](QWidget* window) {
            texts = LabelTexts(window);
            buttons = ButtonTexts(window);
            overlaps = OverlappingChildren(window);
            SaveScreenshot(window, "about-window-short.png");
            // OK ends the window so the script does not reach its time limit.
            Button(window, "OK")->click();
        }});
        // Every detail empty: only the title and the card remain, and the missing rows must leave
        // no overlap.
        ShowAboutDialog("Вермело", "", "", "", "");
        QVERIFY(!script.timedOut());
        QCOMPARE(texts, QStringList{"Вермело"} + CardTexts());
        QCOMPARE(buttons, QStringList({"OK", "Фото"}));
        QCOMPARE(overlaps, QString());
    }

    // "Фото" opens the portraits over the About window; six clicks come round to the first one
    // shown, and so do six presses of Space or Enter: the portrait takes the keyboard's focus.
    void photoWindowCyclesThePortraits_data()
    {
        // One row for each way of changing the portrait; QFETCH picks it below.
        QTest::addColumn<QString>("press");
        QTest::newRow("click") << "click";
        QTest::newRow("Space") << "Space";
        QTest::newRow("Enter") << "Enter";
    }

    void photoWindowCyclesThePortraits()
    {
        QFETCH(QString, press);
        const PictureStore pictures;
        QString caption;
        QSize clientSize;
        QString toolTip;
        QList<int> shown;
        bool firstClickShowsTheFirst = false;
        // Three steps on three modal windows: the About window, the photo window over it, and the
        // About window again once the photo closes, which counts as a new one because it differs
        // from the last window served.
        ModalScript script(
            {[](QWidget* about) { Button(about, "Фото")->click(); },
             [&](QWidget* photo) {
                 caption = photo->windowTitle();
                 clientSize = photo->size();
                 auto* image = photo->findChild<PortraitView*>("Image");
                 QVERIFY(image);
                 toolTip = image->toolTip();
                 // The photo window starts on picture 6.
                 QCOMPARE(image->pixmap().toImage(), pictures.Picture(6).toImage());
                 shown.append(image->Shown());
                 QVERIFY(image->focusPolicy() & Qt::TabFocus);
                 QCOMPARE(image->accessibleName(), QString("Фото автора"));
                 // Six presses move 6 to 1, then 2 through 6; shown holds 6 before them and each
                 // value after.
                 for (int click = 0; click < 6; ++click) {
                     if (press == "click")
                         QTest::mouseClick(image, Qt::LeftButton);
                     else
                         QTest::keyClick(image, press == "Space" ? Qt::Key_Space : Qt::Key_Return);
                     shown.append(image->Shown());
                     // Checked after the first press only: the number and the picture must agree.
                     if (click == 0)
                         firstClickShowsTheFirst = image->pixmap().toImage() == pictures.Picture(1).toImage();
                 }
                 SaveScreenshot(photo, "photo-window.png");
                 photo->close();
             },
             [](QWidget* about) { Button(about, "OK")->click(); }});
        ShowAboutDialog("Блокнот", "", "1.2.2", "", "");
        QVERIFY(!script.timedOut());
        // All three steps ran, so the About window was ended by OK and not by the time limit.
        QCOMPARE(script.stepsDone(), 3);
        QCOMPARE(caption, QString("Мое фото!"));
        QCOMPARE(clientSize, QSize(205, 256));
        QCOMPARE(toolTip, QString("Щелкните по картинке для смены фото"));
        // Back to 6 after six presses, so the cycle has six portraits.
        QCOMPARE(shown, QList<int>({6, 1, 2, 3, 4, 5, 6}));
        QVERIFY(firstClickShowsTheFirst);
    }

    void biographyWindow()
    {
        // Cleared so links from earlier tests do not count.
        opened_.urls.clear();
        QString caption;
        QSize clientSize;
        QString page;
        ModalScript script({[&](QWidget* window) {
            caption = window->windowTitle();
            clientSize = window->size();
            auto* browser = window->findChild<QTextBrowser*>();
            QVERIFY(browser);
            page = browser->toPlainText();
            QVERIFY(window->findChild<PortraitView*>("Image"));
            SaveScreenshot(window, "biography-window.png");
            // Finds the mail link in the page, scrolled into view.
            const QPoint link = LinkPoint(browser, "mailto:luka.vermeev@example.org");
            QVERIFY(link.x() >= 0);
            // A real click on that point should hand exactly this address to the desktop.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, link);
            // Whatever else a page might point at stays inside the program.
            emit browser->anchorClicked(QUrl("file:///etc/passwd"));
            // The final comparison expects the file URL emitted above to reach no handler.
            window->close();
        }});
        ShowBiographyWindow();
        QVERIFY(!script.timedOut());
        QCOMPARE(caption, MakerName());
        // The portrait's 205 pixels plus 500 for the page, at the photo window's height.
        QCOMPARE(clientSize, QSize(205 + 500, 256));
        // The page names the program and its executable, each in guillemets.
        QVERIFY(page.contains("«" + ProgramTitle() + "»"));
        QVERIFY(page.contains("«" + ProgramExeName(false) + "»"));
        // Only the clicked mail link was opened.
        QCOMPARE(opened_.urls, QList<QUrl>({QUrl("mailto:luka.vermeev@example.org")}));
    }

    // The hidden sequence typed into a notepad opens the biography window.
    void keySequenceOpensTheBiography()
    {
        QStringList lines;
        ShowNotepad(QString(), lines, false, QString());
        QWidget* notepad = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notepad = QApplication::activeWindow()) != nullptr, WaitMs);
        // Waits until the window is on screen before typing into it.
        QVERIFY(QTest::qWaitForWindowExposed(notepad));
        // The sequence is typed into the text field.
        notepad->findChild<QPlainTextEdit*>("Memo")->setFocus();

        QString caption;
        ModalScript script({[&](QWidget* window) {
            caption = window->windowTitle();
            window->close();
        }});
        const QString keys = BiographyKeys();
        // Each character's code is passed as the key; only the first is sent with Shift.
        for (int i = 0; i < keys.size(); ++i)
            QTest::keyClick(notepad->windowHandle(), Qt::Key(keys.at(i).unicode()),
                            i == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        // The keys arrive as events, so the step and the window's closing are waited for rather
        // than checked at once.
        QTRY_COMPARE_WITH_TIMEOUT(script.stepsDone(), 1, WaitMs);
        // The biography window must be gone before the notepad is closed.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, WaitMs);
        notepad->close();
        QVERIFY(!script.timedOut());
        QCOMPARE(caption, MakerName());
    }
};

// Builds the QApplication and runs every private slot; the .moc include supplies the meta-object
// code for the two Q_OBJECT classes in this file.
QTEST_MAIN(TestAboutWindows)
#include "tst_aboutwindows.moc"
