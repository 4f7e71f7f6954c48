/*
 * Carries out the melody buttons on the given MelodyList, using the shared dialogs and the
 * window's balloon and file chooser. A folder scan runs inside the button press and reports
 * through showProgress; every change to the entries is saved through the list, while AddMelody
 * writes to the list file alone.
 */
#include "melodies/MelodyListCommands.h"

#include "common/Dialogs.h"
#include "common/Notepad.h"
#include "common/PortablePath.h"
#include "common/TextRoutines.h"
#include "melodies/MelodyList.h"
#include "melodies/MelodyScan.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// The longest the balloon may take to repaint after a progress text: the scan goes on after it.
constexpr int RepaintMs = 20;
} // namespace

MelodyListCommands::MelodyListCommands(MelodyList& list, MelodyListWindow& window)
    : list_(list), window_(window)
{
}

void MelodyListCommands::showProgress(const QString& text)
{
    window_.ShowStatusHint(text);
    // Only non-user events are processed, for at most 20 ms, so clicks made during a scan are not
    // handled inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, RepaintMs);
}

void MelodyListCommands::ShowList()
{
    QStringList lines = list_.entries();
    ShowNotepad(QString(), lines, false, list_.filePath());
}

void MelodyListCommands::AddFolder()
{
    QString folder;
    if (!SelectFolder(QString(), QString(), folder))
        return;
    const auto progress = [this](const QString& text) { showProgress(text); };
    ProgressThrottle throttle;
    // Restarting the throttle here holds back the first progress text until 100 ms after the scan
    // begins; the merge then shares the same timing.
    throttle.Restart();
    QStringList found;
    ScanMelodyFolder(folder, found, throttle, progress);
    window_.ShowStatusHint(QStringLiteral("Синхронизация..."));
    // The merge works on a copy: the window's reload of the list may run while the balloon
    // repaints, and must not undo what the merge has added so far.
    QStringList merged = list_.entries();
    const int skipped = MergeMelodies(merged, found, throttle, progress);
    window_.HideStatusHint();
    // The merged copy replaces the entries only once the balloon is hidden, and it is saved at
    // once.
    list_.entries() = merged;
    list_.Save();
    if (skipped > 0)
        ShowMessageText(AlreadyListedMessage(skipped));
}

void MelodyListCommands::AddMelody()
{
    const QString chosen = window_.ChooseFile(AudioFileFilter());
    if (chosen.isEmpty())
        return;
    const QString entry = WithDrivePlaceholder(PortablePath(chosen));
    // The comparison is by file, so the same file already listed with a real letter or a relative
    // path also counts as present. Only the file gets the line; the entries in memory stay as they
    // were.
    if (list_.IndexOfMelody(entry) < 0)
        AppendLineToFile(list_.filePath(), entry);
    else
        ShowMessageText(
            QStringLiteral("Невозможно добавить файл:\r\n%1.\r\nПоскольку этот файл имеется в списке.")
                .arg(chosen));
}

void MelodyListCommands::DeleteMelody()
{
    QStringList names;
    for (const QString& entry : list_.entries())
        names.append(FileNameOf(entry, true));
    const int index =
        SelectIndexFromList(QString(), QStringLiteral("Выберите мелодию из списка для ее удаления:"), names);
    // A cancelled choice (-1), or an index beyond the entries, leaves the list unchanged and
    // unsaved.
    if (index < 0 || index >= list_.entries().size())
        return;
    list_.entries().removeAt(index);
    list_.Save();
}

void MelodyListCommands::DeleteMelodyGroup()
{
    const QString mask = QStringLiteral("99999999");
    QStringList answers;
    InputTexts(QString(),
               {QStringLiteral("Выберите диапазон мелодий из списка для их удаления (введите их номера):\r\n"
                               "Нижний диапазон:"),
                QStringLiteral("Верхний диапазон:")},
               {QStringLiteral("2"), QString::number(list_.entries().size())}, {mask, mask}, {}, answers);
    // Fewer than two answers leave the list untouched.
    if (answers.size() < 2)
        return;
    // The dialog offers 2 to the list's size; a refused range changes nothing and is not saved.
    const QString refusal = DeleteMelodyRange(list_.entries(), answers.at(0), answers.at(1));
    if (!refusal.isEmpty()) {
        ShowMessageText(refusal);
        return;
    }
    list_.Save();
}
