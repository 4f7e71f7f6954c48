/*
 * Checks RetryWhileBusy, which calls the given access again only while it answers Busy, at most
 * BusyAttempts times, and returns the last answer.
 */
#include "common/BusyRetry.h"

#include <QtTest>

using platform::FileAccess;

class TestBusyRetry : public QObject {
    Q_OBJECT

private slots:
    void retries_data();
    void retries();
};

void TestBusyRetry::retries_data()
{
    QTest::addColumn<int>("busyFirst");
    QTest::addColumn<FileAccess>("then");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<FileAccess>("result");
    QTest::newRow("done at once") << 0 << FileAccess::Done << 1 << FileAccess::Done;
    QTest::newRow("missing is not retried") << 0 << FileAccess::Missing << 1 << FileAccess::Missing;
    QTest::newRow("failure is not retried") << 0 << FileAccess::Failed << 1 << FileAccess::Failed;
    QTest::newRow("done after a few busy") << 3 << FileAccess::Done << 4 << FileAccess::Done;
    QTest::newRow("done at the last attempt")
        << BusyAttempts - 1 << FileAccess::Done << BusyAttempts << FileAccess::Done;
    QTest::newRow("busy throughout") << BusyAttempts << FileAccess::Done << BusyAttempts << FileAccess::Busy;
    QTest::newRow("gives up at the bound")
        << BusyAttempts + 5 << FileAccess::Done << BusyAttempts << FileAccess::Busy;
}

void TestBusyRetry::retries()
{
    QFETCH(int, busyFirst);
    QFETCH(FileAccess, then);
    int made = 0;
    // The fake answers Busy for its first busyFirst calls and then gives `then`, and made counts
    // the calls. With busyFirst at 3, calls 1 to 3 are Busy and call 4 returns Done, so there are
    // 4 attempts. With more Busy answers than BusyAttempts, the loop stops at the bound and
    // returns Busy.
    const FileAccess result = RetryWhileBusy([&] { return ++made <= busyFirst ? FileAccess::Busy : then; });
    QTEST(made, "attempts");
    QTEST(result, "result");
}

QTEST_APPLESS_MAIN(TestBusyRetry)
#include "tst_busyretry.moc"
