/*
 * Drives the notepad window the way a user would, through ShowNotepad, EnsureExtension and
 * SetNotepadAbout. Menu items are found by their shown caption and triggered. Modal windows, such
 * as the modal notepad, file dialogs and the font-size prompt, are answered by a polling timer
 * that keeps firing inside the modal loop. Notepads are opened with ShowNotepad and found again
 * through OpenNotepads. cleanup closes every one and clears the about callback, so tests share no
 * state. Saved files are compared byte for byte with encodeAnsi of text with CRLF line ends.
 */
#include "DialogAnswerer.h"
#include "FieldTypist.h"
#include "OpenNotepads.h"
#include "TestFolder.h"
#include "WidgetChecks.h"

#include "common/Notepad.h"
#include "platform/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QtTest>
#include <functional>

namespace {

// Finds the editor by its object name and returns null if there is none, which callers don't
// check.
QPlainTextEdit* Memo(QWidget* notepad) { return notepad->findChild<QPlainTextEdit*>(QStringLiteral("Memo")); }

QString FileOf(QWidget* notepad)
{
    // The file shown is the text of the first label inside the status bar named StatusBar, and an
    // empty text means the notepad has no file.
    return notepad->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->findChild<QLabel*>()->text();
}

void Choose(QWidget* notepad, const QString& item)
{
    // Compares captions as ShownCaption returns them, so callers pass the text as it looks on the
    // menu. The first match wins, and a disabled match fails the test instead of being skipped.
    for (QAction* action : notepad->findChild<QMenuBar*>()->findChildren<QAction*>())
        if (ShownCaption(action->text()) == item) {
            QVERIFY2(action->isEnabled(), qPrintable(item));
            action->trigger();
            return;
        }
    QFAIL(qPrintable("no menu item " + item));
}

// Acts on the next modal window that shows, the way the user would answer it. An answer that
// leaves the window open (a check that failed, a dialog that refused it) would leave the test
// waiting for ever: the window is then closed and the test fails.
class WhenModal : public QObject {
public:
    explicit WhenModal(std::function<void(QWidget*)> act) : act_(std::move(act))
    {
        // The timer keeps firing inside the modal event loop of whatever call opened the window,
        // so the check runs once the window is shown. seen_ makes it act only once, even if a
        // later tick finds another modal window.
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || seen_)
                return;
            seen_ = true;
            timer_.stop();
            // The answer may close and delete the window. QPointer then turns null, so the check
            // below never touches a freed widget.
            const QPointer<QWidget> guard(modal);
            act_(modal);
            if (guard && guard->isVisible()) {
                const QString caption = guard->windowTitle();
                guard->close();
                // qFail is called directly because QFAIL would only return from this lambda.
                // Closing the window first lets the modal loop end so the test can go on.
                QTest::qFail(qPrintable("the dialog \"" + caption + "\" stayed open after its answer"),
                             __FILE__, __LINE__);
            }
        });
        timer_.start(10);
    }
    // Tells a test whether any modal window appeared at all, since a dialog that never shows
    // leaves no failure of its own.
    bool seen() const { return seen_; }

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    bool seen_ = false;
};

// Picks a file in the file dialog, or cancels it when the name is empty. The name goes straight
// into the dialog's name field: QFileDialog::selectFile leaves that field alone once it has the
// focus, which on a loaded machine it may already have.
WhenModal* AnswerFileDialog(const QString& path, QObject* parent)
{
    auto* answer = new WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable("not a file dialog: " + modal->windowTitle()));
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "the file dialog has no name field");
        name->setText(QFileInfo(path).fileName());
        static_cast<QDialog*>(dialog)->accept();
    });
    // The answerer lives until the test object is deleted, not just to the end of the test
    // function. It is harmless after answering because its timer is stopped.
    answer->setParent(parent);
    return answer;
}

} // namespace

// The notepad window.
class TestNotepad : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void ensureExtension_data();
    void ensureExtension();
    void modalNotepadReturnsTheEditedLines();
    void notepadNotModalReturnsAtOnce();
    void notepadsKeepTheirOwnTextsAndFiles();
    void saveWithoutAFileAsksForAName();
    void openLoadsAListFile();
    void fontSize_data();
    void fontSize();
    void exitClosesTheWindow();
    void aboutNeedsTheAboutWindow();
};

// Runs after each test function.
void TestNotepad::cleanup()
{
    for (QWidget* notepad : OpenNotepads())
        notepad->close();
    // Clears the callback set by aboutNeedsTheAboutWindow so later notepads start with the item
    // disabled.
    SetNotepadAbout(nullptr);
}

void TestNotepad::ensureExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("none") << "list"
                          << "list.txt";
    QTest::newRow("already") << "list.txt"
                             << "list.txt";
    // The extension match ignores case, and the name is kept as given.
    QTest::newRow("capitals") << "list.TXT"
                              << "list.TXT";
    // Only the last suffix counts, so list.txt.bak still gets .txt appended.
    QTest::newRow("another after it") << "list.txt.bak"
                                      << "list.txt.bak.txt";
    // The dot is required: a name merely ending in txt gets the extension.
    QTest::newRow("ends like it without the dot") << "mytxt"
                                                  << "mytxt.txt";
    QTest::newRow("Cyrillic folder") << "/home/я/Список"
                                     << "/home/я/Список.txt";
}

