/*
 * Builds modal input windows on DialogWindow: a column of text fields, each with its own prompt,
 * edit mask and optional password character, and an editable list to choose from. Each window is
 * built only when DialogWindow::CanShow allows; otherwise the results are empty, or -1 for an
 * index. The OK handlers set form.i1 to 1 before accepting, and after ShowModal returns the
 * results are read only when i1 is 1; the fields are found again by their object names, numbered
 * from 1. InputText, InputNumber and SelectIndexFromList wrap the two general dialogs for one
 * field or one result.
 */
#include "common/Dialogs.h"

#include "common/DialogWindow.h"
#include "common/EditMask.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>

namespace {

// Blanks and control characters at either end, as the typed texts are compared and returned.
QString trimBlanks(const QString& text)
{
    // Every character with a code up to 32 counts as blank: "  ab\t" gives "ab".
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    return text.mid(first, last - first);
}

// Shows every typed character of one field as the caller's password character.
class PasswordCharacterStyle : public QProxyStyle {
public:
    // Each field gets its own style object, parented to the field so that it is deleted with it.
    explicit PasswordCharacterStyle(QChar character) : character_(character) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar character_;
};

// The names let the OK handler and the result loop find every field again: rows count from 1 until
// findChild finds no field of the next number.
QString fieldName(int row) { return QStringLiteral("Form1MaskEdit") + QString::number(row); }

} // namespace

void InputTexts(const QString& caption, const QStringList& prompts, const QStringList& initialTexts,
                const QStringList& editMasks, const QList<QChar>& passwordChars, QStringList& result)
{
    // The result may be one of the argument lists, so it is replaced only after the window has closed.
    QStringList texts;
    if (DialogWindow::CanShow()) {
        DialogWindow form(caption.isEmpty() ? ProgramTitle() : caption);
        // The longest of the three lists sets the row count, at least 1; value() gives an empty
        // text or a null character for rows a list lacks, and password characters beyond the last
        // row are ignored.
        const qsizetype rows =
            std::max({prompts.size(), initialTexts.size(), editMasks.size(), qsizetype(1)});
        int fieldWidth = 200;
        int y = 8;
        QList<QLineEdit*> fields;
        for (qsizetype row = 0; row < rows; ++row) {
            const QString prompt = prompts.value(row);
            QLabel* label =
                form.addLabel(8, y, 700, prompt.isEmpty() ? QStringLiteral("Введите текст:") : prompt);
            // The fields grow to the widest prompt, never narrower than 200 pixels.
            fieldWidth = MaxOf({fieldWidth, label->width()});
            y += label->height() + 8;

            auto* field = new QLineEdit(&form);
            field->setObjectName(fieldName(int(row) + 1));
            field->move(8, y);
            const QChar passwordChar = passwordChars.value(row);
            // A null character leaves the field plain.
            if (!passwordChar.isNull()) {
                auto* style = new PasswordCharacterStyle(passwordChar);
                style->setParent(field);
                field->setStyle(style);
                field->setEchoMode(QLineEdit::Password);
            }
            // The mask is set before the text, so the initial text is laid into the mask's
            // positions rather than having the mask laid over it later.
            field->setInputMask(InputMaskOf(editMasks.value(row)));
            field->setText(initialTexts.value(row));
            // A screen reader names the field by its prompt.
            label->setBuddy(field);
            fields.append(field);
            y += 33;
        }
        // Only after every label is placed is the widest known, so every field gets the same width
        // here.
        for (QLineEdit* field : fields)
            field->resize(fieldWidth, field->sizeHint().height());
        form.setClientWidth(fieldWidth + 16);
        const auto [ok, cancel] = form.addOkCancel(y);
        form.setClientHeight(y + ok->height() + 8);

        QObject::connect(ok, &QPushButton::clicked, &form, [&form] {
            // One field that holds more than blanks is enough to accept the window.
            for (int row = 1; const auto* field = form.findChild<QLineEdit*>(fieldName(row)); ++row)
                if (!trimBlanks(field->text()).isEmpty()) {
                    form.i1 = 1;
                    form.accept();
                    return;
                }
            // With every field blank the window stays open behind the message.
            ShowMessageBox(ProgramTitle(), QStringLiteral("Пожалуйста, введите требуемые данные!"));
        });

        fields.first()->setFocus();
        form.i1 = 0;
        form.ShowModal();
        // Cancel or closing the window leaves i1 at 0, so the result is an empty list.
        if (form.i1 == 1)
            for (int row = 1; const auto* field = form.findChild<QLineEdit*>(fieldName(row)); ++row)
                texts.append(trimBlanks(field->text()));
    }
    result = texts;
}

