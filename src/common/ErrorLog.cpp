#include "common/ErrorLog.h"

#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "common/TextRoutines.h"
#include "common/TextWrapping.h"

#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>

namespace {
// A tick that fails while the report is open must not open a second one over it.
bool reportShowing = false;
// Lines that could not be written because the log could not be read (busy, unreadable): saving
// over it would lose what it holds, so they wait for the next write.
QStringList unwrittenLines;
} // namespace

QString ErrorLogPath() { return ProgramFile(QStringLiteral("Ошибки программы.txt")); }

QString AuthorNameDative() { return QStringLiteral("автору программы «Вермело»"); }

QString FailureContext(const QString& handler)
{
    try {
        throw;
    } catch (const FailedStep& failure) {
        return handler + failure.step();
    } catch (...) {
        return handler;
    }
}

namespace {
// Appends the line unless the log's last line already holds the context; false when nothing was
// appended.
bool AppendToLog(const QString& context)
{
    QStringList log;
    const QString path = ErrorLogPath();
    const bool read = LoadList(log, path) || !QFile::exists(path);
    const QString last =
        read ? GetLine(log, log.size() - 1) : GetLine(unwrittenLines, unwrittenLines.size() - 1);
    if (!last.isEmpty() && !context.isEmpty() && last.contains(context))
        return false;
    unwrittenLines.append(QStringLiteral("%1 (%2)").arg(context, DateTimeText()));
    if (read && SaveList(log + unwrittenLines, path))
        unwrittenLines.clear();
    return true;
}
} // namespace

void RecordError(const QString& context)
{
    if (AppendToLog(context))
        ShowErrorReport();
}

void NoteInErrorLog(const QString& text) { AppendToLog(text); }

namespace {
// Pixels kept free at the right of the log's lines: the text cursor and rounding.
constexpr int LogWindowSlack = 4;

void ShowLogWindow(const QStringList& log)
{
    QDialog window;
    window.setWindowTitle(ProgramTitle() + QStringLiteral(": ошибки"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint);
    window.setFixedSize(300, 400);

    auto* memo = new QPlainTextEdit(&window);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setAccessibleName(window.windowTitle());
    memo->setGeometry(0, 0, window.width(), window.height() - 40);
    // The log's lines hold paths: they are wrapped the program's way (TextWrapping.h), with the
    // field's own wrapping left as a fallback should the measure be a pixel off.
    const int margins = 2 * memo->frameWidth() + memo->verticalScrollBar()->sizeHint().width() +
                        2 * qCeil(memo->document()->documentMargin()) + LogWindowSlack;
    const QFontMetrics metrics(memo->font());
    const QStringList lines =
        WrapText(log.join(QLatin1Char('\n')), memo->width() - margins,
                 [&metrics](const QString& piece) { return metrics.horizontalAdvance(piece); });
    memo->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->resize(75, 25);
    ok->move(window.width() / 2 - ok->width() / 2, window.height() - ok->height() - 10);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.exec();
}
} // namespace

void ShowErrorReport()
{
    const QString path = ErrorLogPath();
    if (reportShowing || !QFile::exists(path))
        return;
    reportShowing = true;
    QStringList log;
    LoadList(log, path);
    if (!log.isEmpty()) {
        const QString text =
            QStringLiteral("В программе произошло %1.%2Сообщите автору этой программы %3 (или "
                           "отправьте ему файл \"%4\").%5Кнопка \"Ошибки\" - посмотреть какие "
                           "ошибки допустила программа.")
                .arg(CountText(log.size(), QStringLiteral("ошибка"), QStringLiteral("ошибки"),
                               QStringLiteral("ошибок")),
                     QStringLiteral("\r"), AuthorNameDative(), path, QStringLiteral("\r\r"));
        if (MessageDialog(ProgramTitle() + QStringLiteral(": сообщение"), text, QStringLiteral("OK"),
                          QStringLiteral("Ошибки"), QString(), MessageInformation) == 2)
            ShowLogWindow(log);
    }
    reportShowing = false;
}
