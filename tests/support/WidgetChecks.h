#pragma once

#include <QString>

class QWidget;

// Saves a picture of the window under the build's screenshots folder, for a person to look at.
void SaveScreenshot(QWidget* window, const QString& fileName);

// The visible child widgets of the window that overlap one another, as "first / second" lines;
// empty when none do. Text cut off by a neighbour is a fault the user would see.
QString OverlappingChildren(const QWidget* window);

// A caption as the user reads it: the "&" that underlines the letter after it (the key that
// presses the control with Alt) is not shown, and "&&" shows as one "&".
QString ShownCaption(const QString& caption);
