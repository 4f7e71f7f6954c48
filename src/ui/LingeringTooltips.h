#pragma once

class QCoreApplication;

// A control's tooltip stays up for as long as the mouse rests on the control, instead of going
// after Qt's ten seconds: long reminder names and melody paths take longer than that to read.
// It still goes the moment the mouse leaves the control or a key is pressed. Applies to every
// window of the application from now on; the application owns what this installs.
void KeepTooltipsWhileHovered(QCoreApplication& application);
