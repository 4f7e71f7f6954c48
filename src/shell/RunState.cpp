#include "shell/RunState.h"

#include "common/DateTimeValue.h"
#include "common/Dialogs.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
constexpr TDateTime HeartbeatLimit = 15 * OneSecond;
} // namespace

RunState::RunState(LostEvent onLost, const QStringList& arguments)
    : path_(ProgramFile(QStringLiteral("Конфигурация.tmp"))), onLost_(std::move(onLost))
{
    working_ = RunningCopies() <= 1;
    if (working_ && QFile::exists(path_)) {
        LoadList(slots_, path_);
        // A beat from the future is as stale as an old one: a copy killed before the clock was set
        // back left it there, and no running copy writes the time ahead.
        // The file is the program's own: an unreadable beat is no beat, and no message.
        const double heartbeat = TextToRealQuiet(GetLine(slots_, 0));
        working_ = Now() > heartbeat + HeartbeatLimit || heartbeat > Now() + HeartbeatLimit;
    }
    if (!working_)
        for (const QString& argument : arguments)
            working_ = argument.toLower().contains(QLatin1String("rabota"));
    if (!working_)
        LoadList(slots_, path_);
    // Also a copy made the working one by "/rabota" keeps the file: without it, its first
    // heartbeat would take the file for lost and ask the user again. It is made the way every
    // save is, so a link left under its name leads nowhere.
    if (working_ && !QFile::exists(path_))
        SaveTransientList({}, path_);

    heartbeatTimer_.setInterval(1000);
    connect(&heartbeatTimer_, &QTimer::timeout, this, &RunState::onBeatTimer);
    heartbeatTimer_.start();
}

RunState::~RunState()
{
    heartbeatTimer_.stop();
    if (working_)
        QFile::remove(path_);
}

bool RunState::confirmStay()
{
    if (working_)
        return true;
    const QString question =
        QStringLiteral("Программа \"%1\" уже используется другим пользователем (или запущена "
                       "ранее).\r\nВыйти сейчас из этой программы?")
            .arg(ProgramTitle());
    return YesNoDialog(QString(), question) != 1;
}

QString RunState::readSlot(int n)
{
    if (!upToDate(platform::fileStamp(path_)))
        reload();
    return GetLine(slots_, n);
}

bool RunState::changedOnDisk() const { return !platform::fileStamp(path_).sameAs(known_); }

bool RunState::upToDate(const platform::FileStamp& onDisk) const
{
    // Slots not yet saved go through reload(), which tries the save again.
    return !unsaved_ && cachedReads_ && knownTrusted_ && onDisk.sameAs(known_);
}

bool RunState::reload()
{
    // Slots that could not be saved are this copy's latest word: the file still holds older ones.
    if (unsaved_) {
        saveSlots(platform::fileStamp(path_));
        if (unsaved_)
            return false;
    }
    // A file that is there but cannot be read now (busy past every retry) keeps the slots last
    // read: saving an emptied list over it would lose the reminder being shown.
    // The stamp is taken before the read: a file replaced in between is read again next time.
    const platform::FileStamp stamp = platform::fileStamp(path_);
    QStringList read;
    if (LoadList(read, path_) || !QFile::exists(path_)) {
        adopt(read, stamp);
        return true;
    }
    knownTrusted_ = false;
    return false;
}

bool RunState::takeOtherCopiesSlots(const platform::FileStamp& onDisk)
{
    if (cachedReads_ && knownTrusted_ && onDisk.sameAs(known_))
        return true;
    // A file that is gone has nothing to add to this copy's slots.
    if (!onDisk.exists)
        return true;
    QStringList read;
    if (!LoadList(read, path_))
        return false;
    adopt(read, onDisk);
    return true;
}

void RunState::adopt(const QStringList& read, const platform::FileStamp& stamp)
{
    // Only the slots are the program's; whatever else a file holds is not kept and not read
    // again and again. Slots this copy has set and not yet saved stay its own.
    QStringList taken = read.mid(0, SlotCount);
    for (int n = 0; n < SlotCount; ++n)
        if (changed_.test(n))
            PutLine(taken, n, GetLine(slots_, n));
    slots_ = taken;
    known_ = stamp;
    knownTrusted_ = !stamp.recent;
}