QString InputText(const QString& caption, const QString& prompt, const QString& initialText,
                  const QString& editMask, QChar passwordChar)
{
    QStringList result;
    InputTexts(caption, {prompt}, {initialText}, {editMask}, {passwordChar}, result);
    // An empty text when the window was cancelled or could not be shown.
    return result.value(0);
}

qint32 InputNumber(const QString& caption, const QString& prompt, qint32 defaultValue)
{
    const QString text =
        InputText(caption.isEmpty() ? ProgramTitle() + QStringLiteral(": Ввод числа") : caption,
                  prompt.isEmpty() ? QStringLiteral("Пожалуйста, введите число!") : prompt,
                  QString::number(defaultValue));
    // Only the low 32 bits of what was typed count.
    return static_cast<qint32>(TextToInt(text));
}

void SelectFromList(const QString& caption, const QString& prompt, const QStringList& items, int& index,
                    QString& text)
{
    int chosenIndex = -1;
    QString chosenText;
    if (DialogWindow::CanShow()) {
        DialogWindow form(caption.isEmpty() ? ProgramTitle() + QStringLiteral(": Выбор элемента из списка")
                                            : caption);
        const QString shownPrompt = prompt.isEmpty() ? QStringLiteral("Выберите элемент из списка:") : prompt;
        QLabel* label = form.addLabel(8, 8, 600, shownPrompt);
        const int listWidth = MaxOf({256, label->width()});
        form.setClientWidth(listWidth + 16);

        auto* list = new QComboBox(&form);
        list->setObjectName(QStringLiteral("ComboBox"));
        list->setEditable(true);
        // Typed texts are never added to the list's items.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMaxVisibleItems(20);
        list->addItems(items);
        // No item is chosen at first, so the field starts empty and OK demands a choice or a typed
        // text.
        list->setCurrentIndex(-1);
        list->setGeometry(8, label->y() + label->height() + 8, listWidth, list->sizeHint().height());
        // A screen reader names the list by the prompt above it.
        list->setAccessibleName(shownPrompt);
        list->lineEdit()->setAccessibleName(shownPrompt);
        const auto [ok, cancel] = form.addOkCancel(list->y() + list->height() + 8);
        form.setClientHeight(ok->y() + ok->height() + 8);

        QObject::connect(ok, &QPushButton::clicked, &form, [&form, list] {
            if (list->currentText().isEmpty()) {
                ShowMessageText(QStringLiteral("Пожалуйста, выберите значение!"));
                return;
            }
            form.i1 = 1;
            form.accept();
        });

        list->setFocus();
        form.i1 = 0;
        form.ShowModal();
        if (form.i1 == 1) {
            chosenText = list->currentText();
            // A typed text that names an item counts as choosing it.
            chosenIndex = list->currentIndex() >= 0 && list->itemText(list->currentIndex()) == chosenText
                              ? list->currentIndex()
                              : list->findText(chosenText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        }
    }
    // Left at -1 and "" when the window was cancelled or could not be shown.
    index = chosenIndex;
    text = chosenText;
}

int SelectIndexFromList(const QString& caption, const QString& prompt, const QStringList& items)
{
    int index = -1;
    QString text;
    SelectFromList(caption, prompt, items, index, text);
    return index;
}