void TestNotepad::ensureExtension()
{
    QFETCH(QString, name);
    QTEST(EnsureExtension(name, "txt"), "result");
}

void TestNotepad::modalNotepadReturnsTheEditedLines()
{
    QString caption;
    QString file;
    QString shown;
    // The answer runs while ShowNotepad is blocked in its modal loop, so the captured values are
    // read before ShowNotepad returns.
    WhenModal edit([&](QWidget* notepad) {
        caption = notepad->windowTitle();
        file = FileOf(notepad);
        shown = Memo(notepad)->toPlainText();
        Memo(notepad)->moveCursor(QTextCursor::End);
        // Each character goes as its own key event carrying the text, so it passes through the
        // editor's typing path.
        for (const QChar ch : QStringLiteral("Ещё"))
            QTest::sendKeyEvent(QTest::Click, Memo(notepad), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        Choose(notepad, "Выход");
    });
    QStringList list{"Первая", "", "Третья"};
    // An empty caption gives the default title checked below.
    ShowNotepad("", list, true, "C:\\Список.txt");
    QVERIFY(edit.seen());
    QCOMPARE(caption, "Блокнот");
    QCOMPARE(file, "C:\\Список.txt");
    // Every item becomes a line ending in a newline, the empty middle one included.
    QCOMPARE(shown, "Первая\n\nТретья\n");
    // In modal mode the edited lines are written back into list. The text typed after the final
    // newline becomes a fourth item, and the trailing newline itself adds no empty item.
    QCOMPARE(list, QStringList({"Первая", "", "Третья", "Ещё"}));
    QVERIFY(OpenNotepads().isEmpty());
}

void TestNotepad::notepadNotModalReturnsAtOnce()
{
    QStringList list{"Строка"};
    // Not modal, so ShowNotepad returns with the window still open and list untouched.
    ShowNotepad("Расписание", list, false, "");
    QCOMPARE(list, QStringList{"Строка"});
    const QList<QWidget*> open = OpenNotepads();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.at(0)->windowTitle(), "Расписание");
    QVERIFY(!open.at(0)->isModal());
    QCOMPARE(FileOf(open.at(0)), "");

    QStringList empty;
    // An empty list still opens a window, the second one.
    ShowNotepad("", empty, false, "");
    QCOMPARE(empty, QStringList());
    QCOMPARE(OpenNotepads().size(), 2);
}

void TestNotepad::notepadsKeepTheirOwnTextsAndFiles()
{
    TestFolder folder;
    QStringList first{"Песня 1", "Песня 2"};
    QStringList second{"Другое"};
    ShowNotepad("", first, false, folder.file("Список песен.txt"));
    QWidget* one = OpenNotepads().at(0);
    ShowNotepad("", second, false, folder.file("Другой.txt"));
    // The order of OpenNotepads is not relied on: two is whichever window is not one.
    QWidget* two = OpenNotepads().at(0) == one ? OpenNotepads().at(1) : OpenNotepads().at(0);

    Memo(one)->moveCursor(QTextCursor::End);
    Memo(one)->insertPlainText("Песня 3");
    Choose(one, "Сохранить");
    // Saving writes each line with CRLF, a final CRLF included, in the ANSI code page.
    QCOMPARE(folder.read("Список песен.txt"), platform::encodeAnsi(u"Песня 1\r\nПесня 2\r\nПесня 3\r\n"));
    // Saving one notepad leaves the other notepad's file unwritten.
    QVERIFY(!QFile::exists(folder.file("Другой.txt")));

    Choose(two, "Сохранить");
    QCOMPARE(folder.read("Другой.txt"), platform::encodeAnsi(u"Другое\r\n"));
    QCOMPARE(Memo(two)->toPlainText(), "Другое\n");
}

void TestNotepad::saveWithoutAFileAsksForAName()
{
    TestFolder folder;
    QStringList list{"Расписание ближайших памяток:", "", "01.03.2024 08:00:00 - Чай"};
    ShowNotepad("", list, false, "");
    QWidget* notepad = OpenNotepads().at(0);

    // The answer is armed before the menu item, because the dialog opens modally inside Choose.
    AnswerFileDialog(folder.file("Расписание"), this);
    Choose(notepad, "Сохранить");
    // EnsureExtension added .txt to the name typed in the dialog.
    QCOMPARE(FileOf(notepad), folder.file("Расписание.txt"));
    QCOMPARE(folder.read("Расписание.txt"),
             platform::encodeAnsi(u"Расписание ближайших памяток:\r\n\r\n01.03.2024 08:00:00 - Чай\r\n"));

    // "Создать" forgets the file too, so the next save asks again; cancelling writes nothing.
    Choose(notepad, "Создать");
    QCOMPARE(Memo(notepad)->toPlainText(), "");
    QCOMPARE(FileOf(notepad), "");
    WhenModal* cancel = AnswerFileDialog("", this);
    Choose(notepad, "Сохранить");
    QVERIFY(cancel->seen());
    QCOMPARE(FileOf(notepad), "");
    // Only the first file exists, which shows the cancelled save wrote nothing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Расписание.txt"});

    // "Сохранить как..." replaces an existing file without asking.
    Memo(notepad)->setPlainText("Новое");
    // The capital extension is accepted as it stands, so the name shown keeps .TXT.
    AnswerFileDialog(folder.file("Расписание.TXT"), this);
    Choose(notepad, "Сохранить как...");
    QCOMPARE(FileOf(notepad), folder.file("Расписание.TXT"));
    QCOMPARE(folder.read("Расписание.TXT"), platform::encodeAnsi(u"Новое\r\n"));
}

