// The detail pane's rules over passenger fields: tier, card-number write-back, loyalty line, partner badge,
// figure, flag icons and the texts they set, phone and gender texts, icon places and tab steps.
#include "flight/detail/PsgInfoRules.h"
#include "store/CodeTable.h"
#include "tests/flight/detail/PassengerFixture.h"

#include <QtTest>

using namespace PsgInfoRules;

namespace
{

// One opening of the pane on a record held in memory: the tier shown and the write-back.
Tier open(_PassengerEntity &p)
{
    // The tier is read from the record before any write-back, so the returned Tier reflects FFNo
    // as this opening found it. The write-back runs only for a platinum tier, and any other tier
    // leaves FFNo exactly as read.
    const Tier t = tier(p);
    if (t.platinum)
        p.FFNo = writtenBackFFNo(p);
    return t;
}

} // namespace

// Checks the PsgInfoRules functions on passengers that makePassenger builds from field maps. Only
// the code-table path set in initTestCase is shared between test functions; every row builds its
// own record.
class TestPsgInfoRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The plist is found through the VAKO_TEST_DATA environment variable. An unset variable
        // leaves a path that starts at '/', and the entries check then fails initTestCase, so no
        // test function runs instead of the loyalty rows failing one by one.
        CodeTable::setSourcePath(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/passenger-tags.plist"));
        QVERIFY(!CodeTable::entries(QStringLiteral("旅客标签")).isEmpty());
    }
    // Sets the path back to an empty string so the test plist is not left configured once this
    // object finishes.
    void cleanupTestCase() { CodeTable::setSourcePath(QString()); }

    void tierOfPassenger_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("seatImage");
        QTest::addColumn<bool>("highTier");
        // Seat images split by class: only Y gives an e_ image, while F, C and M all give f_
        // images. A P number outranks FFType S and, like gold, yields e_2 with highTier. Silver in
        // C gives f_3 and the ordinary card e_1, while no card or an unknown type leaves the text
        // empty.
        QTest::newRow("P number outranks silver")
            << QVariantMap{{"FFNo", "P123"}, {"FFType", "S"}, {"Class", "Y"}} << "Orvan尊享"
            << "e_2.png" << true;
        QTest::newRow("no card, first") << QVariantMap{{"Class", "F"}} << ""
                                        << "f_1.png" << false;
        QTest::newRow("gold economy") << QVariantMap{{"FFNo", "123"}, {"FFType", "G"}, {"Class", "Y"}} << "金卡"
                                      << "e_2.png" << true;
        QTest::newRow("silver business") << QVariantMap{{"FFNo", "123"}, {"FFType", "S"}, {"Class", "C"}} << "银卡"
                                         << "f_3.png" << false;
        QTest::newRow("ordinary economy") << QVariantMap{{"FFNo", "123"}, {"FFType", "C"}, {"Class", "Y"}} << "普卡"
                                          << "e_1.png" << false;
        // "M" is not folded to "Y": not economy.
        QTest::newRow("other tier, M class") << QVariantMap{{"FFNo", "123"}, {"FFType", "X"}, {"Class", "M"}} << ""
                                             << "f_1.png" << false;
    }
    void tierOfPassenger()
    {
        QFETCH(QVariantMap, fields);
        // Each row builds a fresh record and calls tier() directly, so no write-back takes part
        // here.
        const Tier t = tier(makePassenger(fields));
        QTEST(t.text, "text");
        QTEST(t.seatImage, "seatImage");
        QTEST(t.highTier, "highTier");
    }

    // The write-back strips one "P" of the number as read; a second opening neither strips again nor sees
    // the tier's marker in FFNo, while the loyalty line and icon 3 still show it.
    void cardNumberOverTwoOpenings_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterSecond");
        QTest::addColumn<QString>("secondTier");
        // Trace for PP123: the first opening sees a P number, so the tier is platinum and one P is
        // stripped, leaving P123. The second opening shows the top tier text and keeps P123. P123
        // drops to 123 after the first opening and then shows silver.
        QTest::newRow("P123") << "P123"
                              << "123"
                              << "123"
                              << "银卡";
        QTest::newRow("PP123") << "PP123"
                               << "P123"
                               << "P123"
                               << "Orvan尊享";
        QTest::newRow("plain") << "123"
                               << "123"
                               << "123"
                               << "银卡";
    }
    void cardNumberOverTwoOpenings()
    {
        QFETCH(QString, number);
        // FFType S decides the tier once no P is left, as the second tier of the P123 row shows.
        _PassengerEntity p = makePassenger({{"FFNo", number}, {"FFType", "S"}, {"FFAirline", "QV"}, {"Class", "Y"}});
        open(p);
        QTEST(p.FFNo, "afterFirst");
        const Tier second = open(p);
        QTEST(p.FFNo, "afterSecond");
        QTEST(second.text, "secondTier");
        // The line must end with the number as first given, for example ' PP123' while FFNo now
        // holds P123, so loyaltyLine does not take the number from the rewritten field.
        QVERIFY(loyaltyLine(p, second).endsWith(u' ' + number));
        // Icon 3 is expected exactly when the number as given starts with P. That holds even for
        // P123, whose FFNo no longer has a P and whose second tier is already silver.
        QCOMPARE(flags(p, second.highTier, {}).icons.contains(3), number.startsWith(u'P'));
    }

    void loyaltyLineAndBadge_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("badge");
        // with() copies the gold base and merges the row's extra fields into the copy, so rows
        // never share or change the base map.
        const QVariantMap gold{{"FFAirline", "QV"}, {"FFType", "G"}, {"FFNo", "123"}};
        auto with = [&gold](const QVariantMap &more) {
            QVariantMap m = gold;
            m.insert(more);
            return m;
        };
        // PA001 and PA002 add a bracketed grade after the number; the second does so although, as
        // its row name says, its code in the table is padded. PA007 has no entry and PA009 sits
        // under another category, so both leave the plain line.
        QTest::newRow("grade found") << with({{"pa", "PA001"}}) << "QV 金卡 123 (终身白金)" << false;
        QTest::newRow("table code padded") << with({{"pa", "PA002"}}) << "QV 金卡 123 (高端商务)" << false;
        QTest::newRow("grade unknown") << with({{"pa", "PA007"}}) << "QV 金卡 123" << false;
        QTest::newRow("code of another category") << with({{"pa", "PA009"}}) << "QV 金卡 123" << false;
        // The badge depends on STSP alone: any value except the literal (null) sets it. The line
        // is replaced by a member text only when the owner, looked up in lower case, is known: ke
        // matches, while KE and zz keep the gold line.
        QTest::newRow("partner member") << with({{"STSP", "ELITE"}, {"STSPOwner", "ke"}}) << "大韩航空会员" << true;
        QTest::newRow("partner key is lower case")
            << with({{"STSP", "ELITE"}, {"STSPOwner", "KE"}}) << "QV 金卡 123" << true;
        QTest::newRow("unknown owner") << with({{"STSP", "ELITE"}, {"STSPOwner", "zz"}}) << "QV 金卡 123" << true;
        QTest::newRow("(null) status") << with({{"STSP", "(null)"}, {"STSPOwner", "dl"}}) << "QV 金卡 123" << false;
        // With no card fields the line is a single space, not an empty string.
        QTest::newRow("no card") << QVariantMap{} << " " << false;
    }
    void loyaltyLineAndBadge()
    {
        QFETCH(QVariantMap, fields);
        const _PassengerEntity p = makePassenger(fields);
        // The line is built from the tier of the same record, which puts the card text 金卡 between
        // the airline and the number.
        QTEST(loyaltyLine(p, tier(p)), "line");
        QTEST(hasPartnerStatus(p), "badge");
    }

    void figure_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("genderLabel");
        // A record flagged both child and baby gets girl.png, so the child flag is checked first.
        // baby.png appears here only for a female baby; the male baby falls back to man.png, like
        // a gender with no slash.
        QTest::newRow("girl") << QVariantMap{{"Gender", "F/女"}, {"isChild", true}, {"isBaby", true}} << "girl.png"
                              << "女";
        QTest::newRow("baby girl") << QVariantMap{{"Gender", "F/女"}, {"isBaby", true}} << "baby.png"
                                   << "女";
        QTest::newRow("woman") << QVariantMap{{"Gender", "F/ 女 "}} << "woman.png"
                               << "女";
        QTest::newRow("no slash") << QVariantMap{{"Gender", "女"}} << "man.png"
                                  << "-";
        QTest::newRow("boy without gender") << QVariantMap{{"isChild", true}} << "boy.png"
                                            << "-";
        QTest::newRow("baby boy") << QVariantMap{{"Gender", "M/男"}, {"isBaby", true}} << "man.png"
                                  << "男";
    }
    void figure()
    {
        QFETCH(QVariantMap, fields);
        const _PassengerEntity p = makePassenger(fields);
        QTEST(figureImage(p), "figure");
        // genderText keeps the trimmed part after the slash, so 'F/ 女 ' gives 女. A text with no
        // slash, or no gender at all, gives '-'.
        QTEST(genderText(p.gender()), "genderLabel");
    }

    void avatarKeepsSeatImageSize()
    {
        // The avatar takes the seat image's size, 101 by 128 for e_2.png. An unknown seat image
        // name gives a null image even with a valid figure.
        const QImage image = avatar(QStringLiteral("e_2.png"), QStringLiteral("girl.png"));
        QCOMPARE(image.size(), QSize(101, 128));
        QVERIFY(avatar(QStringLiteral("none.png"), QStringLiteral("girl.png")).isNull());
    }

    void flagIcons_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QList<int>>("icons");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("baby");
        QTest::addColumn<QString>("child");
        // Icon order is part of what is checked, since QTEST compares whole lists. Silver economy
        // with partner status gives 18, gold gives no icon at all despite STSP, and a P number
        // gives 3 instead of 18.
        QTest::newRow("economy silver partner")
            << QVariantMap{{"Class", "Y"}, {"FFType", "S"}, {"STSP", "ELITE"}} << QList<int>{18} << ""
            << "否"
            << "否";
        QTest::newRow("economy gold partner: badge only")
            << QVariantMap{{"Class", "Y"}, {"FFType", "G"}, {"STSP", "ELITE"}} << QList<int>{} << ""
            << "否"
            << "否";
        QTest::newRow("P number is high tier")
            << QVariantMap{{"Class", "Y"}, {"FFNo", "P1"}, {"STSP", "ELITE"}} << QList<int>{3} << ""
            << "否"
            << "否";
        // Icons come out in the order flags() checks the fields, not in map order: 10, 7, 21, 23,
        // 20 here. The special text starts with a space before WCHR.
        QTest::newRow("first, transit, meal, wheelchair, stretcher")
            << QVariantMap{{"Class", "F"}, {"transit", "QV88"}, {"SPML", "AVML"}, {"WCH", "WCHR"}, {"IsSTCR", "Y"}}
            << QList<int>{10, 7, 21, 23, 20} << " WCHR担架"
            << "否"
            << "否";
        QTest::newRow("cabins A and P") << QVariantMap{{"Class", "A"}} << QList<int>{12} << ""
                                        << "否"
                                        << "否";
        // Without IsSTCR, icon 20 still appears after 23. The special text carries only the
        // unaccompanied note, not the WCHS code.
        QTest::newRow("unaccompanied child") << QVariantMap{{"WCH", "WCHS"}, {"isSingle", true}, {"isChild", true}}
                                             << QList<int>{23, 20, 14} << "无人陪伴"
                                             << "否"
                                             << "是";
        QTest::newRow("baby") << QVariantMap{{"isBaby", true}} << QList<int>{15} << ""
                              << "是"
                              << "否";
        // Eight history and marker fields give eight icons in the fixed order 9, 26, 8, 13, 19, 6,
        // 32, 35.
        QTest::newRow("history and markers")
            << QVariantMap{{"isBirthday", true}, {"isCip", true},  {"hasPrefer", true},           {"hasComplain", true},
                           {"isDcp", true},      {"IsVIP", "VIP"}, {"email", "a@b.cn;;@_@weibo"}, {"IsMAAS", "Y"}}
            << QList<int>{9, 26, 8, 13, 19, 6, 32, 35} << ""
            << "否"
            << "否";
    }
    void flagIcons()
    {
        QFETCH(QVariantMap, fields);
        const _PassengerEntity p = makePassenger(fields);
        // The last argument seeds the texts. Its third and fourth fields are the 否 that hasBaby
        // and isChild keep unless the record is a baby or a child, when they turn to 是.
        const Flags f = flags(p, tier(p).highTier, {{}, QString(), QStringLiteral("否"), QStringLiteral("否")});
        QTEST(f.icons, "icons");
        QTEST(f.special, "special");
        QTEST(f.hasBaby, "baby");
        QTEST(f.isChild, "child");
    }

    void phone_data()
    {
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong number") << "**123"
                                      << "123 (号码错误！)";
        QTest::newRow("doubtful, slash removed first") << "*/456"
                                                       << "456 (是否真实？)";
        QTest::newRow("slashes") << "138/0013/8000"
                                 << "13800138000";
        QTest::newRow("empty") << ""
                               << "";
    }
    void phone()
    {
        QFETCH(QString, tel);
        QTEST(phoneText(tel), "text");
    }

    void iconPlaces_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("places");
        // Icons step 45 to the left from the width. After five icons y drops to 45 but x keeps
        // counting down, so the sixth sits at 200 - 5 × 45 = -25. A zero width is not clamped and
        // gives negative places.
        QTest::newRow("200 wide, seven icons")
            << 200 << QList<QPoint>{{200, 0}, {155, 0}, {110, 0}, {65, 0}, {20, 0}, {-25, 45}, {-70, 45}};
        QTest::newRow("no width") << 0 << QList<QPoint>{{0, 0}, {-45, 0}, {-90, 0}};
    }
    void iconPlaces()
    {
        QFETCH(int, width);
        QFETCH(QList<QPoint>, places);
        for (int n = 0; n < places.size(); ++n)
            QCOMPARE(iconPlace(n, width), places.at(n));
    }

    void tabSteps_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("gesture"); // 1 right swipe, 2 left swipe, 10 + n touch on tab n
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("fromRight");
        // Tabs run 0 to 5. A right swipe goes back one and a left swipe forward one, each wrapping
        // at the ends. fromRight is true for a plain left swipe and for a touch on a later tab,
        // but the two wrapping rows have it the other way round, and touching the current tab
        // gives false.
        QTest::newRow("right swipe on 0 wraps to 5") << 0 << 1 << 5 << true;
        QTest::newRow("left swipe on 5 wraps to 0") << 5 << 2 << 0 << false;
        QTest::newRow("left swipe on 2") << 2 << 2 << 3 << true;
        QTest::newRow("right swipe on 3") << 3 << 1 << 2 << false;
        QTest::newRow("touch on a later tab") << 1 << 14 << 4 << true;
        QTest::newRow("same tab again") << 2 << 12 << 2 << false;
    }
    void tabSteps()
    {
        QFETCH(int, tab);
        QFETCH(int, gesture);
        // Gestures of 10 and above are touches on tab gesture - 10 and go to selectTab, so 14
        // selects tab 4; anything lower is passed to swipe as a direction.
        const TabStep step = gesture >= 10 ? selectTab(tab, gesture - 10) : swipe(tab, gesture);
        QTEST(step.tab, "next");
        QTEST(step.fromRight, "fromRight");
    }

    void tabsInOrder()
    {
        QStringList titles;
        QList<int> types;
        for (const TabItem &item : tabItems()) {
            titles << item.title;
            types << item.viewType;
        }
        QCOMPARE(titles, (QStringList{"个人", "偏好", "事件", "投诉", "行李", "功能"}));
        // The view types do not follow the tab positions: the first tab has -1, and the others run
        // 0, 2, 4, 1, 3.
        QCOMPARE(types, (QList<int>{-1, 0, 2, 4, 1, 3}));
    }
};

QTEST_MAIN(TestPsgInfoRules)
#include "tst_psginforules.moc"
