#pragma once

#include <QPixmap>
#include <QVector>

// The maker's six portraits, 205 by 256 each, drawn once when a photo or biography window opens
// and let go when it closes.
class PictureStore {
public:
    static constexpr int Count = 6;

    PictureStore();

    // Portraits are numbered 1 to Count.
    const QPixmap& Picture(int number) const;
    QSize Size() const;

private:
    QVector<QPixmap> pictures_;
};
