#pragma once

#include "about/BiographyKeySequence.h"

#include <QObject>

class QCoreApplication;

// Watches the keys typed into the program's own windows, modal dialogs included, for the
// biography key sequence. It sees nothing typed into other programs: it looks at the key
// events this application receives, and only at the first delivery of each (to its window).
class BiographyKeyWatcher : public QObject {
    Q_OBJECT
public:
    // Watches from now until it is destroyed; the application owns it.
    explicit BiographyKeyWatcher(QCoreApplication& application, const QString& keys);

signals:
    // The sequence was completed. Sent from the event loop after the key's delivery has ended,
    // so that a modal window opened here does not run inside the key event.
    void SequenceTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BiographyKeySequence sequence_;
};
