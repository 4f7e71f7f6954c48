#pragma once

#include <QString>
#include <QStringList>

// The user's melodies: "Список песен.txt" in the program folder, one path per line, and the copy
// held in memory. Entries the program adds carry the drive placeholder "?" in place of the drive
// letter ("?:\Music\Утро.mp3"); entries typed by hand may carry a real letter or be relative to
// the program folder (".\Мелодии\Колокольчик.wav"). Empty lines are entries that name no file.
// The file is the master copy: every change is saved at once.
class MelodyList {
public:
    // The list file in the program folder.
    MelodyList();
    explicit MelodyList(QString filePath);

    const QString& filePath() const { return filePath_; }
    QStringList& entries() { return entries_; }
    const QStringList& entries() const { return entries_; }

    // Replaces the entries with the file's; a missing file gives an empty list.
    bool Load();
    bool Save() const;

    // The first entry that names the same file as the given entry, whatever form each is written
    // in (see FileIdentity); an entry that names no file matches only its own text. -1 when none
    // does.
    int IndexOfMelody(const QString& entry) const;

    // An empty list gets the program's own chimes, which lie in the folder "Мелодии" beside the
    // executable (or in the installed data folder).
    void AddDefaultMelodies();

    // The start-up steps: the file is loaded; the working copy gives an empty list the defaults and
    // saves the list, changed or not, so that the file exists from the first start on.
    void LoadAtStartUp(bool workingCopy);

private:
    QString filePath_;
    QStringList entries_;
};

// The file name of the melody list.
QString MelodyListFileName();

// The program's own melodies as the list holds them: relative (".\Мелодии\Капель.mid") when they lie
// in the program folder, otherwise with the placeholder.
QStringList DefaultMelodies();

// True when the file name's extension, in small letters, is one of mid, midi, wav, mp3, wma, amr,
// rmi, ogg, oga, opus, flac, m4a and aac.
bool IsAudioFileName(const QString& name);

// The open dialog's filter for those extensions, in the form SelectOpenFile takes:
// "Файл аудио (*.mid; *.midi; ...)|*.mid; *.midi; ...".
QString AudioFileFilter();

// The path with its first character, the drive letter, replaced by the placeholder "?".
QString WithDrivePlaceholder(const QString& path);

// The file has been added to the file's lines: loaded (created when missing), the line appended,
// saved.
bool AppendLineToFile(const QString& path, const QString& line);
