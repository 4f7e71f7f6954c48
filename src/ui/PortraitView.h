#pragma once

#include <QLabel>

class PictureStore;

// The maker's portrait, named "Image": it starts with the sixth, and each click shows the next,
// from the first round to the sixth again. Space or Enter does the same when it has the focus.
class PortraitView : public QLabel {
    Q_OBJECT
public:
    PortraitView(const PictureStore& pictures, QWidget* parent);

    int Shown() const { return shown_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(int number);
    void showNext();

    const PictureStore& pictures_;
    int shown_ = 0;
};
