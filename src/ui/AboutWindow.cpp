/*
 * Builds the modal About window and, at start-up, links the notepad's About command and the
 * biography key sequence to their windows. The window lays itself out by hand: width_ and y_ grow
 * as each label is placed, rows stack downward under the title, and their final values size the
 * client area. The buttons are placed from that finished height. A close request is ignored unless
 * the OK button has set leaving_ first.
 */
#include "ui/AboutWindow.h"

#include "about/BiographyKeyWatcher.h"
#include "about/MakerDetails.h"
#include "common/DialogWindow.h"
#include "common/Notepad.h"
#include "common/ProgramIdentity.h"
#include "ui/BiographyWindow.h"
#include "ui/PhotoWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {
const QColor Maroon(128, 0, 0);
const QColor Blue(0, 0, 255);

// The window has no title-bar buttons; should the window manager offer a close anyway, it does
// nothing: "OK" is the way out.
class AboutWindow : public DialogWindow {
public:
    AboutWindow(const QString& name, const QString& description, const QString& version,
                const QString& created, const QString& modified);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* addText(int left, int top, const QString& text);
    int valueColumn(int valueLeft, const QStringList& captions) const;
    void addRow(int valueLeft, const QString& caption, const QString& value);

    int width_ = 0;
    int y_ = 0;
    bool leaving_ = false;
};

AboutWindow::AboutWindow(const QString& name, const QString& description, const QString& version,
                         const QString& created, const QString& modified)
    : DialogWindow(QStringLiteral("О программе \"%1\"").arg(name))
{
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without its buttons, and the
    // fixed-size hint keeps the frame from offering a resize on Windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    QLabel* title = addText(8, 8, name);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(14);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, Maroon);
    title->setPalette(titlePalette);
    title->adjustSize();
    // The title sets the first size, with 8 pixels of margin each side: a title 200 wide and 24
    // high gives width_ 216 and y_ 40.
    width_ = title->width() + 16;
    y_ = title->height() + 16;

    if (!description.isEmpty()) {
        // The description sits 8 pixels closer under the title than a row would and has no
        // caption, so its value starts at the left margin; 4 more pixels then part it from the
        // dates.
        y_ -= 8;
        addRow(8, QString(), description);
        y_ += 4;
    }
    const QString versionCaption = QStringLiteral("Версия:");
    const QString createdCaption = QStringLiteral("Дата создания:");
    const QString modifiedCaption = QStringLiteral("Дата изменения:");
    // One column serves all three date captions, even those whose rows are not shown, so the
    // values line up whichever rows appear.
    const int datesLeft = valueColumn(100, {versionCaption, createdCaption, modifiedCaption});
    if (!version.isEmpty())
        addRow(datesLeft, versionCaption, version);
    if (!created.isEmpty())
        addRow(datesLeft, createdCaption, created);
    if (!modified.isEmpty())
        addRow(datesLeft, modifiedCaption, modified);

    y_ += 4;
    QLabel* contacts = addText(8, y_, QStringLiteral("Мои координаты:"));
    QFont bold = contacts->font();
    bold.setBold(true);
    contacts->setFont(bold);
    contacts->adjustSize();
    y_ += contacts->height() + 4;

    const QString emailCaption = QStringLiteral("E-mail:");
    const QString siteCaption = QStringLiteral("Сайт:");
    const int contactsLeft = valueColumn(45, {emailCaption, siteCaption});
    addRow(contactsLeft, emailCaption, MakerEmailText());
    addRow(contactsLeft, siteCaption, MakerSiteAddress());
    y_ += 4;
    const QString authorCaption = QStringLiteral("Автор этой программы:");
    addRow(valueColumn(132, {authorCaption}), authorCaption, MakerAuthorLine());
    y_ += 4;

    QPushButton* ok = addButton(QStringLiteral("OK"), 0, 0);
    // Both buttons are right-aligned 8 pixels in from width_ and measured up from the final y_:
    // OK's bottom is 40 pixels above it, and Фото sits one button height plus 4 pixels above OK.
    ok->move(width_ - ok->width() - 8, y_ - ok->height() - 40);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        leaving_ = true;
        accept();
    });
    QPushButton* photo = addButton(QStringLiteral("&Фото"), 0, 0);
    photo->move(width_ - photo->width() - 8, y_ - 2 * photo->height() - 44);
    connect(photo, &QPushButton::clicked, this, [] { ShowPhotoWindow(); });

    // By now width_ holds the widest row plus its margin and y_ the bottom of the last row, and
    // these become the client area.
    setClientWidth(width_);
    setClientHeight(y_);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    if (leaving_)
        DialogWindow::closeEvent(event);
    else
        event->ignore();
}

QLabel* AboutWindow::addText(int left, int top, const QString& text)
{
    auto* label = new QLabel(this);
    // Plain text keeps a name or value that contains markup characters from being shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // Sized to its text before it is placed, so callers can read its width and height at once.
    label->adjustSize();
    label->move(left, top);
    return label;
}

// The values stand in a column that suits the captions of a narrow system font; a wider font
// moves the column right, so that no caption runs under its value.
int AboutWindow::valueColumn(int valueLeft, const QStringList& captions) const
{
    // Each caption asks for its 8-pixel left margin, its own width and a 6-pixel gap: a caption
    // 110 wide asks for 124, which beats a default of 100.
    int column = valueLeft;
    for (const QString& caption : captions)
        column = std::max(column, 8 + fontMetrics().horizontalAdvance(caption) + 6);
    return column;
}

void AboutWindow::addRow(int valueLeft, const QString& caption, const QString& value)
{
    if (!caption.isEmpty())
        addText(8, y_, caption);
    QLabel* shown = addText(valueLeft, y_, value);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, Blue);
    shown->setPalette(palette);
    // The window widens to fit the longest value, and each row moves y_ down by its value's height
    // plus 4.
    width_ = std::max(width_, valueLeft + shown->width() + 8);
    y_ += shown->height() + 4;
}
} // namespace

void ShowAboutDialog(const QString& name, const QString& description, const QString& version,
                     const QString& created, const QString& modified)
{
    // When CanShow is false nothing is built or shown.
    if (!DialogWindow::CanShow())
        return;
    // The window is owned here and destroyed as ShowModal returns, so each call builds a fresh
    // one.
    const auto window = std::make_unique<AboutWindow>(name, description, version, created, modified);
    window->ShowModal();
}

void InstallAboutWindows(QCoreApplication& application)
{
    SetNotepadAbout(&ShowAboutDialog);
    auto* watcher = new BiographyKeyWatcher(application, BiographyKeys());
    // The watcher is the connection's context, so the slot goes when the watcher does.
    QObject::connect(watcher, &BiographyKeyWatcher::SequenceTyped, watcher, [] { ShowBiographyWindow(); });
}
