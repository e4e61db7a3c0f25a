// The seat map's rules without widgets: sorts, seat rectangles, titles, row labels, a seat's passenger on
// multi-leg flights, base pictures, seat icons, cache keys and the composed picture.
#include "flight/seatmap/SeatMapRules.h"
#include "platform/ui/Images.h"
#include "platform/widgets/ImageResources.h"
#include "tests/flight/PaxFixtures.h"

#include <QPainter>
#include <QtTest>

using PaxFixtures::pax;

namespace
{

// Builds a bare SeatInfo with only its number and type set; the type defaults to "Y", and tests
// pass "E" to make an exit marker.
SeatInfo seat(const QString &no, const QString &type = QStringLiteral("Y"))
{
    SeatInfo s;
    s.seatNo = no;
    s.seatType = type;
    return s;
}

// Flattens seats to their numbers for QCOMPARE, appending "!" to type "E" entries so an exit and a
// plain gap with the same number stay distinguishable in the expected lists.
QStringList numbers(const QList<SeatInfo> &seats)
{
    QStringList out;
    for (const SeatInfo &s : seats)
        out << s.seatNo + (s.seatType == QLatin1String("E") ? QStringLiteral("!") : QString());
    return out;
}

// A leg reduced to its departure and arrival codes, the only leg fields this file's passenger
// search is given.
_FlightEntity leg(const QString &from, const QString &to)
{
    _FlightEntity f;
    f.departCode = from;
    f.arrivalCode = to;
    return f;
}

} // namespace

class TestSeatMapRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sorts()
    {
        // Gaps and exits carry the number of the seat before them.
        QList<SeatInfo> row = {seat("1C"), seat("1a_", "E"), seat("1A_"), seat("1a"), seat("1A_"), seat("1B")};
        // Each direction sorts its own copy, so the descending check starts from the unsorted row
        // and not from the ascending result.
        QList<SeatInfo> up = row;
        SeatMapRules::sortSeats(up, true);
        // The three gap entries keep their input order in both directions, so "1a_" and "1A_" sort
        // as equal; ascending puts them after "1a", and descending puts them before it, between
        // "1B" and "1a".
        QCOMPARE(numbers(up), (QStringList{"1a", "1a_!", "1A_", "1A_", "1B", "1C"}));
        QList<SeatInfo> down = row;
        SeatMapRules::sortSeats(down, false);
        QCOMPARE(numbers(down), (QStringList{"1C", "1B", "1a_!", "1A_", "1A_", "1a"}));

        QList<ColumnInfo> rows(3);
        rows[0].columnIndex = QStringLiteral("10A");
        rows[1].columnIndex = QStringLiteral("09k");
        rows[2].columnIndex = QStringLiteral("01A");
        // Row keys are zero-padded, so "01A", "09k" and "10A" fall in numeric order; only the
        // first and last rows are checked.
        SeatMapRules::sortRows(rows, true);
        QCOMPARE(rows.first().columnIndex, QStringLiteral("01A"));
        QCOMPARE(rows.last().columnIndex, QStringLiteral("10A"));
        SeatMapRules::sortRows(rows, false);
        QCOMPARE(rows.first().columnIndex, QStringLiteral("10A"));
    }

    void seatSize_data()
    {
        QTest::addColumn<int>("positions");
        QTest::addColumn<double>("width");
        QTest::addColumn<QRectF>("first");
        // The first seat's x is (width - positions * seatWidth) / 2, here (1024 - 10 * 93.4) / 2 =
        // 45, and its y centres its height in 150: (150 - 93.4 * 1.2017543) / 2.
        QTest::newRow("10 at 1024") << 10 << 1024.0 << QRectF(45, (150 - 93.4 * 1.2017543) / 2, 93.4, 93.4 * 1.2017543);
        // At the smallest size the seat is 64 by 64, and 20 seats are 1280 wide, so x = (1024 -
        // 1280) / 2 = -128 and the row overhangs both edges; y = (150 - 64) / 2 = 43.
        QTest::newRow("20 at 1024: smallest, cut at both ends") << 20 << 1024.0 << QRectF(-128, 43, 64, 64);
        // At the largest size the seat is 114 by 137, so x = (1024 - 4 * 114) / 2 = 284 and y =
        // (150 - 137) / 2 = 6.5.
        QTest::newRow("4: largest") << 4 << 1024.0 << QRectF(284, 6.5, 114, 137);
        // With no positions the result is an empty QRectF, which the tolerance check below still
        // matches at zero.
        QTest::newRow("none") << 0 << 1024.0 << QRectF();
    }
    void seatSize()
    {
        QFETCH(int, positions);
        QFETCH(double, width);
        QFETCH(QRectF, first);
        const QRectF r = SeatMapRules::getSeatSize(positions, width);
        // Each coordinate is compared within 1e-6 because the expected values are computed from
        // doubles; on failure the message shows the rectangle actually returned.
        QVERIFY2(qAbs(r.x() - first.x()) < 1e-6 && qAbs(r.y() - first.y()) < 1e-6 &&
                     qAbs(r.width() - first.width()) < 1e-6 && qAbs(r.height() - first.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    void texts()
    {
        // The first line joins a gender sign with part of the "CNIN" name, "欧阳" of "欧阳娜娜" here and
        // "李" of "李娜" below; the seat number goes on the second line.
        QCOMPARE(SeatMapRules::seatTitle(pax({{"Gender", "F/女"}, {"CNIN", "欧阳娜娜"}}), "1A"),
                 QStringLiteral("♀欧阳\n1A"));
        QCOMPARE(SeatMapRules::seatTitle(pax({{"Gender", "M/男"}}), "31C"), QStringLiteral("♂\n31C"));
        // An unknown gender and no name leave only the seat number, with no line break.
        QCOMPARE(SeatMapRules::seatTitle(pax({{"Gender", "U/未知"}}), "31C"), QStringLiteral("31C"));
        QCOMPARE(SeatMapRules::seatTitle(pax({{"CNIN", "李娜"}}), "2K"), QStringLiteral("李\n2K"));
        // seatNoFromTitle returns the text after the line break, and a title without one whole, so
        // it reverses both title shapes above.
        QCOMPARE(SeatMapRules::seatNoFromTitle(QStringLiteral("♀欧阳\n1A")), QStringLiteral("1A"));
        QCOMPARE(SeatMapRules::seatNoFromTitle(QStringLiteral("31C")), QStringLiteral("31C"));
        QCOMPARE(SeatMapRules::rowLabel({seat("12A"), seat("12A_"), seat("12C")}), QStringLiteral("12"));
        // The leading gap "1C_" is passed over, so the label comes from "2A"; a number with no
        // digits, like "A", comes back unchanged.
        QCOMPARE(SeatMapRules::rowLabel({seat("1C_"), seat("2A")}), QStringLiteral("2"));
        QCOMPARE(SeatMapRules::rowLabel({seat("A")}), QStringLiteral("A"));
        // A gap entry gives "_" in place of a letter.
        QCOMPARE(SeatMapRules::columnLetters({seat("1A"), seat("1A_"), seat("1C")}), (QStringList{"A", "_", "C"}));
        // The tab index selects the message: 0 and 1 each name a missing cabin, and 2 gives the
        // general no-seat-map text.
        QCOMPARE(SeatMapRules::emptyCabinText(0), QStringLiteral("本航班没有头等舱"));
        QCOMPARE(SeatMapRules::emptyCabinText(1), QStringLiteral("本航班没有公务舱"));
        QCOMPARE(SeatMapRules::emptyCabinText(2), QStringLiteral("本航班没有座位图"));
    }

    void passengerOfSeat_data()
    {
        QTest::addColumn<QList<_FlightEntity>>("legs");
        QTest::addColumn<int>("legIndex");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("expected");
        const QList<_FlightEntity> abc = {leg("AAA", "BBB"), leg("BBB", "CCC")};
        const QList<_FlightEntity> abcd = {leg("AAA", "BBB"), leg("BBB", "CCC"), leg("CCC", "DDD")};
        // Four stored passengers: three each hold " 3C" for a single leg, and "AC" holds "31C"
        // from A to C, through B.
        QTest::newRow("A-B-C leg 0: boards at A") << abc << 0 << "3C"
                                                  << "AB";
        QTest::newRow("A-B-C leg 1: found by arrival C") << abc << 1 << "3C"
                                                         << "BC";
        // "AC" departs A and arrives C, so it still holds "31C" on leg 1, B to C.
        QTest::newRow("three-digit seat") << abc << 1 << "31C"
                                          << "AC";
        QTest::newRow("three legs, middle leg") << abcd << 1 << "3C"
                                                << "BC";
        QTest::newRow("three legs, last leg") << abcd << 2 << "3C"
                                              << "CD";
        // An index past the leg list, or an empty list, finds no one.
        QTest::newRow("no such leg") << abc << 2 << "3C"
                                     << "";
        QTest::newRow("no legs") << QList<_FlightEntity>{} << 0 << "3C"
                                 << "";
        // No passenger holds "4C", so the search returns a negative index.
        QTest::newRow("empty seat") << abc << 0 << "4C"
                                    << "";
    }
    void passengerOfSeat()
    {
        QFETCH(QList<_FlightEntity>, legs);
        QFETCH(int, legIndex);
        QFETCH(QString, seat);
        QFETCH(QString, expected);
        // Stored seat numbers like " 3C" have a leading space, but the queries use "3C"; the
        // expected IDs show the two still match.
        const QList<_PassengerEntity> passengers = {
            pax({{"ID", "AB"}, {"SeatNbr", " 3C"}, {"DepApt", "AAA"}, {"ArrApt", "BBB"}}),
            pax({{"ID", "BC"}, {"SeatNbr", " 3C"}, {"DepApt", "BBB"}, {"ArrApt", "CCC"}}),
            pax({{"ID", "CD"}, {"SeatNbr", " 3C"}, {"DepApt", "CCC"}, {"ArrApt", "DDD"}}),
            pax({{"ID", "AC"}, {"SeatNbr", "31C"}, {"DepApt", "AAA"}, {"ArrApt", "CCC"}}),
        };
        const qsizetype i = SeatMapRules::findPassengerBySeatNo(passengers, legs, legIndex, seat);
        // A negative index means no passenger, which the rows expect as an empty ID.
        QCOMPARE(i < 0 ? QString() : passengers.at(i).ID, expected);
    }

    void basePicture_data()
    {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("fromBack");
        QTest::addColumn<QString>("name");
        // Each row gives a tier and then its economy back, economy front, first back and business
        // front picture names; "empty" stands for a vacant seat.
        const QList<QStringList> table = {
            {"G", "GoldSeatBack.png", "e_2.png", "fclass_gold_seat_back.png", "f_2.png"},
            {"S", "SilverSeatBack.png", "e_3.png", "fclass_silver_seat_back.png", "f_3.png"},
            {"C", "NormalSeatBack.png", "e_1.png", "fclass_seat_back.png", "f_1.png"},
            {"empty", "VacantSeatBack.png", "VacantSeatFront.png", "fclass_seat_back.png", "fclass_seat_empty.png"},
        };
        for (const QStringList &row : table) {
            // Tab 2 is economy, 0 first and 1 business, and only these four tab and side pairs are
            // checked per tier.
            QTest::addRow("%s economy back", qPrintable(row[0])) << row[0] << 2 << true << row[1];
            QTest::addRow("%s economy front", qPrintable(row[0])) << row[0] << 2 << false << row[2];
            QTest::addRow("%s first back", qPrintable(row[0])) << row[0] << 0 << true << row[3];
            QTest::addRow("%s business front", qPrintable(row[0])) << row[0] << 1 << false << row[4];
        }
    }
    void basePicture()
    {
        QFETCH(QString, tier);
        QFETCH(int, tab);
        QFETCH(bool, fromBack);
        QFETCH(QString, name);
        const _PassengerEntity p = pax({{"FFType", tier}});
        // The "empty" rows pass a null passenger, so vacant pictures come from the no-passenger
        // path; tier "C" is a passenger with the normal pictures.
        QCOMPARE(SeatMapRules::baseImageName(tier == QLatin1String("empty") ? nullptr : &p, tab, fromBack), name);
        // Each expected name must also load from the resources, so a renamed picture fails here
        // too.
        QVERIFY(!Images::imageNamed(name).isNull());
    }

    void figures()
    {
        QCOMPARE(SeatMapRules::figureName(pax({{"Gender", "F/女"}, {"isChild", true}})), QStringLiteral("girl.png"));
        QCOMPARE(SeatMapRules::figureName(pax({{"Gender", "F/女"}, {"isBaby", true}})), QStringLiteral("baby.png"));
        QCOMPARE(SeatMapRules::figureName(pax({{"Gender", "F/女"}})), QStringLiteral("woman.png"));
        QCOMPARE(SeatMapRules::figureName(pax({{"Gender", "M/男"}, {"isChild", true}})), QStringLiteral("boy.png"));
        QCOMPARE(SeatMapRules::figureName(pax({{"Gender", "M/男"}, {"isBaby", true}})), QStringLiteral("man.png"));
    }

    void seatIcons_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QList<int>>("icons");
        // A "P" card number yields icon 3 and suppresses partner icon 18.
        QTest::newRow("P card over partner status") << QVariantMap{{"FFNo", "P1"}, {"STSP", "ALLY"}} << QList<int>{3};
        QTest::newRow("partner status unless gold") << QVariantMap{{"FFType", "S"}, {"STSP", "ALLY"}} << QList<int>{18};
        QTest::newRow("gold hides partner status") << QVariantMap{{"FFType", "G"}, {"STSP", "ALLY"}} << QList<int>{};
        // Only the last letter of a two-letter cabin is judged: "JC" gives icon 22, "CJ" gives
        // none.
        QTest::newRow("two-letter cabin ending C") << QVariantMap{{"Class", "JC"}} << QList<int>{22};
        QTest::newRow("two-letter cabin ending J is no mark here") << QVariantMap{{"Class", "CJ"}} << QList<int>{};
        QTest::newRow("high value code alone") << QVariantMap{{"pa", "X007"}} << QList<int>{6};
        // QVariantMap orders its keys alphabetically, so this icon order comes from seatIcons
        // itself: transit first, "SPML" last.
        QTest::newRow("every flag in order")
            << QVariantMap{{"transit", "QV1"}, {"WCH", "W"},         {"IsSTCR", "S"}, {"isBaby", true},
                           {"isChild", true},  {"isBirthday", true}, {"isCip", true}, {"hasComplain", true},
                           {"hasEvent", true}, {"IsVIP", "V"},       {"isDcp", true}, {"SPML", "VGML"}}
            << QList<int>{7, 23, 24, 15, 14, 9, 26, 13, 16, 6, 19, 21};
    }
    void seatIcons()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QList<int>, icons);
        QCOMPARE(SeatMapRules::seatIcons(pax(fields)), icons);
    }

    // Only the first four icons are drawn, two on each side; a seat seen from the back has no figure.
    void composedPicture()
    {
        const TagIcons icons;
        const _PassengerEntity four =
            pax({{"FFType", "S"}, {"transit", "QV1"}, {"WCH", "W"}, {"IsSTCR", "S"}, {"isBaby", true}});
        const _PassengerEntity five = pax(
            {{"FFType", "S"}, {"transit", "QV1"}, {"WCH", "W"}, {"IsSTCR", "S"}, {"isBaby", true}, {"isChild", true}});
        // Silver tier on tab 1 seen from the back uses "fclass_silver_seat_back.png", which is 101
        // by 128.
        const QImage back = SeatMapRules::composeSeatPicture(&four, 1, true, icons);
        QCOMPARE(back.size(), QSize(101, 128));
        // The fifth flag, isChild, adds icon 14 to the list, but only four icons are drawn, so the
        // picture is unchanged.
        QCOMPARE(SeatMapRules::composeSeatPicture(&five, 1, true, icons), back);
        QImage expected = Images::imageNamed(QStringLiteral("fclass_silver_seat_back.png"))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(0.9);
        // The first four icons for these flags, in the order the every-flag case fixes: transit 7,
        // WCH 23, IsSTCR 24, baby 15.
        const QList<int> order = {7, 23, 24, 15};
        // k / 2 picks the side, x = 5 for k 0 and 1 and 5 + 71 = 76 for k 2 and 3; k % 2 stacks
        // them at y 0 and 20, each scaled to 20 by 20 at opacity 0.9.
        for (int k = 0; k < 4; ++k)
            p.drawImage(QPointF(5 + (k / 2) * (101 - 30), 20 * (k % 2)),
                        icons.getIcon(order.at(k)).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.end();
        QCOMPARE(back, expected);
        // From the front the picture differs, since the front view draws the passenger's figure.
        QVERIFY(SeatMapRules::composeSeatPicture(&four, 1, false, icons) != back);
        // A vacant economy seat from the front is the base picture with nothing drawn on it.
        QCOMPARE(SeatMapRules::composeSeatPicture(nullptr, 2, false, icons),
                 Images::imageNamed(QStringLiteral("VacantSeatFront.png")));
    }

    void cacheKeysDistinct()
    {
        const _PassengerEntity blank = pax({});
        const _PassengerEntity highValue = pax({{"pa", "X005"}});
        // "AB" in one field and "A" plus "B" across two fields must give different keys, so
        // joining field values without a separator would collide.
        const _PassengerEntity splitA = pax({{"Gender", "AB"}});
        const _PassengerEntity splitB = pax({{"Gender", "A"}, {"FFType", "B"}});
        const QStringList keys = {
            SeatMapRules::cacheKey(nullptr, 2, false),    SeatMapRules::cacheKey(&blank, 2, false),
            SeatMapRules::cacheKey(&blank, 2, true),      SeatMapRules::cacheKey(&blank, 0, false),
            SeatMapRules::cacheKey(&highValue, 2, false), SeatMapRules::cacheKey(&splitA, 2, false),
            SeatMapRules::cacheKey(&splitB, 2, false),    SeatMapRules::cacheKey(nullptr, 2, true),
        };
        // The set is as large as the list only if all eight keys differ.
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
        // Tabs 0 and 1 give the same key for the same passenger and side.
        QCOMPARE(SeatMapRules::cacheKey(&blank, 0, false), SeatMapRules::cacheKey(&blank, 1, false));
    }
};

QTEST_MAIN(TestSeatMapRules)
#include "tst_seatmaprules.moc"
