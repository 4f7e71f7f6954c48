#include "about/MakerDetails.h"
#include "common/ProgramIdentity.h"

#include <QtTest>

// The maker's texts and the biography page.
class TestMakerDetails : public QObject {
    Q_OBJECT

private slots:
    void pageNamesTheProgram()
    {
        const QString page = BiographyPage("Вермело", "vermelo");
        QVERIFY(page.contains("«Вермело»"));
        QVERIFY(page.contains("«vermelo»"));
        QVERIFY(page.contains("href=\"" + MakerSiteAddress() + "\""));
        QVERIFY(!page.contains("{title}"));
        QVERIFY(!page.contains("{file}"));
        QVERIFY(!page.contains("{site}"));
    }

    // An executable renamed to something that looks like markup shows as it is named.
    void namesCannotAddMarkup()
    {
        const QString page = BiographyPage("Вермело", "<img src=x>.exe");
        QVERIFY(!page.contains("<img"));
        QVERIFY(page.contains("&lt;img src=x&gt;.exe"));
    }
};

QTEST_GUILESS_MAIN(TestMakerDetails)
#include "tst_makerdetails.moc"
