#pragma once

#include <QString>

// The program's fixed texts: its title, its author and its build.
QString ProgramTitle();
QString AuthorName();       // nominative case: "С уважением, %s!"
QString AuthorCredit();     // the credit line of the main window
QString BuildDateText();    // "24.02.2024"
QString MakerSiteAddress(); // the maker's web site, without a trailing slash; a setting of the build
// The program's id on a Linux desktop, its maker's reverse domain: the name of its menu entry,
// its icon and its software-centre description, and what its windows tell the desktop.
QString DesktopId();
