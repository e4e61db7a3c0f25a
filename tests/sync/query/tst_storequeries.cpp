// The store queries on a store filled by real synchronisations of the simulator's flights, checked
// against the simulator's fixture.
#include "tests/support/SyncFixture.h"

#include "store/records/AirSupplyItemEntity.h"
#include "store/records/CabinStatistic.h"
#include "store/records/CrewEntity.h"
#include "store/records/FlightEntity.h"
#include "store/records/MeteoEntity.h"
#include "store/records/PassengerEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/SeatUpGradePrice.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/ServiceEvent.h"
#include "store/records/StationContactEntity.h"
#include "store/records/SupplyInvEntity.h"
#include "store/records/WeatherEntity.h"

namespace
{

using Filter = QList<_PassengerEntity> (DataManager::*)(const QString &, int, const QString &);
// The position in this table is the filter column of passengerFilters_data; index 8 is the ECIF
// filter, which ecifFilter tests on its own.
const Filter kFilters[11] = {
    &DataManager::GetPassnegerOfAll1,     &DataManager::GetPassnegerOfGold1,      &DataManager::GetPassnegerOfSilver1,
    &DataManager::GetPassnegerOfTransit1, &DataManager::GetPassnegerOfWheelchair, &DataManager::GetPassnegerOfSpecial1,
    &DataManager::GetPassnegerOfBaby1,    &DataManager::GetPassnegerOfBirthday1,  &DataManager::GetPassnegerOfECIF1,
    &DataManager::GetPassnegerOfVIP1,     &DataManager::GetPassnegerOfWCabin1,
};

// Builds a fresh DataManager for each call and always passes 1 as the second argument.
QList<_PassengerEntity> filtered(int filter, const QString &flightNo, const QString &name = QString())
{
    DataManager dm;
    return (dm.*kFilters[filter])(flightNo, 1, name);
}

// "cabin:heads/silverGold/transit/specialMeal/special/birthday/baby" per statistic.
QString text(const QList<CabinStatistic> &stats)
{
    // One field per statistic, joined by spaces, so a whole statistics list compares as one string
    // and a mismatch shows every count at once; the fields keep the order given in the comment
    // above.
    QStringList parts;
    for (const CabinStatistic &s : stats)
        parts << QStringLiteral("%1:%2/%3/%4/%5/%6/%7/%8")
                     .arg(s.cabinType)
                     .arg(s.PassengerCount)
                     .arg(s.silverGoldCount)
                     .arg(s.transitCount)
                     .arg(s.specialMealCount)
                     .arg(s.specialCount)
                     .arg(s.birthdayCount)
                     .arg(s.babyCount);
    return parts.join(u' ');
}

} // namespace

class TestStoreQueries : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;

