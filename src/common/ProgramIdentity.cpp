#include "common/ProgramIdentity.h"

QString ProgramTitle() { return QStringLiteral("Вермело"); }
QString AuthorName() { return QStringLiteral("автор программы «Вермело»"); }
QString AuthorCredit() { return QStringLiteral("Автор: разработчик программы «Вермело»"); }
QString BuildDateText() { return QStringLiteral("24.02.2024"); }
QString MakerSiteAddress() { return QStringLiteral("http://vermelo.example.org"); }
