/*
 * Builds the notepad window in code and shows it for a list. The lines are joined into the text
 * field when the window is built and split back out whenever Lines is called. The File menu loads
 * and saves through the list-file functions. The window keeps its current path only in the
 * status-bar label, so Save reads it from there and falls back to Save As when it is empty. The
 * About item calls the function pointer installed by SetNotepadAbout. Modal notepads are owned by
 * ShowNotepad and read back when closed, while non-modal ones delete themselves on close.
 */
#include "common/Notepad.h"

#include "common/DialogWindow.h"
#include "common/Dialogs.h"
#include "common/ListFiles.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {
// Stays null until SetNotepadAbout is called. It is read as each window is built to enable or
// disable that window's About item.
NotepadAboutFunction showAboutFunction = nullptr;

const QString NotepadName = QStringLiteral("Блокнот");

// A line break at the very end of the text starts no new line, as in a list file.
QStringList LinesOfText(QString text)
{
    if (text.isEmpty())
        return {};
    // CR LF and a lone CR are first turned into LF, so each of them ends exactly one line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // split leaves an empty last item after a final LF. Dropping it makes TextOfLines and
    // LinesOfText undo each other: ["a",""] gives "a\n\n", which gives back ["a",""].
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString TextOfLines(const QStringList& lines)
{
    // Each line, the last one too, gets an LF, which LinesOfText then drops again.
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

class NotepadWindow : public DialogWindow {
public:
    NotepadWindow(const QString& caption, const QStringList& lines, const QString& filePath);

    QStringList Lines() const { return LinesOfText(memo_->toPlainText()); }

private:
    QAction* addItem(QMenu* menu, const QString& text, const std::function<void()>& action);
    void Create();
    void OpenFile();
    void Save();
    void SaveAs();
    void AskFontSize();
    void SetFontSize(int points);

    QPlainTextEdit* memo_;
    QLabel* file_;
};

NotepadWindow::NotepadWindow(const QString& caption, const QStringList& lines, const QString& filePath)
    : DialogWindow(caption.isEmpty() ? NotepadName : caption)
{
    // Only the title, system menu, maximize and close hints are kept, so the window has no
    // minimize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(600, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menuBar = new QMenuBar(this);
    // setMenuBar puts the bar above the layout's widgets rather than among them.
    layout->setMenuBar(menuBar);
    QMenu* fileMenu = menuBar->addMenu(QStringLiteral("&Файл"));
    addItem(fileMenu, QStringLiteral("&Создать"), [this] { Create(); });
    addItem(fileMenu, QStringLiteral("&Открыть..."), [this] { OpenFile(); });
    addItem(fileMenu, QStringLiteral("Со&хранить"), [this] { Save(); });
    addItem(fileMenu, QStringLiteral("Сохранить &как..."), [this] { SaveAs(); });
    fileMenu->addSeparator();
    addItem(fileMenu, QStringLiteral("&Выход"), [this] { close(); });
    QMenu* sizeMenu = menuBar->addMenu(QStringLiteral("&Размер"));
    // Each fixed size captures its own value in the lambda that calls SetFontSize.
    for (const int points : {8, 10, 12, 14, 18, 20})
        addItem(sizeMenu, QStringLiteral("%1 пт").arg(points), [this, points] { SetFontSize(points); });
    addItem(sizeMenu, QStringLiteral("&Другой..."), [this] { AskFontSize(); });
    QMenu* helpMenu = menuBar->addMenu(QStringLiteral("&Справка"));
    QAction* about = addItem(helpMenu, QStringLiteral("&О программе..."), [] {
        showAboutFunction(
            NotepadName, QStringLiteral("Это подпрограмма, входящая в компект основных программ"),
            QStringLiteral("1.2.2"), QStringLiteral("14.07.2015"), QStringLiteral("10.05.2021"));
    });
    // This is checked once, here. A function installed later does not enable the item in windows
    // that are already open.
    about->setEnabled(showAboutFunction != nullptr);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    // With no wrapping, one text line on screen is one list line, and both scroll bars are always
    // shown.
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setPlainText(TextOfLines(lines));
    // The window's one field: a screen reader names it by the window.
    memo_->setAccessibleName(windowTitle());
    layout->addWidget(memo_, 1);

    // The file sits in a panel of its own: a status message would be wiped by the menu's hover tips.
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    // The label's text is the path that Save writes to. Plain-text format shows a path with "<" or
    // "&" exactly as it is.
    file_ = new QLabel(filePath, statusBar);
    file_->setTextFormat(Qt::PlainText);
    statusBar->addWidget(file_, 1);
    layout->addWidget(statusBar);
}

QAction* NotepadWindow::addItem(QMenu* menu, const QString& text, const std::function<void()>& action)
{
    QAction* item = menu->addAction(text);
    // The connection keeps its own copy of the action and uses this window as its context, so it
    // is dropped when the window is destroyed.
    connect(item, &QAction::triggered, this, action);
    return item;
}

void NotepadWindow::Create()
{
    // Clearing the label as well means the next Save asks for a file name.
    memo_->clear();
    file_->clear();
}

void NotepadWindow::OpenFile()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog leaves both the text and the file as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QStringList lines;
    // LoadList decodes UTF-8 or ANSI just as it does for list files, so the text shows whichever
    // encoding the file used.
    LoadList(lines, path);
    memo_->setPlainText(TextOfLines(lines));
    file_->setText(path);
}

void NotepadWindow::Save()
{
    // An empty label means there is no file yet, so the user is asked for one.
    if (file_->text().isEmpty())
        SaveAs();
    else
        SaveList(Lines(), file_->text());
}

void NotepadWindow::SaveAs()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // No overwrite question is asked, so an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // "list" becomes "list.txt", so the name saved and shown may differ from what was typed.
    const QString path = EnsureExtension(dialog.selectedFiles().constFirst(), QStringLiteral("txt"));
    SaveList(Lines(), path);
    file_->setText(path);
}

