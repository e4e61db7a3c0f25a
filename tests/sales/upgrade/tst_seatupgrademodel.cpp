// What the seat-upgrade popup offers, on a store synchronised from vako-sim with hand-made seat views:
// vacant seats by leg and cabin, seats passengers hold, prices with the "QT" fallback and the confirm checks.
#include "sales/upgrade/SeatUpgradeModel.h"
#include "store/records/PassengerEntity.h"
#include "tests/support/SyncFixture.h"

#include <QtTest>

namespace
{
// A passenger of QV1234 today in the given booking class, seat and points balance.
std::shared_ptr<const _PassengerEntity> passenger(const QString &cls, const QString &points = QString(),
                                                  const QString &seat = QStringLiteral(" 9C"))
{
    auto p = std::make_shared<_PassengerEntity>();
    p->Class = cls;
    p->SeatNbr = seat;
    p->FFPoint = points;
    p->flight_date = SyncFixture::dateText(1);
    p->flight_id = QStringLiteral("QV1234");
    p->queryFltNbr = QStringLiteral("QV1234");
    p->makeAlias();
    return p;
}

_SeatUpGradePrice price(const QString &currency, const QString &amount)
{
    _SeatUpGradePrice p;
    p.currency = currency;
    p.amount = amount;
    return p;
}
} // namespace

