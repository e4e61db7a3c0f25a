// The seat map offscreen after a synchronisation of QV1234 from vako-sim: row order and letters from the
// front and the back, cabin swipes (simulated and dragged), tapping a seat, the scroll offset and the tab height.
#include "flight/FlightScreens.h"
#include "flight/seatmap/SeatMapRules.h"
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/flight/PaxFixtures.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace
{

// The header letters from left to right.
QStringList headerLetters(const vakoPAXGraphSubVC *screen)
{
    QList<QLabel *> labels = screen->viwTblHead()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
    QStringList out;
    for (QLabel *l : labels)
        out << l->text();
    return out;
}

// Seat buttons of the rows in sight.
QList<SeatButton *> seatButtons(const vakoPAXGraphSubVC *screen)
{
    QList<SeatButton *> out;
    for (QWidget *cell : screen->theTableView()->visibleCells())
        out << cell->findChildren<SeatButton *>();
    return out;
}

// Every pixel's mean difference over its three colours, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

} // namespace

class TestPaxGraph : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    std::unique_ptr<PaxFixtures::PaxFrame> m_frame;
    vakoPAXGraphSubVC *m_map = nullptr;

    void open(int tab, int leg = 0)
    {
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(QStringLiteral("QV1234"));
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(leg);
        g.setSeatMapCabinTab(tab);
        g.setPaxListScrollOffset(0);
        m_frame = std::make_unique<PaxFixtures::PaxFrame>(new ViewController(QStringLiteral("root")));
        m_frame->content->show();
        m_frame->appear();
        m_map =
            static_cast<vakoPAXGraphSubVC *>(ScreenRegistry::create(QStringLiteral("PAXGraph_iPad"), m_frame.get()));
        m_frame->stack->pushViewController(m_map, false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Transition::setDurationScale(0);
        registerFlightScreens();
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
    }
    void cleanupTestCase() { m_fx.tearDown(); }
    void cleanup() { m_frame.reset(); }

    void frontAndBack()
    {
        open(2);
        QCOMPARE(m_map->tableData().size(), 29);
        // From the front: the highest row on top, letters from L to A, scrolled to the bottom (row 31).
        QCOMPARE(m_map->tableData().first().columnIndex, QStringLiteral("59L"));
        QCOMPARE(m_map->tableData().last().columnIndex, QStringLiteral("31L"));
        QCOMPARE(headerLetters(m_map), (QStringList{"L", "K", "J", "C", "B", "A"}));
        SeatTableView *table = m_map->theTableView();
        QCOMPARE(table->contentOffset(), 29 * 150 + 83 - table->height());
        QWidget *bottom = table->cellForRow(28);
        QVERIFY(bottom);
        QCOMPARE(static_cast<QLabel *>(SeatViews::viewWithTag(bottom, 99))->text(), QStringLiteral("31"));
        // The header letters sit over their seats.
        QWidget *container = SeatViews::viewWithTag(bottom, 88);
        QList<QLabel *> letters = m_map->viwTblHead()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        std::sort(letters.begin(), letters.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        QCOMPARE(letters.first()->geometry().center().x(),
                 SeatViews::viewWithTag(container, 100)->geometry().center().x());
        QVERIFY(!SeatViews::viewWithTag(container, 103)); // the aisle

        // Seen from the back the rows stay where the crew had them.
        table->setContentOffset(450);
        m_map->tabView()->setSelectedSegmentIndex(1);
        QVERIFY(m_map->ascending());
        QCOMPARE(m_map->tableData().first().columnIndex, QStringLiteral("31L"));
        QCOMPARE(headerLetters(m_map), (QStringList{"A", "B", "C", "J", "K", "L"}));
        QCOMPARE(table->contentOffset(), 450);
        QCOMPARE(static_cast<QLabel *>(SeatViews::viewWithTag(table->cellForRow(3), 99))->text(), QStringLiteral("34"));
        table->setContentOffset(0);
        QCOMPARE(static_cast<QLabel *>(SeatViews::viewWithTag(table->cellForRow(0), 99))->text(), QStringLiteral("31"));
        // The cabin's tab pressed again from the back: still no scroll to the top.
        table->setContentOffset(300);
        m_map->cabinButtons().at(2)->click();
        QCOMPARE(AppGlobals::instance().seatMapCabinTab(), 2);
        QCOMPARE(table->contentOffset(), 300);
        // From the front again: row 31 at the bottom.
        m_map->tabView()->setSelectedSegmentIndex(0);
        QCOMPARE(table->contentOffset(), 29 * 150 + 83 - table->height());
    }

    // A reload that takes the rows to the bottom, a cabin chosen or the view from the front chosen again, scrolls
    // them with the reload: the turn brings in the rows that stay, and nothing moves when it ends.
    void aReloadEndsOnTheTableAsItStays_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("cabin, from the front") << "cabin";
        QTest::newRow("from the back at the top to the front") << "direction";
    }
    void aReloadEndsOnTheTableAsItStays()
    {
        QFETCH(QString, change);
        open(0);
        SeatTableView *table = m_map->theTableView();
        if (change == QLatin1String("direction")) {
            m_map->cabinButtons().at(2)->click();
            m_map->tabView()->setSelectedSegmentIndex(1);
            table->setContentOffset(0);
        }
        QWidget *window = m_frame->content.get();
        const QRect place(table->mapTo(window, QPoint()), table->size());
        auto look = [&] { return window->grab(place).toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage before = look();

        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] {
            Transition::holdAt(std::nullopt);
            Transition::setDurationScale(0);
        });
        if (change == QLatin1String("cabin"))
            m_map->cabinButtons().at(2)->click();
        else
            m_map->tabView()->setSelectedSegmentIndex(0);
        QVERIFY(Transition::isRunning(table));
        // The turn's last frame: a millisecond before its end.
        Transition::holdAt(0.998);
        const QImage last = look();
        Transition::holdAt(std::nullopt);
        QTRY_VERIFY(!Transition::isRunning(table));

        // Row 31 at the bottom, and the turn ended on it.
        QCOMPARE(table->contentOffset(), 29 * 150 + 83 - table->height());
        const QImage settled = look();
        QVERIFY(meanDifference(before, settled) > 4.0);
        // The last frame still draws the table through the cube's last sliver of perspective, resampled: close to the
        // settled table, far from a frame of other rows.
        const double difference = meanDifference(last, settled);
        QVERIFY2(difference < 3.0, qPrintable(QString::number(difference)));
    }

    void swipesWrapAndEmptyCabin()
    {
        open(0);
        QCOMPARE(m_map->tableData().size(), 3);
        m_map->swipeRecognizer()->simulateSwipe(SwipeRecognizer::Left);
        QCOMPARE(AppGlobals::instance().seatMapCabinTab(), 2);
        QCOMPARE(m_map->tableData().size(), 29);
        m_map->swipeRecognizer()->simulateSwipe(SwipeRecognizer::Right);
        QCOMPARE(AppGlobals::instance().seatMapCabinTab(), 0);
        m_map->swipeRecognizer()->simulateSwipe(SwipeRecognizer::Right);
        QCOMPARE(AppGlobals::instance().seatMapCabinTab(), 1);
        // No business cabin on this flight: one row says so.
        QCOMPARE(m_map->theTableView()->rowCount(), 1);
        auto *empty = qobject_cast<QLabel *>(m_map->theTableView()->cellForRow(0));
        QVERIFY(empty);
        QCOMPARE(empty->text(), QStringLiteral("本航班没有公务舱"));
        QVERIFY(headerLetters(m_map).isEmpty());
        QCOMPARE(m_map->imageCache() ? m_map->imageCache()->count() : 0, 0);
    }

    // A swipe across the seats changes the cabin once its release has been delivered: the cabin's rows are laid out
    // with other seats, and the seat that took the press, the last of its row, is not deleted while its release is
    // delivered to it. With no turn running, and with the turn to the first cabin still running.
    void aSwipeChangesTheCabinOnceItsReleaseIsDelivered_data()
    {
        QTest::addColumn<bool>("turning");
        QTest::newRow("no turn running") << false;
        QTest::newRow("the cabin turn running") << true;
    }
    void aSwipeChangesTheCabinOnceItsReleaseIsDelivered()
    {
        QFETCH(bool, turning);
        open(turning ? 2 : 0);
        SeatTableView *table = m_map->theTableView();
        const auto restore = qScopeGuard([] {
            Transition::holdAt(std::nullopt);
            Transition::setDurationScale(0);
        });
        if (turning) {
            Transition::setDurationScale(1);
            m_map->cabinButtons().at(0)->click();
            QVERIFY(Transition::isRunning(table));
            Transition::holdAt(0.5);
        }
        QCOMPARE(AppGlobals::instance().seatMapCabinTab(), 0);
        const QList<SeatButton *> seats = seatButtons(m_map);
        QVERIFY(!seats.isEmpty());
        SeatButton *last = *std::max_element(seats.cbegin(), seats.cend(), [table](SeatButton *a, SeatButton *b) {
            return a->mapTo(table, QPoint()).x() < b->mapTo(table, QPoint()).x();
        });

        // A drag to the left, as the platform delivers it: every event to the seat that took the press.
        const QPointer<SeatButton> pressed(last);
        const QPoint from = last->rect().center();
        QTest::mousePress(last, Qt::LeftButton, {}, from);
        QTest::mouseMove(last, from - QPoint(100, 0));
        QTest::mouseRelease(last, Qt::LeftButton, {}, from - QPoint(200, 0));
        QVERIFY(pressed);

        // Left from the first cabin: economy, in whose rows the seat had no place.
        QTRY_COMPARE(AppGlobals::instance().seatMapCabinTab(), 2);
        QCOMPARE(m_map->tableData().size(), 29);
        QVERIFY(!pressed);
        QCOMPARE(m_frame->stack->topViewController(), m_map);
        if (turning)
            QVERIFY(Transition::isRunning(table));
        Transition::holdAt(std::nullopt);
        QTRY_VERIFY(!Transition::isRunning(table));
    }

    // A swipe that begins and ends on an occupied seat (a first-class seat is 114 wide) changes the cabin and opens
    // nobody; the seat comes up unpressed. A tap on a seat still opens its passenger.
    void aSwipeOnASeatOnlyChangesTheCabin_data()
    {
        QTest::addColumn<int>("travel");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<int>("cabin");
        QTest::newRow("left, 60") << -60 << false << 2;
        QTest::newRow("right, 95") << 95 << false << 1;
        QTest::newRow("right, 55 by finger") << 55 << true << 1;
    }
    void aSwipeOnASeatOnlyChangesTheCabin()
    {
        QFETCH(int, travel);
        QFETCH(bool, byFinger);
        QFETCH(int, cabin);
        open(0);
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->content.get()));
        AppGlobals::instance().setSelectedPassenger(nullptr);
        const QList<SeatButton *> seats = seatButtons(m_map);
        QVERIFY(!seats.isEmpty());
        const QPointer<SeatButton> seat = seats.first();
        QVERIFY(seat->width() > qAbs(travel) + 10);
        QSignalSpy clicked(seat.data(), &QAbstractButton::clicked);
        const QPoint from(travel < 0 ? seat->width() - 5 : 5, seat->height() / 2);
        PointerDrag::drag(seat, from, from + QPoint(travel, 2), byFinger);
        QTRY_COMPARE(AppGlobals::instance().seatMapCabinTab(), cabin);
        QVERIFY(clicked.isEmpty());
        QVERIFY(!seat || !seat->isDown());
        QVERIFY(!AppGlobals::instance().selectedPassenger());
        QCOMPARE(m_frame->stack->topViewController(), m_map);
        QVERIFY(m_frame->menu.groups.isEmpty());

        m_map->cabinButtons().at(0)->click();
        SeatButton *other = seatButtons(m_map).value(0);
        QVERIFY(other);
        PointerDrag::tap(other, other->rect().center(), byFinger);
        QTRY_VERIFY(ScreenRegistry::isScreen(m_frame->stack->topViewController(), QStringLiteral("PsgInfo_iPad")));
        QVERIFY(AppGlobals::instance().selectedPassenger());
    }

    // Each seat of the first cabin shows the passenger who sits there on the leg: boarding at its departure or
    // leaving at its arrival. 3J is the same passenger on both legs; 2L changes hands at SHA.
    void seatsShowTheirLegsPassengers_data()
    {
        QTest::addColumn<int>("leg");
        QTest::addColumn<QMap<QString, QString>>("seats");
        QTest::newRow("leg 0") << 0
                               << QMap<QString, QString>{
                                      {"1A", "♂<\n1A 31234000001 PEK-SHA"},  {"1J", "♀孙\n1J 31234000003 PEK-SHA"},
                                      {"2L", "♂王\n2L 31234000004 PEK-SHA"}, {"3A", "♀唐\n3A 31234000029 PEK-SHA"},
                                      {"3C", "♀吴\n3C 31234000002 PEK-SHA"}, {"3J", "♀田\n3J 31234000030 PEK-SHA"}};
        QTest::newRow("leg 1") << 1
                               << QMap<QString, QString>{{"1A", "♀任\n1A 31234000045 SHA-CAN"},
                                                         {"1J", "♀林\n1J 31234000047 SHA-CAN"},
                                                         {"2L", "♀唐\n2L 31234000029 SHA-CAN"},
                                                         {"3C", "♂朱\n3C 31234000046 SHA-CAN"},
                                                         {"3J", "♀田\n3J 31234000030 SHA-CAN"}};
    }
    void seatsShowTheirLegsPassengers()
    {
        QFETCH(int, leg);
        open(0, leg);
        QMap<QString, QString> shown;
        for (SeatButton *b : seatButtons(m_map)) {
            const QString seatNo = SeatMapRules::seatNoFromTitle(b->text());
            const _PassengerEntity *p = m_map->findPassengerBySeatNo(seatNo);
            QVERIFY(p);
            shown.insert(
                seatNo, QStringLiteral("%1 %2 %3-%4").arg(b->text(), p->ID, p->departCityCode(), p->arrivalCityCode()));
        }
        QTEST(shown, "seats");
    }

    // The white title stays readable over white (the seat-belt buckle of a small economy seat seen from the
    // front): dark pixels edge its glyphs.
    void seatTitleReadsOnWhite()
    {
        SeatButton seat;
        seat.resize(64, 64);
        QImage white(64, 64, QImage::Format_ARGB32);
        white.fill(Qt::white);
        seat.setBackgroundImage(white);
        seat.setText(QStringLiteral("♂王\n1A"));
        QImage shown(seat.size(), QImage::Format_ARGB32);
        shown.fill(Qt::white);
        seat.render(&shown);
        int dark = 0;
        int light = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int grey = qGray(shown.pixel(x, y));
                dark += grey < 96 ? 1 : 0;
                light += grey > 250 ? 1 : 0;
            }
        }
        QVERIFY2(dark >= 40, qPrintable(QString::number(dark)));
        QVERIFY(light > 64 * 64 / 2);
    }

    void tapSeatOpensPassenger()
    {
        open(2);
        m_map->theTableView()->setContentOffset(150);
        const QList<SeatButton *> buttons = seatButtons(m_map);
        QVERIFY(!buttons.isEmpty());
        SeatButton *seat = buttons.first();
        const QString seatNo = SeatMapRules::seatNoFromTitle(seat->text());
        seat->click();
        QVERIFY(AppGlobals::instance().selectedPassenger());
        QCOMPARE(AppGlobals::instance().selectedPassenger()->seatNo().trimmed(), seatNo);
        QCOMPARE(AppGlobals::instance().paxListScrollOffset(), 150);
        QVERIFY(ScreenRegistry::isScreen(m_frame->stack->topViewController(), QStringLiteral("PsgInfo_iPad")));
        QCOMPARE(m_frame->menu.groups, QList<int>{3});
        // Back from the passenger: where the crew left the map.
        m_frame->stack->popViewControllerAnimated(false);
        QCOMPARE(m_map->theTableView()->contentOffset(), 150);
        QCOMPARE(AppGlobals::instance().paxListScrollOffset(), 0);
    }

    void tabHeightGivenBack()
    {
        open(2);
        QWidget *tabs = m_frame->tabs->view();
        QCOMPARE(tabs->height(), 618 + 83);
        m_map->btnReturn();
        QCOMPARE(m_frame->stack->viewControllers().size(), 1);
        QCOMPARE(tabs->height(), 618);
    }
};

QTEST_MAIN(TestPaxGraph)
#include "tst_paxgraph.moc"
