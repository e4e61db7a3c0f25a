// Whether the detail pane shows the upgrade button, on a real store with hand-made legs and prices.
#include "flight/detail/PsgInfoRules.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/FlightEntity.h"
#include "store/records/SeatUpGradePrice.h"
#include "sync/DataManager.h"
#include "tests/flight/detail/PassengerFixture.h"
#include "tests/support/TempStoreHome.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

// Stores one leg of flight QV5101 from PEK to SHA with the given legid and cabin list.
// upgradeButton stores legs 0/0 and 1/0 with the same cabins, so legIndex 0 and 1 both find a leg.
void saveLeg(const QString &legid, const QString &cabins)
{
    FlightEntity row;
    row.qv = QStringLiteral("QV");
    row.flightId = QStringLiteral("5101");
    row.queryFltNbr = QStringLiteral("QV5101");
    row.legid = legid;
    row.segid = QStringLiteral("1");
    row.departCode = QStringLiteral("PEK");
    row.arrivalCode = QStringLiteral("SHA");
    row.cabins = cabins;
    row.createDate = QStringLiteral("20240501");
    PersistenceLayer::shared().save(row);
}

// Stores one upgrade price on the same flight number and route, from one cabin to another in the
// given currency. The amount is the same in every row, so only cabins and currency vary.
void savePrice(const QString &from, const QString &to, const QString &currency)
{
    SeatUpGradePrice price;
    price.flightId = QStringLiteral("QV5101");
    price.fltDate = QStringLiteral("2024-05-01");
    price.depAirport = QStringLiteral("PEK");
    price.arrAirport = QStringLiteral("SHA");
    price.orgCabin = from;
    price.desCabin = to;
    price.currency = currency;
    price.amount = QStringLiteral("800");
    price.createDate = QStringLiteral("20240501");
    PersistenceLayer::shared().save(price);
}

} // namespace

class TestPsgInfoUpgrade : public QObject
{
    Q_OBJECT

    TempStoreHome m_home;

private Q_SLOTS:
    // Each test function, and each data row, starts on a fresh store home, so rows saved by one
    // never reach the next.
    void init() { QVERIFY(m_home.start()); }
    void cleanup() { m_home.stop(); }

    void upgradeButton_data()
    {
        QTest::addColumn<QString>("cabin");
        QTest::addColumn<QStringList>("prices"); // "from>to currency"
        QTest::addColumn<QString>("cabins");
        QTest::addColumn<int>("legIndex");
        QTest::addColumn<bool>("hidden");
        // Traced rows: Y with a Y>J price shows the button. C finds a J>F price, so C is folded to
        // J, and a QVP currency counts like cash. A QT price serves Y and M but not J. F on F/J/Y
        // and J on J/Y are hidden because the passenger already sits in the leg's first cabin.
        QTest::newRow("no price") << "Y" << QStringList{} << "F/J/Y" << 0 << true;
        QTest::newRow("price of another cabin") << "Y" << QStringList{"J>F CNY"} << "F/J/Y" << 0 << true;
        QTest::newRow("cash price") << "Y" << QStringList{"Y>J CNY"} << "F/J/Y" << 0 << false;
        QTest::newRow("points price, booking class folded") << "C" << QStringList{"J>F QVP"} << "F/J/Y" << 0 << false;
        QTest::newRow("QT only, economy") << "Y" << QStringList{"QT>J CNY"} << "F/J/Y" << 0 << false;
        QTest::newRow("QT only, M class") << "M" << QStringList{"QT>J CNY"} << "F/J/Y" << 0 << false;
        QTest::newRow("QT does not count for business") << "J" << QStringList{"QT>F CNY"} << "F/J/Y" << 0 << true;
        QTest::newRow("already in the first cabin") << "F" << QStringList{"F>F CNY"} << "F/J/Y" << 0 << true;
        QTest::newRow("first cabin of a two-cabin leg") << "J" << QStringList{"J>F CNY"} << "J/Y" << 0 << true;
        QTest::newRow("second leg") << "Y" << QStringList{"Y>J CNY"} << "F/J/Y" << 1 << false;
        // Leg indexes past the two stored legs, or below zero, hide the button rather than
        // failing.
        QTest::newRow("leg index past the legs") << "Y" << QStringList{"Y>J CNY"} << "F/J/Y" << 2 << true;
        QTest::newRow("negative leg index") << "Y" << QStringList{"Y>J CNY"} << "F/J/Y" << -1 << true;
    }
    void upgradeButton()
    {
        QFETCH(QString, cabin);
        QFETCH(QStringList, prices);
        QFETCH(QString, cabins);
        QFETCH(int, legIndex);
        saveLeg(QStringLiteral("0/0"), cabins);
        saveLeg(QStringLiteral("1/0"), cabins);
        for (const QString &price : prices) {
            const QStringList parts = price.split(u' ');
            const QStringList pair = parts.first().split(u'>');
            savePrice(pair.first(), pair.last(), parts.last());
        }
        const _PassengerEntity p = makePassenger({{"Class", cabin}, {"flight_date", "2024-05-01"}});
        DataManager dm;
        // Both legs must come back from the store, so a hidden result comes from the rules and not
        // from a missing leg.
        QCOMPARE(dm.GetFlight1_queryOnly(QStringLiteral("QV5101"), 1, false).size(), 2);
        QTEST(PsgInfoRules::upgradeHidden(dm, p, QStringLiteral("QV5101"), 1, legIndex), "hidden");
    }

    void noStoredFlight()
    {
        // A matching price with no leg rows at all still hides the button.
        savePrice(QStringLiteral("Y"), QStringLiteral("J"), QStringLiteral("CNY"));
        const _PassengerEntity p = makePassenger({{"Class", "Y"}, {"flight_date", "2024-05-01"}});
        DataManager dm;
        QVERIFY(PsgInfoRules::upgradeHidden(dm, p, QStringLiteral("QV5101"), 1, 0));
    }
};

QTEST_GUILESS_MAIN(TestPsgInfoUpgrade)
#include "tst_psginfoupgrade.moc"
