#pragma once

// The maker's biography: the portraits on the left (a click shows the next) and the page on the
// right. Its links open in the user's web browser. Modal; returns when the window has closed.
void ShowBiographyWindow();
