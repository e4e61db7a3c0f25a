// The passenger list's rules without widgets: search, tag icons, icon strip, new-passenger mark, empty-row
// texts and sorts.
#include "flight/paxlist/PaxListRules.h"
#include "tests/flight/PaxFixtures.h"

#include <QtTest>

using PaxFixtures::ids;
using PaxFixtures::pax;

// Each slot pair builds passengers with pax() from field maps, runs one PaxListRules function on
// them and compares the result with the value its data row lists.
class TestPaxListRules : public QObject
{
    Q_OBJECT

    // Three passengers whose fields each search test tells apart.
    static QList<_PassengerEntity> searchList()
    {
        // S1 and S3 share DepApt PEK and FFAirline QV but differ in FFType, G against S, and only
        // S3 has a PsgCTC; only S2 has SPML and email, so each search row can single one passenger
        // out.
        return {
            pax({{"ID", "S1"},
                 {"Name", "ZHANG/WEI"},
                 {"CNIN", "张伟"},
                 {"Class", "Y"},
                 {"SeatNbr", "12C"},
                 {"DepApt", "PEK"},
                 {"FFAirline", "QV"},
                 {"FFType", "G"}}),
            pax({{"ID", "S2"},
                 {"Name", "LI/NA"},
                 {"CNIN", "李娜"},
                 {"Class", "F"},
                 {"SeatNbr", "112C"},
                 {"DepApt", "SHA"},
                 {"SPML", "VGML"},
                 {"email", "na@example.com;;@_@flyer"}}),
            pax({{"ID", "S3"},
                 {"Name", "WANG/FANG"},
                 {"Class", "W"},
                 {"SeatNbr", " 2A"},
                 {"DepApt", "PEK"},
                 {"FFAirline", "QV"},
                 {"FFType", "S"},
                 {"PsgCTC", "13800000000"}}),
        };
    }

private Q_SLOTS:
    // Each row gives a search text and the IDs filterData must keep, in list order; an empty list
    // means nobody matches.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Both '=Y' and 'Y<' return only S1, the one Class Y passenger, so a letter with = or <
        // searches the cabin.
        QTest::newRow("cabin =Y") << "=Y" << QStringList{"S1"};
        QTest::newRow("cabin Y<") << "Y<" << QStringList{"S1"};
        // Lower case w still finds S3 in Class W, so the cabin letter is compared without case.
        QTest::newRow("cabin lower =w") << "=w" << QStringList{"S3"};
        QTest::newRow("== is empty after removal") << "==" << QStringList{};
        // '?' keeps S1 (QV, FFType G, no PsgCTC) and drops S3, whose silver card comes with a
        // telephone number.
        QTest::newRow("? gold or silver QV card, no telephone") << "?" << QStringList{"S1"};
        QTest::newRow("latin name any case") << "zhang" << QStringList{"S1"};
        QTest::newRow("name part") << "/NA" << QStringList{"S2"};
        QTest::newRow("chinese name") << "娜" << QStringList{"S2"};
        // Seats match from their start: '12' begins 12C but sits inside 112C, so S2 stays out.
        QTest::newRow("seat begins: 12 finds 12C, not 112C") << "12" << QStringList{"S1"};
        // S3's seat ' 2A' has a leading space, yet '2a' finds it, so the seat is trimmed and
        // compared without case.
        QTest::newRow("short seat trimmed") << "2a" << QStringList{"S3"};
        QTest::newRow("airport code, any case") << "pek" << QStringList{"S1", "S3"};
        // 'PE' begins PEK yet finds nobody, so airport codes must match whole.
        QTest::newRow("airport code only whole") << "PE" << QStringList{};
        // S2's email holds '@_@flyer' after ';;', and '@FL' finds it even though the case differs.
        QTest::newRow("weibo handle") << "@FL" << QStringList{"S2"};
        QTest::newRow("special meal begins") << "vg" << QStringList{"S2"};
        // 'ML' ends VGML but does not begin it, so meals match from their start only, like seats.
        QTest::newRow("special meal not inside") << "ML" << QStringList{};
        // An empty text returns no passengers, not all of them.
        QTest::newRow("empty text") << "" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // ids() keeps list order, so 'pek' must give S1 before S3 as in searchList.
        QCOMPARE(ids(PaxListRules::filterData(searchList(), text)), expected);
    }

    // Each row gives passenger fields and the icon numbers rowIcons must return, compared in
    // order.
    void rowIcons_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QList<int>>("icons");
        QTest::newRow("nothing") << QVariantMap{} << QList<int>{};
        // QV with FFType G gives 2, and a PsgCTC adds nothing; the profile row without a telephone
        // gets 19 after the 2.
        QTest::newRow("QV gold with telephone")
            << QVariantMap{{"FFAirline", "QV"}, {"FFType", "G"}, {"PsgCTC", "138"}} << QList<int>{2};
        // An FFNo starting with P gives 3 in place of the gold tier's 2.
        QTest::newRow("P card") << QVariantMap{{"FFAirline", "QV"}, {"FFNo", "P001"}, {"FFType", "G"}} << QList<int>{3};
        // The tier counts only for FFAirline QV, so a CA gold card gives no icon.
        QTest::newRow("other airline's gold") << QVariantMap{{"FFAirline", "CA"}, {"FFType", "G"}} << QList<int>{};
        // Silver gives 4, and STSP ALLY then appends 18.
        QTest::newRow("silver has no tier flag")
            << QVariantMap{{"FFAirline", "QV"}, {"FFType", "S"}, {"STSP", "ALLY"}} << QList<int>{4, 18};
        QTest::newRow("C tier") << QVariantMap{{"FFAirline", "QV"}, {"FFType", "C"}} << QList<int>{5};
        // A PsgCTC starting with '*' gives 19.
        QTest::newRow("hidden telephone") << QVariantMap{{"PsgCTC", "*138"}} << QList<int>{19};
        QTest::newRow("profile gold without telephone")
            << QVariantMap{{"FFAirline", "QV"}, {"FFType", "G"}, {"WithECIF", "1"}} << QList<int>{2, 19};
        // Class F gives 10 and drops the 18 that STSP ALLY adds elsewhere; class CJ likewise gives
        // only 22.
        QTest::newRow("first class hides partner status")
            << QVariantMap{{"Class", "F"}, {"STSP", "ALLY"}} << QList<int>{10};
        QTest::newRow("A and W") << QVariantMap{{"Class", "A"}} << QList<int>{12};
        QTest::newRow("W") << QVariantMap{{"Class", "W"}} << QList<int>{11};
        QTest::newRow("two-letter cabin ending J") << QVariantMap{{"Class", "CJ"}, {"STSP", "ALLY"}} << QList<int>{22};
        // An STSP of '(null)' counts as absent and adds no icon.
        QTest::newRow("partner status (null)") << QVariantMap{{"STSP", "(null)"}} << QList<int>{};
        // pa HV007 appends 31 after IsVIP's 6; X005 alone gives 28, and X009 gives nothing.
        QTest::newRow("vip and high value 007") << QVariantMap{{"IsVIP", "V"}, {"pa", "HV007"}} << QList<int>{6, 31};
        QTest::newRow("high value grades") << QVariantMap{{"pa", "X005"}} << QList<int>{28};
        QTest::newRow("high value unknown grade") << QVariantMap{{"pa", "X009"}} << QList<int>{};
        // With all fourteen flag fields set, the expected fourteen numbers fix the order in which
        // rowIcons appends them.
        QTest::newRow("every flag in order")
            << QVariantMap{{"SPML", "VGML"},    {"transit", "QV1"},   {"WCH", "WCHR"},    {"isBaby", true},
                           {"isChild", true},   {"isBirthday", true}, {"isCip", true},    {"IsSTCR", "S"},
                           {"hasPrefer", true}, {"hasBaggage", true}, {"hasEvent", true}, {"hasComplain", true},
                           {"email", "@_@@x"},  {"IsMAAS", "Y"}}
            << QList<int>{21, 7, 23, 15, 14, 9, 26, 24, 8, 25, 16, 13, 32, 35};
    }
    void rowIcons()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QList<int>, icons);
        QCOMPARE(PaxListRules::rowIcons(pax(fields)), icons);
    }

    // Each row lays out count icons in a strip 280 wide and checks the shift and the first and
    // last rectangles.
    void stripLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("remark");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("last");
        // Six icons take 40-square cells from the right: the first at x 240 (280 − 40), the last
        // at 240 − 5 × 40 = 40; y is 18 without a remark and 0 with one.
        QTest::newRow("6, right to left") << 6 << false << 0 << QRectF(240, 18, 40, 40) << QRectF(40, 18, 40, 40);
        QTest::newRow("6 with remark on top") << 6 << true << 0 << QRectF(240, 0, 40, 40) << QRectF(40, 0, 40, 40);
        QTest::newRow("7, lines of five at 24") << 7 << false << 18 << QRectF(0, 0, 24, 24) << QRectF(24, 24, 24, 24);
        QTest::newRow("9") << 9 << true << 18 << QRectF(0, 0, 24, 24) << QRectF(72, 24, 24, 24);
        QTest::newRow("10 at 18") << 10 << false << 21 << QRectF(0, 0, 18, 18) << QRectF(72, 18, 18, 18);
        QTest::newRow("12: lines of 5, 5 and 2") << 12 << false << 21 << QRectF(0, 0, 18, 18) << QRectF(18, 36, 18, 18);
    }
    void stripLayout()
    {
        QFETCH(int, count);
        QFETCH(bool, remark);
        QFETCH(int, shift);
        QFETCH(QRectF, first);
        QFETCH(QRectF, last);
        // The width is 280 for every row, and there must be one rectangle per icon.
        const PaxListRules::StripLayout layout = PaxListRules::stripLayout(count, 280, remark);
        QCOMPARE(layout.icons.size(), count);
        QCOMPARE(layout.stripShift, shift);
        QCOMPARE(layout.icons.first(), first);
        QCOMPARE(layout.icons.last(), last);
    }

    // maxBN stores maxima as text, by day and then by flight; lastMax is what lastMaxBN must read
    // for 20240501 and QV1234, and isNew says whether that boarding number marks a passenger new.
    void newPassengerMark_data()
    {
        QTest::addColumn<QVariant>("maxBN");
        QTest::addColumn<QString>("boardingNo");
        QTest::addColumn<int>("lastMax");
        QTest::addColumn<bool>("isNew");
        const QVariantMap flight{{"QV1234", "99"}};
        // BN0100 reads as 100, above the stored 99, so it is new; BN099 reads as 99, equal, so it
        // is not.
        QTest::newRow("BN0100 over 99") << QVariant(QVariantMap{{"20240501", flight}}) << "BN0100" << 99 << true;
        QTest::newRow("equal is not new") << QVariant(QVariantMap{{"20240501", flight}}) << "BN099" << 99 << false;
        // Each miss below gives 0 (nothing stored, another day or flight, a level that is no map,
        // a number that does not parse), and a maximum of 0 marks no one new, not even BN0100.
        QTest::newRow("no stored maximum") << QVariant() << "BN0100" << 0 << false;
        QTest::newRow("other day") << QVariant(QVariantMap{{"20240430", flight}}) << "BN0100" << 0 << false;
        QTest::newRow("other flight") << QVariant(QVariantMap{{"20240501", QVariantMap{{"QV9", "9"}}}}) << "5" << 0
                                      << false;
        QTest::newRow("day is no dictionary") << QVariant(QVariantMap{{"20240501", "99"}}) << "BN0100" << 0 << false;
        QTest::newRow("default is no dictionary") << QVariant("99") << "BN0100" << 0 << false;
        QTest::newRow("number text unreadable")
            << QVariant(QVariantMap{{"20240501", QVariantMap{{"QV1234", "x"}}}}) << "BN0100" << 0 << false;
    }
    void newPassengerMark()
    {
        QFETCH(QVariant, maxBN);
        QFETCH(QString, boardingNo);
        QFETCH(int, lastMax);
        QFETCH(bool, isNew);
        QCOMPARE(PaxListRules::lastMaxBN(maxBN, "20240501", "QV1234"), lastMax);
        QCOMPARE(PaxListRules::isNewPassenger(pax({{"BnNbr", boardingNo}}), lastMax), isNew);
    }

    // emptyRowText is checked for tags 0, 1, 4 and 10; the passenger below then checks each cell
    // text.
    void texts()
    {
        QCOMPARE(PaxListRules::emptyRowText(0), QStringLiteral("本航班暂无乘客值机"));
        QCOMPARE(PaxListRules::emptyRowText(1), QStringLiteral("本航班暂无金卡旅客"));
        QCOMPARE(PaxListRules::emptyRowText(4), QStringLiteral("本航班暂无行动不便旅客"));
        QCOMPARE(PaxListRules::emptyRowText(10), QStringLiteral("本航班暂无高端经济舱旅客"));
        const _PassengerEntity p = pax({{"BnNbr", "BN012"},
                                        {"SeatNbr", " 3C"},
                                        {"Name", "LI/NA"},
                                        {"CNIN", "李娜"},
                                        {"DepCity", "北京"},
                                        {"ArrCity", "上海"},
                                        {"Class", "Y"},
                                        {"SPML", "VGML"}});
        // The boarding number loses its 'BN', the seat its leading space, and the name joins Name
        // and CNIN with no separator.
        QCOMPARE(PaxListRules::boardingNoText(p), QStringLiteral("012"));
        QCOMPARE(PaxListRules::seatText(p), QStringLiteral("3C"));
        QCOMPARE(PaxListRules::nameText(p), QStringLiteral("LI/NA李娜"));
        // The segment text joins the cities with '-' and then gives Class and SPML, each followed
        // by a space, so it ends in one.
        QCOMPARE(PaxListRules::fltSegText(p), QStringLiteral("北京-上海 Y VGML "));
    }

    // tag picks the key: 1 the boarding number, 2 the seat, 3 STSP, then pa, then name.
    void sorts_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        // bn003 sorts as the highest despite its lower case, and a and d, both BN001, keep their
        // input order in both directions.
        QTest::newRow("boarding number descending") << 1 << false << QStringList{"c", "b", "a", "d"};
        QTest::newRow("boarding number ascending, equals keep order") << 1 << true << QStringList{"a", "d", "b", "c"};
        // Trimmed and compared without case, b's ' 1a' comes before c's ' 1B', then 30A and 31A.
        QTest::newRow("seat, any case") << 2 << true << QStringList{"b", "c", "a", "d"};
        // d's empty STSP comes first; of the three with S, c's pa 0 comes before pa 1, and a comes
        // before b by Name, B against c.
        QTest::newRow("status, high value, name") << 3 << true << QStringList{"d", "c", "a", "b"};
    }
    void sorts()
    {
        QFETCH(int, tag);
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        const QList<_PassengerEntity> rows = {
            pax({{"ID", "a"}, {"BnNbr", "BN001"}, {"SeatNbr", "30A"}, {"STSP", "S"}, {"pa", "1"}, {"Name", "B"}}),
            pax({{"ID", "b"}, {"BnNbr", "BN002"}, {"SeatNbr", " 1a"}, {"STSP", "S"}, {"pa", "1"}, {"Name", "c"}}),
            pax({{"ID", "c"}, {"BnNbr", "bn003"}, {"SeatNbr", " 1B"}, {"STSP", "S"}, {"pa", "0"}}),
            pax({{"ID", "d"}, {"BnNbr", "BN001"}, {"SeatNbr", "31A"}, {"STSP", ""}}),
        };
        // The result is compared by ID, so only the returned order is checked.
        QCOMPARE(ids(PaxListRules::sortRows(rows, tag, ascending)), expected);
    }
};

// QTEST_GUILESS_MAIN runs the slots on a QCoreApplication, since no rule here needs a widget.
QTEST_GUILESS_MAIN(TestPaxListRules)
#include "tst_paxlistrules.moc"
