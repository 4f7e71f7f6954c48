#include "common/ProblemNotice.h"

#include "common/Dialogs.h"

#include <QCoreApplication>
#include <QTimer>

void ProblemNotice::report(const QString& text)
{
    if (active_)
        return;
    active_ = true;
    // The lambda holds copies: the notice's owner may be gone by the time the message opens.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [caption = caption_, text] { ShowMessageBox(caption, text); });
}
