// How late a reminder fires: from its moment to "true" in run-state slot 5 on disk (what other
// copies see) and to the pop-up shown, over a run of reminders that fall due one after another.
// The working copy is built and wired as the program builds it, in this process, with the real
// clock and the real files of a temporary program folder, on a power status that stays unknown so
// that the battery saver never pauses it; this program plays the other copy that writes the list
// and answers "OK". With VERMELO_POLL_FILES=1 it measures the polling fallback.
// Usage: firing_latency [reminders]   (default 25)

#include "MainWindowParts.h"

#include "common/FileChangeWatch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramFolder.h"
#include "shell/WakeDetector.h"
#include "ui/FileChangeRouting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
qint64 wallUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Watches the run-state file from a thread of its own, so that the moment "true" lands on disk
// is seen while the program's thread goes on to show the pop-up. Plain reads take no lock, so
// they never make the program's saves wait.
class SlotWatcher : public QThread {
public:
    explicit SlotWatcher(QString path) : path_(std::move(path)) {}
    std::atomic<qint64> seenTrueUs{0};
    std::atomic<bool> stop{false};

protected:
    void run() override
    {
        bool wasTrue = false;
        while (!stop) {
            QFile file(path_);
            bool isTrue = false;
            if (file.open(QIODevice::ReadOnly))
                isTrue = file.readAll().split('\n').value(5).trimmed() == "true";
            if (isTrue && !wasTrue)
                seenTrueUs = wallUs();
            wasTrue = isTrue;
            QThread::usleep(200);
        }
    }

private:
    QString path_;
};

class ShowRecorder : public QObject {
public:
    qint64 shownUs = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shownUs = wallUs();
        return false;
    }
};

bool waitFor(const std::function<bool()>& done, int boundMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > boundMs)
            return false;
        // Sleeps until the next event, or 5 ms.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}
} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform's notes about window masks would bury the result.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::max(2, atoi(argv[1])) : 25;
    QTemporaryDir dir;
    OverrideProgramFolder(dir.path() + "/");
    const QString listPath = ProgramFile("Список памяток.txt");

    MainWindowParts working(listPath);
    WakeDetector wakeDetector;
    std::unique_ptr<FileChangeWatch> watch =
        RouteFileChanges(working.runState, working.reminders, working.window, wakeDetector);
    ShowRecorder shown;
    working.popup.installEventFilter(&shown);
    SlotWatcher slotWatcher(working.runState.fileName());
    slotWatcher.start();

    std::vector<double> toFile, toPopup;
    waitFor([] { return false; }, 1500); // past start-up
    for (int i = 0; i < count; ++i) {
        // A moment 2 to 2.5 s ahead, at no particular place within the tick's rhythm: by then even
        // the polling refresh (every 1.5 s) has read the list, so only the firing is measured.
        const QDateTime moment =
            QDateTime::currentDateTime().addMSecs(2000 + QRandomGenerator::global()->bounded(500));
        const qint64 momentUs = moment.toMSecsSinceEpoch() * 1000;
        const TDateTime value = ToDateTimeValue(moment);
        SaveList({ReminderLine({"Памятка " + QString::number(i), NumberText(value), WeekdayText(value, 1),
                                NumberText(value)})},
                 listPath);
        shown.shownUs = 0;
        slotWatcher.seenTrueUs = 0;
        if (!waitFor([&] { return shown.shownUs != 0 && slotWatcher.seenTrueUs != 0; }, 5000)) {
            std::fprintf(stderr, "reminder %d did not fire within 5 s\n", i);
            return 1;
        }
        toFile.push_back((slotWatcher.seenTrueUs - momentUs) / 1000.0);
        toPopup.push_back((shown.shownUs - momentUs) / 1000.0);
        // Another copy answers "OK"; the working copy ends the announcement.
        WriteFileLine(working.runState.fileName(), 5, "false");
        if (!waitFor(
                [&] {
                    return !working.popup.isVisible() &&
                           ReadFileLine(working.runState.fileName(), 5).isEmpty();
                },
                5000)) {
            std::fprintf(stderr, "announcement %d did not end within 5 s\n", i);
            return 1;
        }
    }
    slotWatcher.stop = true;
    slotWatcher.wait();
    watch.reset();
    working.window.stopTimers();

    std::printf("%d reminders, change notification %s\n", count,
                qEnvironmentVariableIsSet("VERMELO_POLL_FILES") ? "off (polling)" : "on");
    std::printf("| from the moment to | p50 ms | p99 ms | max ms |\n|---|---|---|---|\n");
    std::printf("| slot 5 \"true\" on disk | %.1f | %.1f | %.1f |\n", percentile(toFile, 0.5),
                percentile(toFile, 0.99), percentile(toFile, 1.0));
    std::printf("| the pop-up shown | %.1f | %.1f | %.1f |\n", percentile(toPopup, 0.5),
                percentile(toPopup, 0.99), percentile(toPopup, 1.0));
    return 0;
}
