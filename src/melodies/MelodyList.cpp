/*
 * Keeps the melody list in memory and in its text file, and supplies the helpers around it:
 * default entries, the audio extensions, the open-dialog filter, the drive placeholder and
 * appending one line. IndexOfMelody compares entries by FileIdentity, and LoadAtStartUp ties
 * loading, defaults and saving together.
 */
#include "melodies/MelodyList.h"

#include "common/FileSearch.h"
#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "common/ProgramFolder.h"
#include "common/ShippedFiles.h"
#include "common/TextRoutines.h"
#include "melodies/MelodyFiles.h"
#include "platform/Drives.h"

#include <QFile>

namespace {
// The first seven are those a copy of the program on Windows plays; the rest are what a Linux
// user's music folder holds, and GStreamer plays them.
const QStringList AudioExtensions{
    QStringLiteral("mid"), QStringLiteral("midi"), QStringLiteral("wav"),  QStringLiteral("mp3"),
    QStringLiteral("wma"), QStringLiteral("amr"),  QStringLiteral("rmi"),  QStringLiteral("ogg"),
    QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("flac"), QStringLiteral("m4a"),
    QStringLiteral("aac"),
};
} // namespace

QString MelodyListFileName() { return QStringLiteral("Список песен.txt"); }

QStringList DefaultMelodies()
{
    QStringList entries;
    for (const char* name : {"Колокольчики.wav", "Утро.mp3", "Капель.mid"}) {
        const QString shipped = ShippedFile(QStringLiteral("Мелодии/") + QString::fromUtf8(name));
        // Beside the program they move with its folder; an installed program keeps them elsewhere.
        const QString relative = MakeRelativePath(shipped);
        // A shipped file inside the program folder comes back as ".\Мелодии\Утро.mp3" and is kept
        // as it is; one elsewhere becomes its portable path with "?" in place of the drive letter.
        entries.append(relative.startsWith(QStringLiteral(".\\"))
                           ? relative
                           : WithDrivePlaceholder(PortablePath(shipped)));
    }
    return entries;
}

MelodyList::MelodyList() : MelodyList(ProgramFile(MelodyListFileName())) {}

MelodyList::MelodyList(QString filePath) : filePath_(std::move(filePath)) {}

bool MelodyList::Load() { return LoadList(entries_, filePath_); }

bool MelodyList::Save() const { return SaveList(entries_, filePath_); }

int MelodyList::IndexOfMelody(const QString& entry) const
{
    // The drive roots are read once for the whole search, not once per entry.
    const QStringList roots = platform::driveRoots();
    const std::optional<FileIdentity> wanted = IdentityOfMelody(entry, roots);
    for (int i = 0; i < entries_.size(); ++i) {
        const QString& listed = entries_.at(i);
        // When the given entry names no file, entries are compared by text alone; otherwise a
        // listed entry that names no file never matches, because its empty identity differs from
        // the wanted one.
        if (wanted ? IdentityOfMelody(listed, roots) == wanted : listed == entry)
            return i;
    }
    return -1;
}

void MelodyList::AddDefaultMelodies()
{
    if (entries_.isEmpty())
        entries_ = DefaultMelodies();
}

void MelodyList::LoadAtStartUp(bool workingCopy)
{
    Load();
    // A copy that is not the working copy only loads, and never adds defaults or writes the file.
    if (!workingCopy)
        return;
    AddDefaultMelodies();
    Save();
}

// The extension is lowered before the look-up, so "Утро.MP3" counts like "Утро.mp3".
bool IsAudioFileName(const QString& name) { return AudioExtensions.contains(ExtensionOf(name).toLower()); }

QString AudioFileFilter()
{
    QStringList patterns;
    for (const QString& extension : AudioExtensions)
        patterns.append(QStringLiteral("*.") + extension);
    const QString joined = patterns.join(QStringLiteral("; "));
    return QStringLiteral("Файл аудио (") + joined + QStringLiteral(")|") + joined;
}

QString WithDrivePlaceholder(const QString& path)
{
    QString text = path;
    // Only the first character is replaced, whatever it is: "C:\Music\a.mp3" becomes
    // "?:\Music\a.mp3", and an empty path stays empty.
    if (!text.isEmpty())
        text[0] = u'?';
    return text;
}

bool AppendLineToFile(const QString& path, const QString& line)
{
    QStringList lines;
    // A missing file starts from no lines; an existing one that cannot be read returns false
    // before anything is written, so its lines are kept.
    if (QFile::exists(path) && !LoadList(lines, path))
        return false;
    lines.append(line);
    return SaveList(lines, path);
}
