/*
 * Finds a companion executable and pauses it while the program plays, resuming it afterwards.
 * FindCompanion resolves the configured path or searches near the program's folder, and
 * LinkAtStartUp stores a path found by that search. Commands and state pass through a registry
 * value and the first line of a state file beside the companion, which locateState finds lazily;
 * PauseCompanion records the state that ResumeCompanion later acts on.
 */
#include "melodies/CompanionLink.h"

#include "common/FileSearch.h"
#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "common/ProgramFolder.h"
#include "common/Registry.h"
#include "common/TextRoutines.h"
#include "shell/ProgramSettings.h"

#include <QFileInfo>

namespace {
const QString CompanionKey = QStringLiteral("Gammiks");
const QString FlagsValue = QStringLiteral("MediaPlayerFlags");
const QString CompanionSetting = QStringLiteral("Гаммикс");

bool isFile(const QString& path)
{
    const QString native = NativePath(path);
    return !native.isEmpty() && QFileInfo(native).isFile();
}
} // namespace

CompanionLink::CompanionLink(const QString& companionSetting) : exe_(companionSetting) {}

bool CompanionLink::FindCompanion(bool& searched)
{
    searched = false;
    // A leading "." or "\" marks a path relative to the program's folder.
    if (exe_.startsWith(u'.') || exe_.startsWith(u'\\'))
        exe_ = ExpandRelativePath(exe_, ProgramFolder());
    if (!exe_.isEmpty() && isFile(exe_))
        return true;
    searched = true;
    // The search starts in the parent of the program's folder: "C:\P\V\" gives "C:\P\".
    const QString listing =
        ListFiles(FolderOf(ProgramFolder()), QStringLiteral("Gammiks.exe"), false, false, false, true, true);
    // Only the first line of the listing is kept; an empty listing leaves the path empty and the
    // search fails.
    exe_ = listing.left(listing.indexOf(u'\r'));
    return !exe_.isEmpty();
}

void CompanionLink::LinkAtStartUp(ProgramSettings& settings, bool save)
{
    bool searched = false;
    if (FindCompanion(searched) && searched)
        settings.WriteString(CompanionSetting, MakeRelativePath(exe_), save);
}

bool CompanionLink::locateState()
{
    if (stateFile_.isEmpty() && !exe_.isEmpty() && isFile(exe_))
        stateFile_ = FolderOf(exe_) + QStringLiteral("Конфигурация.tmp");
    return !stateFile_.isEmpty() && isFile(stateFile_);
}

QString CompanionLink::ReadCompanionState()
{
    const QString flags = RegistryReadString(CompanionKey, FlagsValue, QString());
    const QString request = stateFile_.isEmpty() ? QString() : ReadFileLine(NativePath(stateFile_), 1);
    // A first line beginning with ">" is taken as it stands; otherwise the registry value is the
    // state.
    return CharAt(request, 1) == u'>' ? request : flags;
}

void CompanionLink::SendCompanionCommand(const QString& command)
{
    RegistryWriteString(CompanionKey, FlagsValue, command);
    if (!stateFile_.isEmpty())
        WriteFileLine(NativePath(stateFile_), 1, command);
}

void CompanionLink::PauseCompanion()
{
    if (!locateState())
        return;
    stateBefore_ = ReadCompanionState();
    if (stateBefore_ == QStringLiteral("Play"))
        SendCompanionCommand(QStringLiteral(">Pause"));
}

void CompanionLink::ResumeCompanion()
{
    if (!locateState())
        return;
    // Play is sent only when the companion was playing before the pause and still reads "Pause".
    if (stateBefore_ == QStringLiteral("Play") && ReadCompanionState() == QStringLiteral("Pause"))
        SendCompanionCommand(QStringLiteral(">Play"));
}

QString StoreCompanionChoice(ProgramSettings& settings, const QString& chosenFile)
{
    const QString relative = MakeRelativePath(chosenFile);
    settings.WriteString(CompanionSetting, relative, true);
    return relative;
}

QString CompanionFileFilter() { return QStringLiteral("Программа \"Гаммикс\" (Gammiks.exe)|Gammiks.exe"); }
