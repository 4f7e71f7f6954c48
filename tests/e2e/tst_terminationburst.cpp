#include "ProgramCopy.h"
#include "TestFolder.h"

#include "common/DateTimeValue.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"

#include <QElapsedTimer>
#include <QtTest>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

// A session manager or a script may send the signal to end a program again and again. The real
// program, asked to end by a burst of signals, ends once, cleanly, with exit code 0, every time.

namespace {
constexpr int Bound = 30000;
constexpr int Runs = 20;
constexpr qint64 BurstMs = 3000;

// The process's own handle: a signal sent through it can never reach another process that was
// given the same number after this one ended.
class ProcessHandle {
public:
    explicit ProcessHandle(qint64 pid) : fd_(int(::syscall(SYS_pidfd_open, pid_t(pid), 0))) {}
    ~ProcessHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool valid() const { return fd_ >= 0; }
    bool signal(int number) const { return ::syscall(SYS_pidfd_send_signal, fd_, number, nullptr, 0) == 0; }
    bool ended() const
    {
        pollfd watch{fd_, POLLIN, 0};
        return ::poll(&watch, 1, 0) == 1;
    }

private:
    int fd_;
};

// Sends the signal as fast as it goes for the burst's length or until the process has ended;
// gives how many were sent.
int burst(const ProcessHandle& process, int number)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int sent = 0;
    while (elapsed.elapsed() < BurstMs && !process.ended() && process.signal(number))
        ++sent;
    return sent;
}

bool freshHeartbeat(const TestFolder& folder)
{
    bool ok = false;
    const double beat = TextToRealQuiet(ReadFileLine(folder.file("Конфигурация.tmp"), 0), &ok);
    return ok && qAbs(beat - Now()) < 15 * OneSecond;
}
} // namespace

class TestTerminationBurst : public QObject {
    Q_OBJECT

private slots:
    void aBurstOfSignalsEndsTheProgramOnce_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void aBurstOfSignalsEndsTheProgramOnce()
    {
        QFETCH(int, number);
        for (int run = 1; run <= Runs; ++run) {
            TestFolder folder;
            ProgramCopy program(VERMELO_EXE, folder.path());
            program.start();
            QTRY_VERIFY2_WITH_TIMEOUT(freshHeartbeat(folder),
                                      qPrintable(QString("run %1: no heartbeat").arg(run)), Bound);
            const ProcessHandle process(program.processId());
            QVERIFY(process.valid());

            const int sent = burst(process, number);

            QVERIFY2(sent > 0, qPrintable(QString("run %1: no signal was sent").arg(run)));
            QVERIFY2(program.waitForEnd(Bound),
                     qPrintable(QString("run %1: still running %2 ms after a burst of %3 signals")
                                    .arg(run)
                                    .arg(Bound)
                                    .arg(sent)));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            // It ended the way it ends when asked once: the working copy let go of its file.
            QVERIFY(!QFile::exists(folder.file("Конфигурация.tmp")));
        }
    }
};

QTEST_MAIN(TestTerminationBurst)
#include "tst_terminationburst.moc"
