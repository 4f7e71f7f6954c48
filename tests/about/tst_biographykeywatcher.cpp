#include "ModalScript.h"

#include "about/BiographyKeyWatcher.h"
#include "common/DialogWindow.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {
const QString Keys = QStringLiteral("VERMELO24022024");
constexpr int WaitMs = 5000;

using Presses = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

Presses Plain(const QString& keys)
{
    Presses presses;
    for (const QChar key : keys)
        presses.append({Qt::Key(key.unicode()), Qt::NoModifier});
    return presses;
}

// As the sequence is typed: Shift with the first letter, the rest plain.
Presses Sequence(const QString& keys = Keys)
{
    Presses presses = Plain(keys);
    presses.first().second = Qt::ShiftModifier;
    return presses;
}

// Keys as the system delivers them: to the window, which hands them to the focused widget.
void Type(QWindow* window, const Presses& presses, platform::ManualClock& clock, qint64 gapMs = 100)
{
    for (const auto& [key, modifiers] : presses) {
        clock.advanceMs(gapMs);
        QTest::keyClick(window, key, modifiers);
    }
}

// A window whose field takes letters and digits, inside a frame that lets keys pass upwards.
class TypingWindow : public QWidget {
public:
    TypingWindow()
    {
        auto* inner = new QWidget(this);
        auto* layout = new QVBoxLayout(inner);
        field = new QLineEdit(inner);
        layout->addWidget(field);
        (new QVBoxLayout(this))->addWidget(inner);
    }
    QLineEdit* field;
};
} // namespace

// The watcher that opens the biography window on the hidden key sequence.
class TestBiographyKeyWatcher : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ManualClock> clock_;
    std::unique_ptr<BiographyKeyWatcher> watcher_;
    std::unique_ptr<QSignalSpy> typed_;
    std::unique_ptr<TypingWindow> window_;

    QWindow* shownWindow()
    {
        window_ = std::make_unique<TypingWindow>();
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            return nullptr;
        window_->field->setFocus();
        return window_->windowHandle();
    }

private slots:
    void init()
    {
        clock_ = std::make_unique<platform::ManualClock>(QDateTime(QDate(2024, 2, 24), QTime(12, 0)));
        watcher_ = std::make_unique<BiographyKeyWatcher>(*qApp, Keys);
        watcher_->setParent(nullptr);
        typed_ = std::make_unique<QSignalSpy>(watcher_.get(), &BiographyKeyWatcher::SequenceTyped);
    }

    void cleanup()
    {
        window_.reset();
        typed_.reset();
        watcher_.reset();
        clock_.reset();
    }

    void sequenceTypedIntoAWindow()
    {
        QWindow* window = shownWindow();
        QVERIFY(window);
        Type(window, Sequence(), *clock_);
        QTRY_COMPARE_WITH_TIMEOUT(typed_->count(), 1, WaitMs);
        // The keys still reach the field: the watcher only looks.
        QCOMPARE(window_->field->text().toUpper(), QString("VERMELO24022024"));
    }

    // A key press passes the filter once for its window and again for each widget it reaches;
    // counted every time, one press of "2" would stand for both of the doubled "22".
    void eachPressCountsOnce()
    {
        QWindow* window = shownWindow();
        QVERIFY(window);
        Type(window, Sequence("VERMELO2402024"), *clock_);
        QCoreApplication::processEvents();
        QCOMPARE(typed_->count(), 0);
    }

    void heldKeyCountsOnce()
    {
        QWindow* window = shownWindow();
        QVERIFY(window);
        Type(window, Sequence("VERMELO2402"), *clock_);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2", true);
        QCoreApplication::sendEvent(window, &repeat);
        Type(window, Plain("024"), *clock_);
        QCoreApplication::processEvents();
        QCOMPARE(typed_->count(), 0);
    }

    void tooSlowOpensNothing()
    {
        QWindow* window = shownWindow();
        QVERIFY(window);
        Type(window, Sequence(), *clock_, BiographyKeySequence::StepTimeoutMs);
        QCoreApplication::processEvents();
        QCOMPARE(typed_->count(), 0);
    }

    // A modal dialog's own event loop is no obstacle.
    void sequenceTypedIntoAModalDialog()
    {
        ModalScript script({[this](QWidget* modal) {
            Type(modal->windowHandle(), Sequence(), *clock_);
            static_cast<QDialog*>(modal)->done(0);
        }});
        DialogWindow dialog(QStringLiteral("Вопрос"));
        dialog.setClientWidth(200);
        dialog.setClientHeight(100);
        dialog.ShowModal();
        QVERIFY(!script.timedOut());
        QTRY_COMPARE_WITH_TIMEOUT(typed_->count(), 1, WaitMs);
    }
};

QTEST_MAIN(TestBiographyKeyWatcher)
#include "tst_biographykeywatcher.moc"
