/*
 * Gathers audio files below a folder and merges them into the melody list without duplicates, with
 * progress texts held back by a ProgressThrottle. MergeMelodies tries the cheapest check first:
 * the places after the last match, then a hash of the listed texts, then the files the listed
 * entries name. The last two are built only when first needed. DeleteMelodyRange checks a typed
 * range and deletes it by number.
 */
#include "melodies/MelodyScan.h"

#include "common/FileSearch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/TextRoutines.h"
#include "melodies/MelodyFiles.h"
#include "melodies/MelodyList.h"
#include "platform/Drives.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {
constexpr TDateTime ProgressPause = 1.0 / 864000; // 100 ms

// The first character, a drive letter or the placeholder, is dropped and the case lowered:
// "?:\Music\A.mp3" and "D:\music\a.mp3" both give ":\music\a.mp3".
QString withoutDrive(const QString& entry) { return entry.mid(1).toLower(); }
} // namespace

void ProgressThrottle::Restart() { next_ = Now() + ProgressPause; }

bool ProgressThrottle::Due()
{
    const TDateTime now = Now();
    // A call at or before the due time gives false; a later one gives true and sets the next due
    // time 100 ms on.
    if (now <= next_)
        return false;
    next_ = now + ProgressPause;
    return true;
}

void ScanMelodyFolder(const QString& folder, QStringList& found, ProgressThrottle& throttle,
                      const ProgressFunction& progress)
{
    WalkFiles(folder, true, [&](const QString& where, const QFileInfo& file) {
        const QString name = file.fileName();
        if (!IsAudioFileName(name))
            return;
        found.append(WithDrivePlaceholder(where + name));
        if (progress && throttle.Due())
            progress(QStringLiteral("Найдено: ") + CountText(found.size(), QStringLiteral("файл"),
                                                             QStringLiteral("файла"),
                                                             QStringLiteral("файлов")));
    });
}

int MergeMelodies(QStringList& list, const QStringList& found, ProgressThrottle& throttle,
                  const ProgressFunction& progress)
{
    // Only the entries present before the merge are compared; appended ones are not looked at
    // again.
    const qsizetype listed = list.size();
    const qsizetype total = listed + found.size();
    qsizetype cursor = 0;
    // The listed texts with their places, made only once the cursor misses, so that a file not
    // listed costs one look-up instead of a search of the whole list. A folder merged again in the
    // list's order never needs them.
    std::optional<QHash<QString, qsizetype>> listedTexts;
    // The files the listed entries name, read only once a found entry's text is not listed.
    std::optional<QSet<FileIdentity>> listedFiles;
    QStringList driveRoots;
    for (qsizetype k = 0; k < found.size(); ++k) {
        const QString key = withoutDrive(found.at(k));
        bool known = false;
        // The entry of the last match and the one after it.
        for (qsizetype step = 0; step < std::min<qsizetype>(listed, 2) && !known; ++step) {
            // The modulo wraps from the last entry back to the first, and a list of one entry is
            // tried only once.
            const qsizetype at = (cursor + step) % listed;
            if (withoutDrive(list.at(at)) == key) {
                known = true;
                cursor = at;
            }
        }
        if (!known && listed > 0) {
            if (!listedTexts) {
                listedTexts.emplace();
                listedTexts->reserve(listed);
                for (qsizetype i = 0; i < listed; ++i)
                    listedTexts->insert(withoutDrive(list.at(i)), i);
            }
            if (const auto place = listedTexts->constFind(key); place != listedTexts->cend()) {
                known = true;
                cursor = *place;
            }
        }
        // Identities catch the same file written another way, such as with a real drive letter; a
        // found file with no identity is never counted as known.
        if (!known && listed > 0) {
            if (!listedFiles) {
                driveRoots = platform::driveRoots();
                listedFiles.emplace();
                for (qsizetype i = 0; i < listed; ++i) {
                    if (const auto identity = IdentityOfMelody(list.at(i), driveRoots))
                        listedFiles->insert(*identity);
                }
            }
            const auto identity = IdentityOfMelody(found.at(k), driveRoots);
            known = identity && listedFiles->contains(*identity);
        }
        if (!known)
            list.append(found.at(k));
        if (progress && throttle.Due())
            progress(QStringLiteral("Синхронизация: %1 / %2").arg(k).arg(found.size()));
    }
    // The result is the number skipped: with 3 listed and 5 found, of which 2 are appended, 8
    // minus 5 gives 3.
    return static_cast<int>(total - list.size());
}

QString AlreadyListedMessage(int skipped)
{
    return QStringLiteral("Невозможно добавить %1 из-за наличия в списке!")
        .arg(CountText(skipped, QStringLiteral("файл"), QStringLiteral("файла"), QStringLiteral("файлов")));
}

QString DeleteMelodyRange(QStringList& list, const QString& lowText, const QString& highText)
{
    const qint64 low = TextToInt(lowText);
    const qint64 high = TextToInt(highText);
    const qint64 count = list.size();
    // A high number above the list's size, or a low one above the high, returns a message and
    // changes nothing.
    if (high > count)
        return QStringLiteral("Введенное число %1 больше количества мелодий в списке (%2)!")
            .arg(high)
            .arg(count);
    if (low > high)
        return QStringLiteral(
                   "Введенное число верхнего диапазона %1 больше введенного числа нижнего диапазона %2!")
            .arg(low)
            .arg(high);
    // Numbers are 1-based, and deleting from the top down keeps the lower ones in place: 2 to 4 on
    // five entries removes indices 3, 2 and 1, and keeps the first and the last.
    for (qint64 number = high; number >= low; --number)
        DeleteLine(list, number - 1);
    return QString();
}
