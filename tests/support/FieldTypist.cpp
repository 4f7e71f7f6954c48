/*
 * Installed as an application-wide event filter for its lifetime, it reacts to the Show event of
 * any QLineEdit. It saves the field's text, clears the field, and types the answer one character
 * per key event.
 */
#include "FieldTypist.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

FieldTypist::FieldTypist(const QString& answer) : answer_(answer) { qApp->installEventFilter(this); }

FieldTypist::~FieldTypist() { qApp->removeEventFilter(this); }

bool FieldTypist::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::Show) {
        initialText = field->text();
        field->clear();
        for (const QChar ch : answer_)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Returning false lets the Show event go on to the field.
    return false;
}
