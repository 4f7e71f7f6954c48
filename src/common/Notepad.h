#pragma once

#include <QString>
#include <QStringList>

// The notepad: a small plain-text editor window built in code whenever a text list is to be shown
// and perhaps edited. Its text lives in its multi-line field "Memo", and the file that "Сохранить"
// writes is the one panel of its status bar "StatusBar" (empty for none). Several notepads may be
// open at once, each with its own text and file. Nothing is saved by itself: a window closed with
// unsaved edits loses them.
//
// Menu: "Файл" (Создать, Открыть..., Сохранить, Сохранить как..., Выход), "Размер" (8 to 20 pt and
// "Другой..."), "Справка" ("О программе...").

// Shows a notepad holding the list's lines, captioned "Блокнот" when the caption is empty. A modal
// one returns when it has closed; any other returns at once and lives on until the user closes
// it. On return the list holds the window's text, one line per text line.
void ShowNotepad(const QString& caption, QStringList& list, bool modal, const QString& filePath);

// The file name with "." and the extension appended, unless it already ends with them (letter case
// aside): "list" gives "list.txt", "list.TXT" stays.
QString EnsureExtension(const QString& fileName, const QString& extension);

// The About window sits above this library and hooks itself in here; until it does, the notepad's
// "О программе..." item is disabled.
using NotepadAboutFunction = void (*)(const QString& name, const QString& description, const QString& version,
                                      const QString& created, const QString& changed);
void SetNotepadAbout(NotepadAboutFunction showAbout);
