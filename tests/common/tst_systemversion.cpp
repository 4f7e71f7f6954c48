/*
 * Checks WindowsVersion and WindowsVersionText against QSysInfo at run time, so the expected
 * numbers are whatever the running system reports.
 */
#include "common/SystemVersion.h"

#include <QSysInfo>
#include <QtTest>

class TestSystemVersion : public QObject {
    Q_OBJECT

private slots:
    void reportsTheKernelRelease()
    {
        const OsVersion version = WindowsVersion();
        const QStringList release = QSysInfo::kernelVersion().split(u'.');
        QCOMPARE(version.major, release.value(0).toInt());
        QVERIFY(version.major > 0);
        // The minor number is checked only as part of the kernel version's prefix, so a kernel
        // string with more than two parts still passes.
        QVERIFY(QSysInfo::kernelVersion().startsWith(
            QStringLiteral("%1.%2").arg(version.major).arg(version.minor)));
        // servicePack is expected to hold the pretty product name.
        QCOMPARE(version.servicePack, QSysInfo::prettyProductName());
    }

    void textNamesAllFourValues()
    {
        const OsVersion version = WindowsVersion();
        QCOMPARE(WindowsVersionText(), QStringLiteral("Версия %1.%2 (сборка %3: %4)")
                                           .arg(version.major)
                                           .arg(version.minor)
                                           .arg(version.build)
                                           .arg(version.servicePack));
    }
};

QTEST_GUILESS_MAIN(TestSystemVersion)
#include "tst_systemversion.moc"
