#pragma once

#include <QString>

class QCoreApplication;

// «О программе "name"»: the program's name, its description, version and dates (each row only
// when given), then the maker's contact card, with "Фото" for the maker's portraits and "OK",
// the only way to close it. Modal; returns when the window has closed.
void ShowAboutDialog(const QString& name, const QString& description, const QString& version,
                     const QString& created, const QString& modified);

// Start-up: the notepad's "О программе..." opens the About window, and the biography key
// sequence typed into any of the program's windows opens the biography window.
void InstallAboutWindows(QCoreApplication& application);
