#include "about/BiographyKeyWatcher.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QKeyEvent>

BiographyKeyWatcher::BiographyKeyWatcher(QCoreApplication& application, const QString& keys)
    : QObject(&application), sequence_(keys)
{
    application.installEventFilter(this);
}

bool BiographyKeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the window first and then the widgets inside it, each time through this
    // filter: the window's copy is the one that counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat() &&
            sequence_.KeyDown(key->key(), key->modifiers(), platform::currentDateTime()))
            QMetaObject::invokeMethod(this, &BiographyKeyWatcher::SequenceTyped, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
