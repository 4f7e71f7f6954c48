/*
 * Keeps internet.ini as a list of lines in memory. load reads the file and fills in the updater's
 * folder, writeProgramLines sets the program's lines and saves, and putLine underlies both.
 */
#include "updater/UpdaterExchange.h"

#include "common/ListFiles.h"
#include "common/ProgramFolder.h"
#include "updater/UpdaterBuildSettings.h"
#include "updater/UpdaterFiles.h"

namespace {
// Index 1, the updater's own line, is never written here.
constexpr int UpdaterFolderLine = 0;
constexpr int ProgramFolderLine = 2;
constexpr int ProgramFileLineIndex = 3;
} // namespace

UpdaterExchange::UpdaterExchange(const QString& path)
    : path_(path.isEmpty() ? ProgramFile(QStringLiteral("internet.ini")) : path)
{
}

QString UpdaterExchange::line(int index) const { return GetLine(lines_, index); }

void UpdaterExchange::load()
{
    LoadList(lines_, path_);
    putLine(UpdaterFolderLine, DefaultUpdaterFolder(), false, false);
}

void UpdaterExchange::putLine(int index, const QString& text, bool save, bool overwrite)
{
    if (index < 0)
        return;
    // Without overwrite, only an empty or absent line is set, so a value already there survives.
    if (overwrite || line(index).isEmpty())
        PutLine(lines_, index, text);
    if (save)
        this->save();
}

void UpdaterExchange::writeProgramLines(const QString& exeName, const QString& title)
{
    putLine(ProgramFolderLine, DefaultProgramWebFolder(), false, false);
    putLine(ProgramFileLineIndex, ProgramFileLine(exeName, title), true, true);
}

bool UpdaterExchange::save() const { return SaveList(lines_, path_); }

QString ProgramFileLine(const QString& exeName, const QString& title)
{
    return QStringLiteral("<file name='%1' caption='%2' size='%3' data='%4'>")
        .arg(exeName, title, ReleasedProgramSize(), ReleasedProgramDate());
}
