#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

// The program's modal dialogs. Each builds its window in code (DialogWindow), runs it in a nested event
// loop, so the program's timers keep ticking, and destroys it before returning.

// Selects the icon and the sound of MessageDialog.
enum MessageKind : quint8 {
    MessageError = 0,
    MessageWarning = 1,
    MessageInformation = 2,
    MessageQuestion = 3,
    MessagePlain = 4,
};

void ShowMessageBox(const QString& caption, const QString& text);
void ShowMessageText(const QString& text);

// 1, 2 or 3 for the button pressed (empty captions move the others up); 0 when closed.
quint8 MessageDialog(const QString& caption, const QString& text, const QString& button1,
                     const QString& button2, const QString& button3, quint8 kind);
quint8 InfoDialog(const QString& caption, const QString& text);
// 1 for "Да", 2 for "Нет", 0 when closed.
quint8 YesNoDialog(const QString& caption, const QString& text);

// One row per prompt, initial text or edit mask; "OK" is refused while every row is blank. Edit
// masks are in the classic masked-edit notation of EditMask.h ("99999999": up to eight digits);
// a row's password character, when given, is shown for every character typed.
// The result list is cleared and, when the user confirmed, holds one trimmed text per row.
void InputTexts(const QString& caption, const QStringList& prompts, const QStringList& initialTexts,
                const QStringList& editMasks, const QList<QChar>& passwordChars, QStringList& result);
// The trimmed text typed, or "" when the user cancelled.
QString InputText(const QString& caption, const QString& prompt, const QString& initialText,
                  const QString& editMask = QString(), QChar passwordChar = QChar());
qint32 InputNumber(const QString& caption, const QString& prompt, qint32 defaultValue);

// Index and text of the choice, or -1 and "".
void SelectFromList(const QString& caption, const QString& prompt, const QStringList& items, int& index,
                    QString& text);
int SelectIndexFromList(const QString& caption, const QString& prompt, const QStringList& items);

// True when the user chose a folder; the folder text is then the choice. A folder given is the
// tree's root: the user can choose it or a folder below it. With none given the tree holds the
// whole file system, opened at the user's music folder (MusicFolder.h).
bool SelectFolder(const QString& caption, const QString& prompt, QString& folder);

qint32 MaxOf(std::initializer_list<qint32> values);