void NotepadWindow::AskFontSize()
{
    const qint32 points = InputNumber(NotepadName, QStringLiteral("Пожалуйста, введите размер шрифта:"),
                                      memo_->font().pointSize());
    if (points > 0)
        SetFontSize(points);
}

void NotepadWindow::SetFontSize(int points)
{
    QFont font = memo_->font();
    font.setPointSize(points);
    memo_->setFont(font);
}
} // namespace

void ShowNotepad(const QString& caption, QStringList& list, bool modal, const QString& filePath)
{
    // When no dialog can be shown, the list is left untouched.
    if (!DialogWindow::CanShow())
        return;
    if (modal) {
        // The modal window is owned here. It is destroyed when the function returns, after its
        // text has been copied back.
        const auto window = std::make_unique<NotepadWindow>(caption, list, filePath);
        window->ShowModal();
        list = window->Lines();
        return;
    }
    auto* window = new NotepadWindow(caption, list, filePath);
    // The non-modal window deletes itself on close, and nothing here keeps a pointer to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    // The window is centred on the primary screen's full geometry when there is a primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
    window->show();
    // This call returns at once, so the list receives the window's starting text, not any later
    // edits.
    list = window->Lines();
}

QString EnsureExtension(const QString& fileName, const QString& extension)
{
    // Only the ending is compared without regard to case; the extension is appended exactly as
    // given. "a.TXT" with "txt" stays as it is, while "a" with "Txt" gives "a.Txt".
    const QString ending = QLatin1Char('.') + extension.toLower();
    if (fileName.toLower().endsWith(ending))
        return fileName;
    return fileName + QLatin1Char('.') + extension;
}

void SetNotepadAbout(NotepadAboutFunction showAbout) { showAboutFunction = showAbout; }
