#pragma once

#include "common/DateTimeValue.h"

#include <QString>
#include <QStringList>
#include <functional>

// Progress texts of a long scan come at most every 100 ms, because each one repaints a window.
class ProgressThrottle {
public:
    // The first text may come 100 ms from now.
    void Restart();
    // True when the moment has passed; the next text may then come 100 ms from now.
    bool Due();

private:
    TDateTime next_ = 0;
};

// Called with a progress text ("Найдено: 3 файла", "Синхронизация: 2 / 5").
using ProgressFunction = std::function<void(const QString& text)>;

// Appends every audio file below the folder, each folder's own files before its subfolders',
// in placeholder form ("?:\Music\A.MP3"). After an added file, when the throttle is due, reports
// "Найдено: " and the count of found files.
void ScanMelodyFolder(const QString& folder, QStringList& found, ProgressThrottle& throttle,
                      const ProgressFunction& progress);

// Appends each found entry that the list does not hold yet. Entries match without regard to their
// first character (the drive) and to letter case, or when they name the same file in another form
// (".\Мелодии\Утро.mp3" found as "?:\...\Мелодии\Утро.mp3", see FileIdentity). Only the
// entries listed before the merge are searched. A text is compared first with the entry of the last
// match and the one after it, so a folder merged again in the list's order costs a comparison or
// two per file; any other is looked up among the listed texts, gathered once; the files are looked
// at only for entries whose text is not listed. Reports "Синхронизация: k / n" when the throttle
// is due. Returns the number of found entries that were already listed.
int MergeMelodies(QStringList& list, const QStringList& found, ProgressThrottle& throttle,
                  const ProgressFunction& progress);

// "Невозможно добавить 3 файла из-за наличия в списке!"
QString AlreadyListedMessage(int skipped);

// Removes the entries numbered low to high (1-based) and returns ""; or leaves the list alone and
// returns why: a high number above the list's length, or a low one above the high one. The texts
// are read as the number readers do: an empty one is 0.
QString DeleteMelodyRange(QStringList& list, const QString& lowText, const QString& highText);
