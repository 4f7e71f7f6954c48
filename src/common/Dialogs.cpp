/*
 * Builds the program's message dialogs on DialogWindow. MessageDialog closes up the button
 * captions, then lays out an optional standard icon, a wrapping label and up to three buttons
 * centred in a window at least 256 wide. It plays the kind's sound and returns the number of the
 * button pressed. Without a widget application every dialog only writes its caption and text to
 * the warning log. InfoDialog and YesNoDialog fix the captions and kind, and MaxOf serves the
 * layout arithmetic.
 */
#include "common/Dialogs.h"

#include "common/DialogWindow.h"
#include "common/ProgramIdentity.h"
#include "platform/ShownText.h"
#include "platform/SystemSounds.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <utility>

void ShowMessageBox(const QString& caption, const QString& text)
{
    const QString title = caption.isEmpty() ? ProgramTitle() : caption;
    if (!DialogWindow::CanShow()) {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
        return;
    }
    // Plain text keeps markup-like characters in the message from being read as rich text.
    QMessageBox box(QMessageBox::NoIcon, title, platform::shownTextInBox(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowMessageText(const QString& text) { ShowMessageBox(QString(), text); }

quint8 MessageDialog(const QString& caption, const QString& text, const QString& button1,
                     const QString& button2, const QString& button3, quint8 kind)
{
    // Callers leave out the buttons they do not need; the rest close up to the left.
    QString b1 = button1, b2 = button2, b3 = button3;
    // The loop repeats while the first slot is still empty. For instance ("", "", "Нет") needs two
    // passes and ends with "Нет" first and the others empty; three empty captions give a single
    // "OK".
    do {
        if (b1.isEmpty()) {
            b1 = std::exchange(b2, b3);
            b3.clear();
        }
        if (b2.isEmpty()) {
            b2 = b3;
            b3.clear();
        }
        if (b1.isEmpty() && b2.isEmpty() && b3.isEmpty())
            b1 = QStringLiteral("OK");
    } while (b1.isEmpty());

    const QString title = caption.isEmpty() ? ProgramTitle() : caption;
    if (!DialogWindow::CanShow()) {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
        return 0;
    }
    DialogWindow form(title);

    static constexpr QStyle::StandardPixmap icons[] = {
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxQuestion};
    // What the icon says, for a screen reader.
    static const QString iconNames[] = {QStringLiteral("Ошибка"), QStringLiteral("Предупреждение"),
                                        QStringLiteral("Сведения"), QStringLiteral("Вопрос")};
    // Kinds 0 to 3 index the icon, name and sound arrays; any kind from MessagePlain up shows no
    // icon and plays no sound.
    if (kind < MessagePlain) {
        auto* image = new QLabel(&form);
        image->setObjectName(QStringLiteral("Image1"));
        image->setGeometry(8, 8, 32, 32);
        image->setPixmap(form.style()->standardIcon(icons[kind], nullptr, &form).pixmap(32, 32));
        image->setAccessibleName(iconNames[kind]);
    }

    // With an icon, the text starts at 48: the icon's 8-pixel margin, its 32 pixels and another 8.
    QLabel* message = form.addLabel(kind == MessagePlain ? 8 : 48, 8, 600, text);
    message->setObjectName(QStringLiteral("Label1"));
    const QRect messagePlace = form.placeOf(message);
    // The window reaches the label's right edge plus an 8-pixel margin, but is never narrower than
    // 256.
    const int clientWidth = MaxOf({256, messagePlace.right() + 1 + 8});
    form.setClientWidth(clientWidth);
    int y = messagePlace.bottom() + 1 + 8;
    if (kind != MessagePlain)
        y = MaxOf({y, 48});

    QPushButton* first = form.addButton(b1, 0, y);
    first->setDefault(true);
    // Half a button plus 4 is taken off for each extra button. With width 256 and three buttons,
    // left = 90 - 41 - 41 = 8, so the buttons sit at 8, 91 and 174 and end at 249.
    int left = (clientWidth - first->width()) / 2;
    if (!b2.isEmpty())
        left -= first->width() / 2 + 4;
    if (!b3.isEmpty())
        left -= first->width() / 2 + 4;
    first->move(left, y);
    // The second and third buttons are always created and only hidden, so codes 2 and 3 stay tied
    // to their positions.
    QPushButton* second = form.addButton(b2, first->x() + first->width() + 8, y);
    second->setVisible(!b2.isEmpty());
    QPushButton* third = form.addButton(b3, second->x() + second->width() + 8, y);
    third->setVisible(!b3.isEmpty());
    int code = 0;
    for (QPushButton* button : {first, second, third}) {
        ++code;
        // The code is captured by value, so each button reports its own number, 1 to 3.
        QObject::connect(button, &QPushButton::clicked, &form, [&form, code] {
            form.i1 = code;
            form.accept();
        });
    }
    form.setClientHeight(y + third->height() + 8);

    static constexpr platform::MessageSound sounds[] = {
        platform::MessageSound::Error, platform::MessageSound::Warning, platform::MessageSound::Information,
        platform::MessageSound::Question};
    if (kind < MessagePlain)
        platform::playMessageSound(sounds[kind], &form);

    // Closing with the close box or Escape calls no button handler, so the 0 set here is returned.
    form.i1 = 0;
    form.ShowModal();
    return quint8(form.i1 & 0xFF);
}

quint8 InfoDialog(const QString& caption, const QString& text)
{
    return MessageDialog(caption, text, QStringLiteral("OK"), QString(), QString(), MessageInformation);
}

quint8 YesNoDialog(const QString& caption, const QString& text)
{
    return MessageDialog(caption, text, QStringLiteral("Да"), QStringLiteral("Нет"), QString(),
                         MessageQuestion);
}

qint32 MaxOf(std::initializer_list<qint32> values)
{
    // An empty list has no largest element; 0 keeps a careless caller going.
    return values.size() == 0 ? 0 : std::max(values);
}
