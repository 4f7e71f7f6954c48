#pragma once

#include <QPixmap>
#include <QVector>

// The maker's six portraits, 205 by 256 each, drawn once when a photo or biography window opens
// and let go when it closes. They are drawn for a screen of the given device pixel ratio, so that
// they are sharp at any scale.
class PictureStore {
public:
    static constexpr int Count = 6;

    explicit PictureStore(qreal devicePixelRatio = 1);

    // Portraits are numbered 1 to Count.
    const QPixmap& Picture(int number) const;
    // Their size on the screen, whatever the ratio they are drawn for.
    QSize Size() const;

private:
    QVector<QPixmap> pictures_;
};
