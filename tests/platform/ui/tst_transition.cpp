// Transitions over one widget at their real durations: quick taps never pile up overlays, every change a tap
// asks for happens, and every transition's completion runs once, in order.
#include "platform/ui/Transition.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// The transitions on show over the widget: the children it was not given.
int overlaysShown(QWidget *target, QWidget *own = nullptr)
{
    int shown = 0;
    for (QWidget *child : target->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != own && child->isVisible())
            ++shown;
    }
    return shown;
}

} // namespace

class TestTransition : public QObject
{
    Q_OBJECT

private slots:
    void init() { Transition::setDurationScale(1); }
    void cleanup() { Transition::setDurationScale(0); }

    void aNewTurnTakesThePlaceOfTheRunningOne_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("seconds");
        QTest::newRow("cube, as the notices turn") << int(Transition::Type::Cube) << 0.5;
        QTest::newRow("move-in, as lists reload") << int(Transition::Type::MoveIn) << 0.3;
        QTest::newRow("fade, holding the target's painting back") << int(Transition::Type::Fade) << 0.4;
    }
    void aNewTurnTakesThePlaceOfTheRunningOne()
    {
        QFETCH(int, type);
        QFETCH(double, seconds);

        QWidget host;
        host.resize(400, 300);
        auto *label = new QLabel(QStringLiteral("0"), &host);
        label->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The greatest number of overlays shown at once over the whole burst, watched on every event loop turn.
        int most = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &host, [&] { most = qMax(most, overlaysShown(&host, label)); });
        watch.start(0);

        const int taps = 20;
        QList<int> done;
        for (int i = 0; i < taps; ++i) {
            Transition::animate(
                &host, Transition::Type(type), Transition::Subtype::FromLeft, seconds,
                [&, i] { label->setText(QString::number(i + 1)); }, [&, i] { done.append(i); });
            QCOMPARE(label->text(), QString::number(i + 1));
            QCOMPARE(overlaysShown(&host, label), 1);
            QVERIFY(Transition::isRunning(&host));
            // Every earlier turn has ended, its completion run once.
            QCOMPARE(done.size(), i);
            // Taps a few frames apart: the running turn is under way when the next one comes.
            QTest::qWait(15);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(&host), 10000);
        QList<int> expected;
        for (int i = 0; i < taps; ++i)
            expected.append(i);
        QCOMPARE(done, expected);
        QTRY_COMPARE(overlaysShown(&host, label), 0);
        QCOMPARE(most, 1);
        QCOMPARE(label->text(), QString::number(taps));
    }

    // A screen change of the platform's own runs to its end beside a page turn, and ends no turn either.
    void aScreenChangeRunsBesideTurns()
    {
        QWidget host;
        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QStringList done;
        Transition::animate(
            &host, Transition::Type::Push, Transition::Subtype::FromRight, 0.3, {},
            [&] { done << QStringLiteral("push"); }, false, Transition::Overlap::Beside);
        Transition::animate(&host, Transition::Type::MoveIn, Transition::Subtype::FromTop, 0.3, {},
                            [&] { done << QStringLiteral("move-in"); });
        Transition::animate(
            &host, Transition::Type::Flip, Transition::Subtype::FromLeft, 0.3, {},
            [&] { done << QStringLiteral("flip"); }, false, Transition::Overlap::Beside);
        QVERIFY(done.isEmpty());
        QCOMPARE(overlaysShown(&host), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(&host), 10000);
        QCOMPARE(done.size(), 3);
        QVERIFY(done.contains(QStringLiteral("push")) && done.contains(QStringLiteral("flip")));
    }

    // A completion that turns the widget again starts a turn that runs to its end in its own time.
    void aCompletionMayTurnAgain()
    {
        QWidget host;
        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        int changes = 0;
        QStringList done;
        Transition::animate(
            &host, Transition::Type::Push, Transition::Subtype::FromRight, 0.3, [&] { ++changes; },
            [&] {
                done << QStringLiteral("first");
                Transition::animate(
                    &host, Transition::Type::Push, Transition::Subtype::FromRight, 0.3, [&] { ++changes; },
                    [&] { done << QStringLiteral("chained"); });
            });
        Transition::animate(
            &host, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.3, [&] { ++changes; },
            [&] { done << QStringLiteral("last"); });
        // The first ended at once, and so did the turn its completion started: the last tap's turn is the one shown.
        QCOMPARE(done, (QStringList{QStringLiteral("first"), QStringLiteral("chained")}));
        QCOMPARE(changes, 3);
        QCOMPARE(overlaysShown(&host), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(&host), 10000);
        QCOMPARE(done, (QStringList{QStringLiteral("first"), QStringLiteral("chained"), QStringLiteral("last")}));
    }
};

QTEST_MAIN(TestTransition)
#include "tst_transition.moc"
