/*
 * Returns the program's fixed texts: the title, author forms, build date and desktop id are
 * literals here, while the maker's site comes from a macro the build must define, or compilation
 * stops.
 */
#include "common/ProgramIdentity.h"

// The build sets the maker's site (CMake cache variable VERMELO_MAKER_SITE).
#ifndef VERMELO_MAKER_SITE
#error "VERMELO_MAKER_SITE is not set by the build"
#endif

QString ProgramTitle() { return QStringLiteral("Вермело"); }
QString AuthorName() { return QStringLiteral("автор программы «Вермело»"); }
QString AuthorCredit() { return QStringLiteral("Автор: разработчик программы «Вермело»"); }
QString BuildDateText() { return QStringLiteral("24.02.2024"); }
QString MakerSiteAddress() { return QStringLiteral(VERMELO_MAKER_SITE); }
QString DesktopId() { return QStringLiteral("ru.vermeev.vermelo"); }
