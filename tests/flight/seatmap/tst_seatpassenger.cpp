// A seat's passenger on the seat map of a three-leg flight in a hand-made store: the leg at the current
// index of the flight's legs decides, whatever the segment rows and suggestion rows of the store.
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "platform/ui/Transition.h"
#include "tests/flight/PaxFixtures.h"

#include <QtTest>

// One store is opened for all rows; the view reads the flight and leg index from AppGlobals, which
// each row sets before building it.
class TestSeatPassenger : public QObject
{
    Q_OBJECT

    PaxFixtures::Store m_store;

private Q_SLOTS:
    void initTestCase()
    {
        // Scales transition durations to zero, so appearance transitions started by the view take
        // no time.
        Transition::setDurationScale(0);
        m_store.open();
        using S = PaxFixtures::Store;
        // The three legs of flight 5700 get indexes 0 to 2 and run AAA to BBB to CCC to DDD.
        S::leg(QStringLiteral("5700"), 0, QStringLiteral("AAA"), QStringLiteral("BBB"));
        S::leg(QStringLiteral("5700"), 1, QStringLiteral("BBB"), QStringLiteral("CCC"));
        S::leg(QStringLiteral("5700"), 2, QStringLiteral("CCC"), QStringLiteral("DDD"));
        // A second segment of the first leg and a flight-number suggestion: neither is a leg.
        FlightEntity segment;
        segment.qv = QStringLiteral("QV");
        segment.flightId = segment.queryFltNbr = QStringLiteral("5700");
        // The segment row ("0/1", segid "2", AAA to CCC) and the suggestion below ("m0/0", query
        // "M") are saved beside the legs, and the expected rows still index only the three legs.
        segment.legid = QStringLiteral("0/1");
        segment.segid = QStringLiteral("2");
        segment.departCode = QStringLiteral("AAA");
        segment.arrivalCode = QStringLiteral("CCC");
        segment.createDate = QStringLiteral("20240501");
        PersistenceLayer::shared().save(segment);
        FlightEntity suggestion = segment;
        suggestion.legid = QStringLiteral("m0/0");
        suggestion.segid = QStringLiteral("1");
        suggestion.queryFltNbr = QStringLiteral("M");
        suggestion.departCode = QStringLiteral("XXX");
        PersistenceLayer::shared().save(suggestion);
        // Single-leg passengers hold " 3C"; the through passengers "BD" (BBB to DDD) and "AC" (AAA
        // to CCC) both hold "31C".
        const QList<QStringList> rows = {
            {"AB", "AAA", "BBB", " 3C"}, {"BC", "BBB", "CCC", " 3C"}, {"CD", "CCC", "DDD", " 3C"},
            {"BD", "BBB", "DDD", "31C"}, {"AC", "AAA", "CCC", "31C"},
        };
        for (const QStringList &r : rows)
            S::passenger(QStringLiteral("5700"), {{"ID", r[0]}, {"DepApt", r[1]}, {"ArrApt", r[2]}, {"SeatNbr", r[3]}});
        // The "QV" prefix and the stored flight number together select flight 5700.
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV5700"));
    }
    void cleanupTestCase() { m_store.close(); }

    void passengerOfSeat_data()
    {
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leg 0") << 0 << "3C"
                               << "AB";
        QTest::newRow("leg 1") << 1 << "3C"
                               << "BC";
        QTest::newRow("leg 2") << 2 << "3C"
                               << "CD";
        QTest::newRow("no such leg") << 3 << "3C"
                                     << "";
        QTest::newRow("leg 0, through passenger boarding at A") << 0 << "31C"
                                                                << "AC";
        // On leg 1 both "BD" and "AC" hold "31C"; "BD", boarding at BBB, is the one returned.
        QTest::newRow("leg 1, first candidate boarding at B") << 1 << "31C"
                                                              << "BD";
        // On leg 2 only "BD" is aboard, and it matches by its arrival at DDD.
        QTest::newRow("leg 2, found by arrival D") << 2 << "31C"
                                                   << "BD";
    }
    void passengerOfSeat()
    {
        QFETCH(int, leg);
        QFETCH(QString, seat);
        QFETCH(QString, expected);
        AppGlobals::instance().setCurrentLegIndex(leg);
        // Each row builds a fresh view after setting the leg index, so nothing loaded for another
        // leg carries over.
        vakoPAXGraphSubVC map(QStringLiteral("PAXGraph_iPad"));
        map.viewWillAppear(false);
        const _PassengerEntity *p = map.findPassengerBySeatNo(seat);
        QCOMPARE(p ? p->ID : QString(), expected);
    }
};

QTEST_MAIN(TestSeatPassenger)
#include "tst_seatpassenger.moc"
