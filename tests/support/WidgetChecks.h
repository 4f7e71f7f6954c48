#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Where screenshots go, for a person to look at: the build's screenshots folder, and in it a
// folder of its own for a screen that Qt scales ("x2" at 192 dpi), so that both runs keep theirs.
QString ScreenshotFolder();

// Saves a picture of the window under ScreenshotFolder().
void SaveScreenshot(QWidget* window, const QString& fileName);

// The visible child widgets of the window that overlap one another, as "first / second" lines;
// empty when none do. Text cut off by a neighbour is a fault the user would see.
QString OverlappingChildren(const QWidget* window);

// The captions of the window's single-line labels and buttons that do not fit the control they
// stand in, as "name: caption"; empty when all fit. Measured in the window's own font, as the
// user reads the caption (an underlined letter's "&" takes no room).
QStringList ClippedTexts(const QWidget* window);

// A caption as the user reads it: the "&" that underlines the letter after it (the key that
// presses the control with Alt) is not shown, and "&&" shows as one "&".
QString ShownCaption(const QString& caption);