private Q_SLOTS:
    // Runs once for the whole class: the simulator starts, a new home is made and three flights
    // are synchronised, and every test function then reads this same store. The sync results are
    // not checked here, so a failed sync shows up later as wrong counts.
    void initTestCase()
    {
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        for (const char *flight : {"QV1234", "QV987", "QV1231"})
            SyncFixture::sync(QString::fromLatin1(flight), 1);
    }
    void cleanupTestCase() { m_fx.tearDown(); }
    // The current leg index lives in AppGlobals, and cabinStatistics changes it per row; resetting
    // it to 0 before each test keeps the other tests on the first leg.
    void init() { AppGlobals::instance().setCurrentLegIndex(0); }

    void passengerFilters_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("count");
        // One expected count per filter index; the -1 at index 8 is never read, because that index
        // is skipped below.
        const QList<int> qv1234 = {76, 12, 4, 2, 1, 6, 3, 1, -1, 1, 2};
        const QList<int> qv987 = {430, 45, 26, 14, 9, 47, 21, 3, -1, 7, 46};
        for (int f = 0; f < 11; ++f) {
            if (f == 8)
                continue; // history flags: see ecifFilter
            // Each filter gets four rows: both flights without a search, QV987 with an empty
            // string that must equal the null search, and QV1234 with a quote text that must match
            // nothing.
            QTest::addRow("QV1234 filter %d", f) << "QV1234" << f << QString() << qv1234.at(f);
            QTest::addRow("QV987 filter %d", f) << "QV987" << f << QString() << qv987.at(f);
            QTest::addRow("QV987 filter %d, empty search", f) << "QV987" << f << "" << qv987.at(f);
            QTest::addRow("QV1234 filter %d, quote attack", f) << "QV1234" << f << "' or '1'='1" << 0;
        }
        // The search keeps the apostrophe and ignores case, so "O'NEIL" and "o'neil" find the same
        // single passenger.
        QTest::newRow("name with apostrophe") << "QV1234" << 0 << "O'NEIL" << 1;
        QTest::newRow("any case") << "QV1234" << 0 << "o'neil" << 1;
        QTest::newRow("latin name") << "QV987" << 0 << "WANG" << 14;
        // A Latin Name cannot hold this character, so these twelve must match through another
        // field, such as CNIN.
        QTest::newRow("chinese name") << "QV987" << 0 << "李" << 12;
        QTest::newRow("gold by name") << "QV987" << 1 << "李" << 3;
        // "/J" matches inside the Name across the slash, so the search goes by substring, not by
        // prefix.
        QTest::newRow("gold by name part") << "QV1234" << 1 << "/J" << 1;
        // QV1231 was synchronised too, yet no passengers come back for it.
        QTest::newRow("other flight's passengers") << "QV1231" << 0 << QString() << 0;
    }
    void passengerFilters()
    {
        QFETCH(QString, flight);
        QFETCH(int, filter);
        QFETCH(QString, search);
        QFETCH(int, count);
        const QList<_PassengerEntity> list = filtered(filter, flight, search);
        QCOMPARE(list.size(), count);
        // Rows must come back ordered by SeatNbr as text; comparing neighbours from index 1 lets
        // empty and one-row lists pass.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY(list.at(i - 1).SeatNbr <= list.at(i).SeatNbr);
    }

    // The history flags are stored as the text "1", and IsDCP (no declared type) only matches as text.
    void ecifFilter()
    {
        // For each flight the ECIF count must equal the number of passengers in the whole list
        // that carry any of the four flags, so no flagged passenger is missed and no unflagged one
        // is added.
        for (const auto &[flight, count] : {std::pair{"QV1234", 22}, std::pair{"QV987", 183}}) {
            const QList<_PassengerEntity> ecif = filtered(8, QString::fromLatin1(flight));
            QCOMPARE(ecif.size(), count);
            // The same passengers as those of the whole list with a flag.
            qsizetype flagged = 0;
            for (const _PassengerEntity &p : filtered(0, QString::fromLatin1(flight)))
                flagged += (p.hasPrefer || p.hasEvent || p.hasComplain || p.isDcp) ? 1 : 0;
            QCOMPARE(ecif.size(), flagged);
        }
        // A passenger unknown to the profile system but marked DCP.
        const QList<_PassengerEntity> ecif = filtered(8, QStringLiteral("QV1234"));
        // At least one ECIF passenger has no preference, event or complaint flag, so isDcp alone
        // is enough to enter the list.
        QVERIFY(std::any_of(ecif.cbegin(), ecif.cend(), [](const _PassengerEntity &p) {
            return p.Name == QLatin1String("WEI/JIAYI") && !p.hasPrefer && !p.hasEvent && !p.hasComplain;
        }));
    }

    void passengerCountsAndHistory()
    {
        DataManager dm;
        const QVariantMap counts = dm.GetPassnegerNumber(QStringLiteral("QV1234"), 1);
        // Counts come back as texts; G and S equal the unsearched gold and silver filter counts
        // for QV1234 (12 and 4), and A equals the whole list (76).
        QCOMPARE(counts, (QVariantMap{{"G", "12"}, {"S", "4"}, {"C", "7"}, {"A", "76"}}));
        // With 2 as the second argument nothing is found, and A still comes back as "0" rather
        // than being left out.
        QCOMPARE(dm.GetPassnegerNumber(QStringLiteral("QV1234"), 2).value("A"), QVariant("0"));

        // One passenger key shared by the preference, complaint, event and baggage lookups below.
        const QString oneil = QStringLiteral("31234000001");
        QCOMPARE(dm.GetPassnegerPreference(QStringLiteral("QV1234"), 1, oneil).size(), 1);
        QCOMPARE(dm.GetPassnegerPreference(QStringLiteral("QV1234"), 1, oneil).first().taboo,
                 QStringLiteral("No peanuts, it s an allergy")); // the import blanks apostrophes
        // Complaints and service events are looked up by the key alone, without a flight number.
        QCOMPARE(dm.GetPassnegerComplain(1, oneil).size(), 1);
        QCOMPARE(dm.GetPassnegerSvcEvent(1, oneil).size(), 1);
        // This passenger has no baggage rows, so the answer is an empty list.
        QCOMPARE(dm.GetPassnegerBaggage(QStringLiteral("QV1234"), 1, oneil).size(), 0);
        // A quote text as the key finds no preference.
        QCOMPARE(dm.GetPassnegerPreference(QStringLiteral("QV1234"), 1, QStringLiteral("' or '1'='1")).size(), 0);
    }

    void occupiedSeats()
    {
        DataManager dm;
        // Candidates are a seat taken on both legs, a seat nobody holds, and that first seat with
        // a quote clause appended. The answer lists one entry per occupying passenger, so 1A
        // appears twice while 99Z and the quote text never appear.
        const QStringList seats{QStringLiteral("1A"), QStringLiteral("99Z"), QStringLiteral("1A' or '1'='1")};
        // 1A is taken on both legs, by one passenger leaving at SHA and one at CAN.
        QCOMPARE(dm.GetOccupiedSeat(QStringLiteral("QV1234"), 1, seats), (QStringList{"1A", "1A"}));
        // Filtered by airport, each 1A holder is found only at the airport where that passenger
        // leaves: SHA for one, CAN for the other.
        QCOMPARE(dm.GetOccupiedSeatByAirport(QStringLiteral("QV1234"), 1, seats, QStringLiteral("SHA")),
                 QStringList{QStringLiteral("1A")});
        QCOMPARE(dm.GetOccupiedSeatByAirport(QStringLiteral("QV1234"), 1, seats, QStringLiteral("CAN")),
                 QStringList{QStringLiteral("1A")});
        // Nobody leaves at PEK, the first departure, so nothing is returned.
        QCOMPARE(dm.GetOccupiedSeatByAirport(QStringLiteral("QV1234"), 1, seats, QStringLiteral("PEK")), QStringList());
        // An empty candidate list gives an empty answer.
        QCOMPARE(dm.GetOccupiedSeat(QStringLiteral("QV1234"), 1, {}), QStringList());
    }

    void cabinStatistics_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("cabins");
        QTest::addColumn<QString>("byFirstLegCabins");
        // Fields follow text(): heads, silver-gold, transit, special meal, special handling,
        // birthday, baby. GetCurrCabinList has no J field and, on this leg, one economy head fewer
        // than GetCabinList (39 against 38, total 45 against 44).
        QTest::newRow("QV1234 first leg boards at PEK")
            << "QV1234" << 0 << "F:6/4/0/1/0/0/0 J:0/0/0/0/0/0/0 Y:39/5/1/1/1/1/1 总计:45/9/1/2/1/1/1"
            << "F:6/4/0/1/0/0/0 Y:38/5/1/1/1/1/1 总计:44/9/1/2/1/1/1";
        // The unaccompanied child boards at SHA: one passenger with special handling in economy.
        QTest::newRow("QV1234 second leg leaves at CAN")
            << "QV1234" << 1 << "F:5/3/0/1/0/0/0 J:0/0/0/0/0/0/0 Y:27/4/1/2/1/0/0 总计:32/7/1/3/1/0/0"
            << "F:5/3/0/1/0/0/0 Y:26/4/1/2/1/0/0 总计:31/7/1/3/1/0/0";
        // Special handling in economy: eight wheelchairs, one stretcher and two unaccompanied children.
        QTest::newRow("QV987 widebody")
            << "QV987" << 0 << "F:6/4/0/0/0/0/0 J:58/14/0/4/0/0/0 Y:372/53/14/40/11/3/6 总计:436/71/14/44/11/3/6"
            << "";
        // Leg index 2 lies past the two legs of QV1234: every field is zero, but all four and
        // three entries are still returned.
        QTest::newRow("leg index past the last leg")
            << "QV1234" << 2 << "F:0/0/0/0/0/0/0 J:0/0/0/0/0/0/0 Y:0/0/0/0/0/0/0 总计:0/0/0/0/0/0/0"
            << "F:0/0/0/0/0/0/0 Y:0/0/0/0/0/0/0 总计:0/0/0/0/0/0/0";
        // A negative index also gives zeros; the empty second text skips the GetCurrCabinList
        // check, as for the widebody row.
        QTest::newRow("negative leg index")
            << "QV987" << -1 << "F:0/0/0/0/0/0/0 J:0/0/0/0/0/0/0 Y:0/0/0/0/0/0/0 总计:0/0/0/0/0/0/0"
            << "";
    }
    void cabinStatistics()
    {
        QFETCH(QString, flight);
        QFETCH(int, leg);
        QFETCH(QString, cabins);
        QFETCH(QString, byFirstLegCabins);
        DataManager dm;
        // Set before the statistics are taken, since this global decides which leg GetCabinList
        // counts; init resets it for the next test.
        AppGlobals::instance().setCurrentLegIndex(leg);
        const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(flight, 1, false);
        const QList<_PassengerEntity> passengers = filtered(0, flight);
        QCOMPARE(text(dm.GetCabinList(legs, passengers)), cabins);
        // An empty expected text skips this check.
        if (!byFirstLegCabins.isEmpty())
            QCOMPARE(text(dm.GetCurrCabinList(legs, passengers)), byFirstLegCabins);
        // For an index outside the legs, removePassenerObject returns an empty list; with no legs
        // at all, the next line expects the same on every row.
        if (leg < 0 || leg >= legs.size())
            QVERIFY(dm.removePassenerObject(legs, passengers).isEmpty());
        QVERIFY(dm.removePassenerObject({}, passengers).isEmpty());
    }

    void flights()
    {
        DataManager dm;
        // The lower-case number finds the two legs in route order, PEK-SHA and then SHA-CAN.
        const QList<_FlightEntity> legs = dm.GetFlight1(QStringLiteral("qv1234"), 1, false);
        QCOMPARE(legs.size(), 2);
        QCOMPARE(legs.at(0).departCode + legs.at(0).arrivalCode + legs.at(1).departCode + legs.at(1).arrivalCode,
                 QStringLiteral("PEKSHASHACAN"));
        // With true as the third argument, four rows come back instead of two.
        QCOMPARE(dm.GetFlight1(QStringLiteral("QV1234"), 1, true).size(), 4);
        QCOMPARE(dm.GetFlight1_queryOnly(QStringLiteral("QV1234"), 1, false).size(), 2);
        // GetFlight returns eight rows for the same number, more than any GetFlight1 form; with 2
        // as the second argument it returns none.
        QCOMPARE(dm.GetFlight(QStringLiteral("qv1234"), 1).size(), 8);
        QCOMPARE(dm.GetFlight(QStringLiteral("QV1234"), 2).size(), 0);
        QStringList history;
        // The exact order is compared: QV987, QV1231, then QV1234 twice, which is not the order
        // the flights were synchronised in.
        for (const _FlightEntity &f : dm.GetFlight1ByType(1))
            history << f.qv + f.flightId;
        QCOMPARE(history, (QStringList{"QV987", "QV1231", "QV1234", "QV1234"}));
        // GetFlightByType returns three rows, one fewer than the four of GetFlight1ByType.
        QCOMPARE(dm.GetFlightByType(1).size(), 3);
        // Only QV1231 has a last flight; QV1234 has none, although both were synchronised.
        QVERIFY(dm.GetLastFlight(QStringLiteral("QV1231")).has_value());
        QVERIFY(!dm.GetLastFlight(QStringLiteral("QV1234")).has_value());
        QCOMPARE(dm.GetFlightM1(QStringLiteral("' or '1'='1"), 1).size(), 0);
    }

    void seatViewPricesAndCrew()
    {
        DataManager dm;
        // The stored seat view is text whose opening brackets differ by flight: "[[[" for QV1234
        // and "[[{" for QV987.
        QVERIFY(dm.GetSeatView(QStringLiteral("QV1234"), 1)->seatView.startsWith(QStringLiteral("[[[")));
        // The number without the carrier prefix finds a seat view as well.
        QVERIFY(dm.GetSeatView(QStringLiteral("1234"), 1).has_value());
        QVERIFY(dm.GetSeatView(QStringLiteral("QV987"), 1)->seatView.startsWith(QStringLiteral("[[{")));
        // For QV1231 the text HostBusy is stored as the seat view itself.
        QCOMPARE(dm.GetSeatView(QStringLiteral("QV1231"), 1)->seatView, QStringLiteral("HostBusy"));
        // With 0 as the second argument there is no seat view.
        QVERIFY(!dm.GetSeatView(QStringLiteral("QV1234"), 0).has_value());

        // The price and crew lookups take this date text, which the fixture gives for 1, rather
        // than an index.
        const QString day = SyncFixture::dateText(1);
        QStringList amounts;
        for (const _SeatUpGradePrice &p :
             dm.GetSeatUpPriceByFlight(QStringLiteral("QV1234"), day, QStringLiteral("PEK"), QStringLiteral("SHA"),
                                       QStringLiteral("Y"), QStringLiteral("F")))
            amounts << p.amount + p.currency;
        amounts.sort();
        // Sorted so that only the set is compared: one price in CNY and one in QVP for Y to F on
        // PEK-SHA.
        QCOMPARE(amounts, (QStringList{"1200CNY", "24000QVP"}));
        // An empty target class returns four prices on PEK-LAX, while a quote appended to the
        // source class returns none.
        QCOMPARE(dm.GetSeatUpPriceByFlight(QStringLiteral("QV987"), day, QStringLiteral("PEK"), QStringLiteral("LAX"),
                                           QStringLiteral("Y"), QString())
                     .size(),
                 4);
        QCOMPARE(dm.GetSeatUpPriceByFlight(QStringLiteral("QV987"), day, QStringLiteral("PEK"), QStringLiteral("LAX"),
                                           QStringLiteral("Y'--"), QString())
                     .size(),
                 0);

        // Counts the crew rows for one flight and one leg on the date above.
        auto crew = [&](const char *flight, const char *dep, const char *arr) {
            return dm
                .GetCrewGroupByFlight(QString::fromLatin1(flight), day, QString::fromLatin1(dep),
                                      QString::fromLatin1(arr))
                .size();
        };
        // Both QV1234 legs report seven crew members, while QV1231 reports six.
        QCOMPARE(crew("QV1234", "PEK", "SHA"), 7);
        QCOMPARE(crew("QV1234", "SHA", "CAN"), 7);
        QCOMPARE(crew("QV1231", "CAN", "PEK"), 6);
        QCOMPARE(crew("QV987", "PEK", "LAX"), 0); // international: never asked for
    }

    void supplies()
    {
        DataManager dm;
        // Without a leg the flight has two supply entries; naming PEK-SHA narrows them to one.
        QCOMPARE(dm.GetSupplyList(QStringLiteral("QV1234"), 1)->size(), 2);
        const auto leg = dm.GetSupplyList(QStringLiteral("QV1234"), 1, QStringLiteral("PEK-SHA"));
        QCOMPARE(leg->size(), 1);
        // An unknown flight, or a quote text as the leg, gives nullopt rather than an empty list.
        QVERIFY(!dm.GetSupplyList(QStringLiteral("QV4321"), 1).has_value());
        QVERIFY(!dm.GetSupplyList(QStringLiteral("QV1234"), 1, QStringLiteral("' or '1'='1")).has_value());

        // Looked up by the product code of the PEK-SHA entry: the answer has one key, that entry's
        // dbid, holding 14 items, and GetSupplyList by the same code returns the entry with the
        // same dbid.
        const auto items = dm.GetAirSupply(leg->first().proCode);
        QCOMPARE(items->keys(), QStringList{leg->first().dbid});
        QCOMPARE(items->value(leg->first().dbid).size(), 14);
        QCOMPARE(dm.GetSupplyList(leg->first().proCode)->dbid, leg->first().dbid);
        // An unknown code gives nullopt.
        QVERIFY(!dm.GetAirSupply(QStringLiteral("nothing")).has_value());

        // The answer holds one list per key; the sizes are sorted so only the sizes 7 and 18 are
        // checked, not which key holds which.
        const auto widebody = dm.GetAirSupply(QStringLiteral("QV987"), 1, QStringLiteral("PEK-LAX"));
        QList<qsizetype> sizes;
        for (const auto &list : *widebody)
            sizes << list.size();
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<qsizetype>{7, 18}));
    }

    void stationsAndCatalogue()
    {
        DataManager dm;
        // Weather is found by city name or by airport code, one row each, while a quote text finds
        // none.
        QCOMPARE(dm.GetWeatherByPlacename(QStringLiteral("北京"), 1).size(), 1);
        QCOMPARE(dm.GetWeatherByPlacename(QStringLiteral("PEK"), 1).size(), 1);
        QCOMPARE(dm.GetWeatherByPlacename(QStringLiteral("' or '1'='1"), 1).size(), 0);
        // Weather for a flight covers its three cities, with 北京 in the first row.
        const auto weather = dm.GetWeather(QStringLiteral("QV1234"), 1);
        QVERIFY(weather.has_value() && !weather->isEmpty());
        QCOMPARE(weather->first().city, QStringLiteral("北京"));
        QSet<QString> cities;
        for (const _WeatherEntity &w : *weather)
            cities << w.city;
        QCOMPARE(cities, (QSet<QString>{"北京", "上海", "广州"}));
        QVERIFY(!dm.GetWeather(QStringLiteral("QV4321"), 1).has_value());

        // For a synchronised flight, meteo is an empty list rather than nullopt; for an unknown
        // flight it is nullopt.
        QCOMPARE(dm.GetMeteo(QStringLiteral("QV1234"), 1)->size(), 0); // no step stores reports
        QVERIFY(!dm.GetMeteo(QStringLiteral("QV4321"), 1).has_value());

        // Station contacts are found by city or by a contact's name, while a quote text finds
        // none.
        QCOMPARE(dm.GetStationContactByName(QStringLiteral("上海")).size(), 2);
        QCOMPARE(dm.GetStationContactByName(QStringLiteral("李卫东")).size(), 1);
        QCOMPARE(dm.GetStationContactByName(QStringLiteral("' or '1'='1")).size(), 0);
        QCOMPARE(dm.GetProductByTitle(QStringLiteral("升舱")).size(), 1);
        // A null title returns all four products, while a quote text returns none.
        QCOMPARE(dm.GetProductByTitle(QString()).size(), 4);
        QCOMPARE(dm.GetProductByTitle(QStringLiteral("' or '1'='1")).size(), 0);
    }
};

QTEST_MAIN(TestStoreQueries)
#include "tst_storequeries.moc"
