#pragma once

#include <QObject>
#include <QString>

// Types an answer into an input dialog's text field as soon as the field shows, a character at a
// time as a user would (QTest::keyClicks cannot type Cyrillic), before a button is pressed. It
// keeps the text the field was opened with.
class FieldTypist : public QObject {
public:
    explicit FieldTypist(const QString& answer);
    ~FieldTypist() override;

    QString initialText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString answer_;
};
