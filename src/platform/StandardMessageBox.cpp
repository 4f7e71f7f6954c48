/*
 * showStandardError hands the message to the handler that setStandardErrorHandler stored, when
 * there is one; otherwise it logs a warning where no widget application runs, or shows a modal
 * plain-text box whose text shownTextInBox has cut.
 */
#include "platform/StandardMessageBox.h"

#include "platform/ShownText.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {
StandardErrorHandler& handler()
{
    static StandardErrorHandler instance;
    return instance;
}
} // namespace

void showStandardError(const QString& caption, const QString& text)
{
    if (handler()) {
        handler()(caption, text);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, shownTextInBox(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void setStandardErrorHandler(StandardErrorHandler newHandler) { handler() = std::move(newHandler); }

} // namespace platform
