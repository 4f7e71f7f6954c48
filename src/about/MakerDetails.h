#pragma once

#include <QString>

// Who made the program, as the About, photo and biography windows present it. The maker's web
// site is MakerSiteAddress() of the program's identity.

QString MakerName();       // the caption of the biography window
QString MakerEmailText();  // two addresses, one a line
QString MakerAuthorLine(); // two lines naming the author

// The biography page, with the program's title, its executable's file name and the maker's site
// filled in (as plain text: none of them can add markup to the page).
QString BiographyPage(const QString& programTitle, const QString& programFileName);

// The fifteen keys that open the biography window: a letter typed with Shift, six more letters,
// then eight digits. Latin letters in capitals and digits.
QString BiographyKeys();