// The tests share one SyncFixture and the global AppGlobals selection: initTestCase syncs QV1234
// once, each test then rewrites that flight's seat view and selected passenger, and whatever a
// test writes to the store stays there for the tests after it.
class tst_SeatUpgradeModel : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;

    void setSeatView(const QString &text)
    {
        // Doubling single quotes lets the text sit inside the SQL string literal; for example it's
        // becomes it''s. Every seat_view_entity row of QV1234 gets the same text.
        QString quoted = text;
        quoted.replace(u'\'', QStringLiteral("''"));
        SyncFixture::exec(
            QStringLiteral("update seat_view_entity set seat_view='%1' where flight_id='QV1234'").arg(quoted));
    }

    // Each test calls this before it builds and loads a SeatUpgradeModel. The passenger always
    // gets the default seat " 9C" and flight type 1.
    void select(int leg, const QString &cls, const QString &points = QString())
    {
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(QStringLiteral("QV1234"));
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(leg);
        g.setSelectedPassenger(passenger(cls, points));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // setSeatView only updates existing rows, so the count check makes sure the sync left
        // seat-view rows to rewrite; with none, every later update would change nothing.
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        QVERIFY(SyncFixture::count(QStringLiteral("seat_view_entity"), QStringLiteral("where flight_id='QV1234'")) > 0);
    }
    void cleanupTestCase() { m_fx.tearDown(); }

    void vacancy_data()
    {
        QTest::addColumn<QString>("seatView");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("seats");
        // The expected result is stored as an int because the column is int, and vacancy()
        // compares int(openSeatList()) against it.
        const int offered = int(SeatUpgradeModel::SeatListResult::Offered);
        const int noMap = int(SeatUpgradeModel::SeatListResult::NoSeatMap);
        const int full = int(SeatUpgradeModel::SeatListResult::Full);
        // One list per leg, each a list of rows of {"seat,cabin,n": status} cells. Leg 0 offers
        // 81A ("C") and 82A ("*") and drops 81C ("."); leg 1 offers 85A ("C") and drops 85C ("X").
        const QString perLeg = QStringLiteral(R"([[[{"81A,F,1":"C"},{"81C,F,1":"."}],[{"82A,F,1":"*"}]],)"
                                              R"([[{"85A,F,1":"C"},{"85C,F,1":"X"}]]])");
        // A single map with no per-leg nesting, read for both legs. It also holds cells that no
        // row expects back: "aisle", {"_":""}, the two-part key "bad,F", seat 31A in cabin Y, and
        // 82F with status "L".
        const QString whole = QStringLiteral(R"([[{"81A,F,1":"C"},{"81C,F,1":"."},{"81D,J,1":"X"},{"31A,Y,1":"C"}],)"
                                             R"([{"82A,F,1":"*"},"aisle",{"_":""},{"bad,F":"C"},{"82C,F,1":"V"},)"
                                             R"({"82D,J,1":"D"},{"82F,F,1":"L"}]])");
        // An unknown text, an empty list and non-JSON all give NoSeatMap with no seats, not Full.
        QTest::newRow("host busy") << "HostBusy" << 0 << "Y" << noMap << QStringList{};
        QTest::newRow("empty list") << "[]" << 0 << "Y" << noMap << QStringList{};
        QTest::newRow("not JSON") << "<html>" << 0 << "Y" << noMap << QStringList{};
        // Seats come back in reverse map order: 81A is read before 82A, so the list is 82A, 81A.
        QTest::newRow("own leg, last found first") << perLeg << 0 << "Y" << offered << QStringList{"82A", "81A"};
        QTest::newRow("second leg's own list") << perLeg << 1 << "Y" << offered << QStringList{"85A"};
        // With one leg list only, leg 1 is answered from that list, while legCount stays 2.
        QTest::newRow("leg beyond the lists")
            << QStringLiteral(R"([[[{"81A,F,1":"C"}]]])") << 1 << "Y" << offered << QStringList{"81A"};
        QTest::newRow("whole map, leg 0: narrow set") << whole << 0 << "Y" << offered << QStringList{"82A", "81A"};
        // Leg 1 adds 82D ("D"), 82C ("V"), 81D ("X") and 81C (".") to leg 0's two seats, giving
        // six in reverse order.
        QTest::newRow("whole map, leg 1: wide set")
            << whole << 1 << "Y" << offered << QStringList{"82D", "82C", "82A", "81D", "81C", "81A"};
        // A class C passenger loses the J-cabin seats 82D and 81D and keeps the four F seats.
        QTest::newRow("class J gets no J seat")
            << whole << 1 << "C" << offered << QStringList{"82C", "82A", "81C", "81A"};
        // A parsed map with no offered seat gives Full rather than NoSeatMap.
        QTest::newRow("nothing vacant") << QStringLiteral(R"([[[{"81A,F,1":"."}]],[[{"85A,F,1":"X"}]]])") << 0 << "Y"
                                        << full << QStringList{};
    }

    void vacancy()
    {
        QFETCH(QString, seatView);
        QFETCH(int, leg);
        QFETCH(QString, cls);
        QFETCH(int, result);
        QFETCH(QStringList, seats);
        setSeatView(seatView);
        select(leg, cls);
        SeatUpgradeModel model;
        model.loadLeg();
        // legCount is 2 in every row, including HostBusy and <html>, so it does not come from the
        // seat view.
        QCOMPARE(model.legCount(), 2u);
        QCOMPARE(int(model.openSeatList()), result);
        QCOMPARE(model.tableData(), seats);
        // Each offered seat must also have a non-empty entry in emptyDictArray.
        for (const QString &seat : seats)
            QVERIFY(!model.emptyDictArray().value(seat).isEmpty());
    }

    // A vacant seat that a passenger arriving at the leg's arrival holds is not offered; one held by a
    // passenger leaving the flight elsewhere is.
    void occupiedSeats()
    {
        // loadLeg runs here on the seat view the previous test left; it is only needed for
        // flightEntity and its arrival code.
        select(0, QStringLiteral("Y"));
        SeatUpgradeModel model;
        model.loadLeg();
        QVERIFY(model.flightEntity());
        const QString arrival = model.flightEntity()->arrivalCode;
        // trim skips passengers with a blank seat, so held is a real seat number.
        const QStringList held = _PassengerEntity::QuerySeats(
            QStringLiteral("where flight_id='QV1234' and arrApt='%1' and trim(SeatNbr)<>'' limit 1").arg(arrival));
        // A passenger leaving at another airport, moved to a seat nobody else holds.
        const QList<_PassengerEntity> leaving = _PassengerEntity::Query(
            QStringLiteral(
                "where flight_id='QV1234' and Code not in (select Code from passenger_entity where arrApt='%1') "
                "limit 1")
                .arg(arrival));
        QCOMPARE(leaving.size(), 1);
        // This writes 87C into the shared store, so the passenger keeps it for later tests.
        QVERIFY(leaving.first().UpdateInfo({{"SeatNbr", "87C"}}, leaving.first().Code));
        const QStringList elsewhere{QStringLiteral("87C")};
        QCOMPARE(held.size(), 1);
        // The held seat comes first, 87C second and 88A third, with an empty second leg; the
        // expected 88A, 87C is reverse order with the held seat dropped.
        setSeatView(QStringLiteral(R"([[[{"%1,F,1":"C"},{"%2,F,1":"C"},{"88A,F,1":"C"}]],[[]]])")
                        .arg(held.first(), elsewhere.first()));
        // openSeatList is called again with no new loadLeg and must see the rewritten map.
        QCOMPARE(model.openSeatList(), SeatUpgradeModel::SeatListResult::Offered);
        QCOMPARE(model.tableData(), (QStringList{"88A", elsewhere.first()}));
    }

    void popoverHeight_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("height");
        // 44 per seat: 1 gives 44, 4 gives 176 and 5 gives 220. Six seats stay at 220, the height
        // of five.
        QTest::newRow("one") << 1 << 44;
        QTest::newRow("four") << 4 << 176;
        QTest::newRow("five") << 5 << 220;
        QTest::newRow("six, scrolling") << 6 << 220;
    }

    void popoverHeight()
    {
        QFETCH(int, seats);
        QFETCH(int, height);
        QCOMPARE(SeatUpgradeModel::popoverHeight(seats), height);
    }

    // Prices: own class first, "QT" where the own class has none, the later record of a currency winning.
    void prices_data()
    {
        QTest::addColumn<QList<_SeatUpGradePrice>>("own");
        QTest::addColumn<QList<_SeatUpGradePrice>>("other");
        QTest::addColumn<int>("currencyIndex");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("code");
        using L = QList<_SeatUpGradePrice>;
        // The own class's CNY price wins over the "QT" one.
        QTest::newRow("own class") << L{price("CNY", "1200")} << L{price("CNY", "1500")} << 0 << "1200"
                                   << "CNY";
        QTest::newRow("QT fallback") << L{} << L{price("CNY", "1500"), price("QVP", "30000")} << 1 << "30000"
                                     << "QVP";
        // A blank own amount counts as no price and falls back to "QT" 1500.
        QTest::newRow("blank own amount falls back") << L{price("CNY", " ")} << L{price("CNY", "1500")} << 0 << "1500"
                                                     << "CNY";
        // Two CNY records in the own class: the later, 1100, is shown.
        QTest::newRow("later record wins") << L{price("CNY", "1200"), price("CNY", "1100")} << L{} << 0 << "1100"
                                           << "CNY";
        // With no record at all, the pair is "无可用" / "价格", the texts the popup shows with no
        // price.
        QTest::newRow("no price at all") << L{} << L{} << 0 << "无可用"
                                         << "价格";
        // Index 1 with only a CNY record gives "无" and an empty code.
        QTest::newRow("none in this currency") << L{price("CNY", "1200")} << L{} << 1 << "无"
                                               << "";
    }

    void prices()
    {
        QFETCH(QList<_SeatUpGradePrice>, own);
        QFETCH(QList<_SeatUpGradePrice>, other);
        QFETCH(int, currencyIndex);
        QFETCH(QString, shown);
        QFETCH(QString, code);
        // labelsFor is static and touches no store; first is the amount text, second the currency
        // code.
        const auto labels = SeatUpgradeModel::labelsFor(own, other, currencyIndex);
        QCOMPARE(labels.first, shown);
        QCOMPARE(labels.second, code);
    }

    // The synchronised price table: a Y passenger pays the Y price of the leg, a J passenger (no J->F
    // price) the "QT" one; the second leg has a "QT" yuan price only.
    void storedPrices_data()
    {
        // The expected amounts come from the price table the sync loaded, not from this file.
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<QString>("points");
        QTest::newRow("own class") << 0 << "Y"
                                   << "1200"
                                   << "24000";
        QTest::newRow("QT") << 0 << "C"
                            << "1500"
                            << "30000";
        QTest::newRow("QT, yuan only") << 1 << "C"
                                       << "1400"
                                       << "无";
    }

    void storedPrices()
    {
        QFETCH(int, leg);
        QFETCH(QString, cls);
        QFETCH(QString, yuan);
        QFETCH(QString, points);
        // Both legs get the single F seat 81A, so chooseSeat finds a seat whichever leg is
        // selected.
        setSeatView(QStringLiteral(R"([[[{"81A,F,1":"C"}]],[[{"81A,F,1":"C"}]]])"));
        select(leg, cls);
        SeatUpgradeModel model;
        model.loadLeg();
        QCOMPARE(model.openSeatList(), SeatUpgradeModel::SeatListResult::Offered);
        model.chooseSeat(QStringLiteral("81A"));
        // The cabin comes from the middle part of the key, "81A,F,1" giving F, and the prices are
        // then looked up for that cabin.
        QCOMPARE(model.seatCabin(), QStringLiteral("F"));
        QCOMPARE(model.priceLabels(0).first, yuan);
        QCOMPARE(model.priceLabels(1).first, points);
    }

    void confirm_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QString>("pointsPrice");
        QTest::addColumn<QString>("yuanPrice");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("error");
        using E = SeatUpgradeModel::ConfirmError;
        // "?" means no seat chosen; NoSeat is returned even though both prices are present.
        QTest::newRow("no seat") << "?" << false << "24000"
                                 << "1200"
                                 << "" << int(E::NoSeat);
        QTest::newRow("yuan") << "2A" << false << ""
                              << "1200"
                              << "" << int(E::None);
        // A balance equal to the points price passes; 23999 against 24000 fails, and an empty
        // balance counts as too few.
        QTest::newRow("balance equal") << "2A" << true << "24000"
                                       << "1200"
                                       << "24000" << int(E::None);
        QTest::newRow("one point short") << "2A" << true << "24000"
                                         << "1200"
                                         << "23999" << int(E::TooFewPoints);
        QTest::newRow("no balance") << "2A" << true << "24000"
                                    << "1200"
                                    << "" << int(E::TooFewPoints);
        // Paying by points with only a yuan price gives NoPrice, however large the balance.
        QTest::newRow("points with only a yuan price") << "2A" << true << ""
                                                       << "1200"
                                                       << "99999" << int(E::NoPrice);
        // The forced-upgrade seat "NA" with no prices gives NoPrice, not NoSeat.
        QTest::newRow("forced upgrade has no price") << "NA" << false << ""
                                                     << ""
                                                     << "" << int(E::NoPrice);
    }

    void confirm()
    {
        QFETCH(QString, target);
        QFETCH(bool, points);
        QFETCH(QString, pointsPrice);
        QFETCH(QString, yuanPrice);
        QFETCH(QString, balance);
        QFETCH(int, error);
        QCOMPARE(int(SeatUpgradeModel::confirmCheck(target, points, pointsPrice, yuanPrice, balance)), error);
    }
};

// The model tests need no widgets, so the app runs without a GUI.
QTEST_GUILESS_MAIN(tst_SeatUpgradeModel)
#include "tst_seatupgrademodel.moc"
