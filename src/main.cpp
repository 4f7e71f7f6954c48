#include "common/ProgramIdentity.h"
#include "platform/DisplayPlatform.h"
#include "platform/TerminationSignals.h"
#include "ui/AccessibleRoles.h"
#include "ui/LingeringTooltips.h"
#include "ui/Program.h"
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // A session that ends while the program is still starting ends it cleanly too, once its
    // message loop runs.
    platform::catchTerminationSignals();
    platform::preferX11UnderWayland();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vermelo"));
    QGuiApplication::setDesktopFileName(DesktopId());
    QApplication::setWindowIcon(ProgramIcon());
    // Hidden windows and a covered widget are no reason to leave: only Program::quit() ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    KeepTooltipsWhileHovered(application);
    InstallAccessibleRoles();
    // Qt's own dialogs (the file dialogs, the standard buttons) speak the program's language.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    Program program(application.arguments().mid(1));
    return program.run();
}
