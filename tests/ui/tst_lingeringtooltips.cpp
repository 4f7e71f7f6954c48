#include "ui/LingeringTooltips.h"
#include "ui/NamePlate.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <memory>

// A tooltip stays while the mouse rests on its control, past Qt's ten seconds, and still goes when
// the mouse leaves.
class TestLingeringTooltips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KeepTooltipsWhileHovered(*QCoreApplication::instance()); }

    void staysWhileHovered_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("a label with a tooltip") << "label";
        // The name plate shows its own tooltips, one for the plate and one for the strip.
        QTest::newRow("the desktop widget's name plate") << "plate";
    }

    void staysWhileHovered()
    {
        QFETCH(QString, control);
        std::unique_ptr<QWidget> widget;
        if (control == "label") {
            auto label = std::make_unique<QLabel>(QStringLiteral("Совещание у директора"));
            label->setToolTip(QStringLiteral("Совещание у директора в большом зале"));
            widget = std::move(label);
        } else {
            widget = std::make_unique<NamePlate>(QStringLiteral("Вермело"));
        }
        widget->resize(widget->sizeHint().expandedTo(NamePlate::plateSize()));
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));

        const QPoint inside(10, 10);
        QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget.get(), &hover);
        QTRY_VERIFY2_WITH_TIMEOUT(QToolTip::isVisible(), "the tooltip did not come up", 5000);
        QVERIFY(!QToolTip::text().isEmpty());

        // Qt takes a short tooltip down after ten seconds on its own.
        QTest::qWait(11000);
        QVERIFY2(QToolTip::isVisible(), "the tooltip went while the mouse still rested on its control");

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget.get(), &leave);
        QTRY_VERIFY2_WITH_TIMEOUT(!QToolTip::isVisible(), "the tooltip stayed after the mouse left", 5000);
    }
};

QTEST_MAIN(TestLingeringTooltips)
#include "tst_lingeringtooltips.moc"
