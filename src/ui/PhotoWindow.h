#pragma once

// "Мое фото!": the maker's portraits, one at a time; a click on the picture shows the next.
// Modal; returns when the window has closed.
void ShowPhotoWindow();