void RunState::saveSlots(const platform::FileStamp& onDisk)
{
    // Another copy may have saved since this copy last looked, a mirror's "OK" in slot 5 above
    // all: the file's slots are kept, and only those this copy has changed are put over them.
    takeOtherCopiesSlots(onDisk);
    // The working copy alone rewrites the file in place (other copies replace it): every second's
    // heartbeat then neither creates nor frees anything on the disk. Where the file is not the one
    // this copy knows, or its times cannot be trusted to show another copy's write, it is replaced.
    if (working_ && cachedReads_ && knownTrusted_ && !unsaved_) {
        if (OverwriteTransientList(slots_, path_, known_)) {
            saved();
            return;
        }
        // Refused: another copy saved in the instant since the look above, or holds the file,
        // perhaps while it saves it: the file still looks as before until that save ends. What
        // that copy leaves is read whatever the look says; a file that cannot be read yet is
        // not saved over, and the slots are saved again at the next read.
        knownTrusted_ = false;
        if (!takeOtherCopiesSlots(platform::fileStamp(path_))) {
            unsaved_ = true;
            return;
        }
    }
    // The file lives only while a working copy runs and is rewritten every second: it is not
    // forced to the disk. Its stamp comes from the file this save wrote, not from the name, which
    // another copy or user may have given to another file since: only this copy's own file is
    // ever written in place.
    platform::FileStamp written;
    unsaved_ = !SaveTransientList(slots_, path_, &written);
    knownTrusted_ = !unsaved_;
    if (!unsaved_) {
        known_ = written;
        saved();
        return;
    }
    unwritable_.report(QStringLiteral("Не удается записать файл \"%1\". Напоминание показано, но "
                                      "другие копии программы его не увидят, пока файл не станет "
                                      "доступен для записи.")
                           .arg(QDir::toNativeSeparators(path_)));
}

void RunState::saved()
{
    changed_.reset();
    unwritable_.clear();
}

void RunState::writeSlot(int n, const QString& s, bool save)
{
    setSlot(n, s);
    if (save)
        saveSlots(platform::fileStamp(path_));
}

void RunState::setSlot(int n, const QString& s)
{
    PutLine(slots_, n, s);
    if (n >= 0 && n < SlotCount)
        changed_.set(n);
}

void RunState::onBeatTimer()
{
    // A mirror writes nothing, so its beat only makes sure the next slot read looks at the file
    // itself, whatever its times say.
    if (!working_)
        knownTrusted_ = false;
    Heartbeat();
    if (heartbeatTimer_.isActive())
        emit beat();
}

void RunState::Heartbeat()
{
    if (!working_)
        return;
    // Where the file is as this copy left it, the beat is one locked write into it: the write
    // itself refuses any other file (one replaced by another copy, or gone), and only then is
    // the file looked at.
    if (cachedReads_ && knownTrusted_ && !unsaved_ && !QCoreApplication::closingDown()) {
        setSlot(0, NumberText(Now()));
        if (OverwriteTransientList(slots_, path_, known_)) {
            saved();
            return;
        }
    }
    const platform::FileStamp onDisk = platform::fileStamp(path_);
    if (onDisk.exists) {
        if (QCoreApplication::closingDown())
            return;
        // The beat changes slot 0 only, so it starts from the file as it is now: another copy's
        // "false" in slot 5, written since our last look, must not be saved over. A file that
        // still looks as this copy left it is not read again, and one that cannot be read now
        // waits for the next beat.
        if (takeOtherCopiesSlots(onDisk)) {
            setSlot(0, NumberText(Now()));
            saveSlots(onDisk);
        }
        return;
    }

    heartbeatTimer_.stop();
    working_ = false;
    const quint8 answer =
        YesNoDialog(ProgramTitle(), QStringLiteral("Пользователь вышел из программы \"%1\".\r\n"
                                                   "Хотите выйти из программы?\r\nНажмите "
                                                   "\"Да\", чтобы выйти из нее. \"Нет\" - "
                                                   "перезагрузить программу.")
                                        .arg(ProgramTitle()));
    if (onLost_)
        onLost_(answer == 2);
    else
        QCoreApplication::exit(0);
}
