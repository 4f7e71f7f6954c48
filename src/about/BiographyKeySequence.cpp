#include "about/BiographyKeySequence.h"

#include <algorithm>

namespace {
// The Russian layout's letters on the keys of the Latin letters A to Z.
const QString RussianOnLatinKeys = QStringLiteral("ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ");

// The Latin letter or digit on the key, in capitals; a null character for any other key.
QChar KeyFace(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QChar(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return QChar(qtKey);
    if (qtKey > 0 && qtKey <= 0xFFFF) {
        const int latin = RussianOnLatinKeys.indexOf(QChar(qtKey).toUpper());
        if (latin >= 0)
            return QChar('A' + latin);
    }
    return {};
}
} // namespace

BiographyKeySequence::BiographyKeySequence(const QString& keys) : keys_(keys.toUpper())
{
    Q_ASSERT(keys_.size() == Steps);
}

bool BiographyKeySequence::matches(int step, int qtKey, Qt::KeyboardModifiers modifiers) const
{
    if (step == 0 && !(modifiers & Qt::ShiftModifier))
        return false;
    const QChar face = KeyFace(qtKey);
    return !face.isNull() && step < keys_.size() && face == keys_.at(step);
}

bool BiographyKeySequence::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QDateTime& now)
{
    if (done_ > 0 && last_.msecsTo(now) >= StepTimeoutMs)
        done_ = 0;
    if (done_ > 0 && matches(done_, qtKey, modifiers)) {
        ++done_;
        last_ = now;
    } else if (matches(0, qtKey, modifiers)) {
        done_ = std::max(done_, 1);
        last_ = now;
    }
    if (done_ < Steps)
        return false;
    done_ = 0;
    return true;
}