void TestNotepad::openLoadsAListFile()
{
    TestFolder folder;
    // Mixes CRLF, LF and CR line ends and has no final break.
    folder.write("Старый.txt", platform::encodeAnsi(u"Один\r\nДва\nТри\rЧетыре"));
    QStringList list{"Было"};
    ShowNotepad("", list, false, "");
    QWidget* notepad = OpenNotepads().at(0);

    WhenModal* cancel = AnswerFileDialog("", this);
    Choose(notepad, "Открыть...");
    QVERIFY(cancel->seen());
    // A cancelled open leaves the text as it was.
    QCOMPARE(Memo(notepad)->toPlainText(), "Было\n");

    AnswerFileDialog(folder.file("Старый.txt"), this);
    Choose(notepad, "Открыть...");
    // Each kind of line break ends one line, so four lines are read.
    QCOMPARE(Memo(notepad)->toPlainText(), "Один\nДва\nТри\nЧетыре\n");
    QCOMPARE(FileOf(notepad), folder.file("Старый.txt"));

    // Saving writes the loaded file back in the program's own form.
    Choose(notepad, "Сохранить");
    QCOMPARE(folder.read("Старый.txt"), platform::encodeAnsi(u"Один\r\nДва\r\nТри\r\nЧетыре\r\n"));
}

void TestNotepad::fontSize_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("points");
    QTest::newRow("a size") << "30" << 30;
    // Zero, negative and non-numeric answers all leave the size unchanged at 14, the last size
    // chosen by the loop in fontSize.
    QTest::newRow("zero") << "0" << 14;
    QTest::newRow("negative") << "-3" << 14;
    QTest::newRow("not a number") << "abc" << 14;
}

void TestNotepad::fontSize()
{
    QStringList list{"Текст"};
    ShowNotepad("", list, false, "");
    QWidget* notepad = OpenNotepads().at(0);
    // The loop ends on 14 so that rows expecting no change can compare against a known size.
    for (const int points : {8, 10, 12, 18, 20, 14}) {
        Choose(notepad, QStringLiteral("%1 пт").arg(points));
        QCOMPARE(Memo(notepad)->font().pointSize(), points);
    }

    QFETCH(QString, answer);
    // The helpers are set up before the menu item because the size prompt opens modally inside
    // Choose.
    FieldTypist typist(answer);
    DialogAnswerer answerer("OK");
    Choose(notepad, "Другой...");
    QCOMPARE(answerer.captions(), QStringList{"Блокнот"});
    QVERIFY(answerer.texts().value(0).contains("Пожалуйста, введите размер шрифта:"));
    QTEST(Memo(notepad)->font().pointSize(), "points");
}

void TestNotepad::exitClosesTheWindow()
{
    QStringList list{"Текст"};
    ShowNotepad("", list, false, "");
    QPointer<QWidget> notepad = OpenNotepads().at(0);
    Choose(notepad, "Выход");
    QVERIFY(OpenNotepads().isEmpty());
    // Flushing deferred deletions shows that closing also deleted the window, not just hid it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(notepad.isNull());
}

namespace {
// Kept at file scope so that the plain function passed as the callback can store into it.
QStringList aboutShown;
void RememberAbout(const QString& name, const QString& description, const QString& version,
                   const QString& created, const QString& changed)
{
    aboutShown = {name, description, version, created, changed};
}
} // namespace

void TestNotepad::aboutNeedsTheAboutWindow()
{
    QStringList list;
    ShowNotepad("", list, false, "");
    QAction* about = nullptr;
    for (QAction* action : OpenNotepads().at(0)->findChild<QMenuBar*>()->findChildren<QAction*>())
        if (ShownCaption(action->text()) == "О программе...")
            about = action;
    QVERIFY(about);
    // Without an about callback the item exists but is disabled.
    QVERIFY(!about->isEnabled());
    OpenNotepads().at(0)->close();

    SetNotepadAbout(RememberAbout);
    ShowNotepad("", list, false, "");
    Choose(OpenNotepads().at(0), "О программе...");
    // The notepad passes its own fixed details to the callback, its default title first.
    QCOMPARE(aboutShown, QStringList({"Блокнот", "Это подпрограмма, входящая в компект основных программ",
                                      "1.2.2", "14.07.2015", "10.05.2021"}));
}

QTEST_MAIN(TestNotepad)
#include "tst_notepad.moc"
