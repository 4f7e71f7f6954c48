#pragma once

#include "common/ProblemNotice.h"
#include "platform/FileStamp.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <bitset>
#include <functional>

// The run-state file "Конфигурация.tmp" and the choice between the working copy and a mirror.
//
// Of all copies of the program that share one folder, exactly one, the working copy, fires
// reminders and plays melodies; it keeps a heartbeat in slot 0 every second and deletes the file
// when it ends. Every other copy is a mirror that follows the slots:
//   0 heartbeat (number text)      3 playback position, ms
//   1 file in the media player     4 the reminder being announced
//   2 its length, ms               5 the announcement: "", "true" or "false"
class RunState : public QObject {
    Q_OBJECT
public:
    // Called when the working copy has lost its file and the user has answered: the program ends,
    // and with restart a new working copy is started once this one has let go of everything.
    using LostEvent = std::function<void(bool restart)>;

    // Decides working or mirror: the only copy running, with no heartbeat younger than 15 s in the
    // file, is the working copy; otherwise an argument containing "rabota" (the last one decides).
    // The working copy makes sure the file exists.
    RunState(LostEvent onLost, const QStringList& arguments);
    ~RunState() override;

    bool isWorkingCopy() const { return working_; }
    QString fileName() const { return path_; }

    // True for the working copy; a mirror asks whether to leave and answers false on "Да".
    bool confirmStay();

    // Gives slot n as the file holds it now. The file is read again only when it is not the one
    // read or saved last (another inode, size or time), or was written too recently for its
    // times to tell.
    QString readSlot(int n);
    // False makes every slot read go to the file: where the file system's times cannot be
    // trusted to change with the content, such as a network folder.
    void setCachedReads(bool cached) { cachedReads_ = cached; }
    // True when the file is no longer the one this copy read or saved last.
    bool changedOnDisk() const;
    // Sets slot n in memory; with save, writes the slots this copy has set since its last save
    // into the file as it is now, so what another copy saved meanwhile stays. When the file
    // cannot be written the slots stay in memory, are read from there and are saved again at
    // every read until it goes through; the user is told once.
    void writeSlot(int n, const QString& s, bool save);

    // One heartbeat; the timer calls it every second. It reads the file again only when the file
    // no longer looks as this copy last read or saved it.
    void Heartbeat();

signals:
    // Every second, in every copy, after the heartbeat: the moment for other once-a-second checks,
    // so that they share one wake-up.
    void beat();

private:
    // Replaces the slots with the file's; false, keeping them, when the file is there but
    // could not be read.
    bool reload();
    // True when the slots in memory are the file's, the file looking like onDisk.
    bool upToDate(const platform::FileStamp& onDisk) const;
    // Takes the file's slots when the file, looking like onDisk, is not the one this copy last
    // read or saved, keeping the slots this copy has set since its own last save. False when
    // the file is there but cannot be read now.
    bool takeOtherCopiesSlots(const platform::FileStamp& onDisk);
    // The slots read from a file that looked like stamp, with this copy's unsaved ones over them.
    void adopt(const QStringList& read, const platform::FileStamp& stamp);
    void onBeatTimer();

    void setSlot(int n, const QString& s);
    // Saves the slots into the file, which looked like onDisk a moment ago.
    void saveSlots(const platform::FileStamp& onDisk);
    void saved();

    static constexpr int SlotCount = 6;

    QString path_;
    QStringList slots_;
    // The slots set since the last save that went through.
    std::bitset<SlotCount> changed_;
    bool unsaved_ = false;
    ProblemNotice unwritable_{QStringLiteral("Вермело")};
    bool working_ = false;
    bool cachedReads_ = true;
    // The file as this copy last read or saved it, and whether the slots may be taken from memory
    // while the file still looks like that.
    platform::FileStamp known_;
    bool knownTrusted_ = false;
    LostEvent onLost_;
    QTimer heartbeatTimer_;
};
