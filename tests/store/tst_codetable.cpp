// The shipped code table: every category the screens read, codes unique across categories, no real choice
// hidden by the pickers, and the codes the enrolment form sets by itself.
#include "store/CodeTable.h"

#include <QSet>
#include <QtTest>

// Each slot reads the table only through CodeTable's static lookups; the class keeps no state
// between slots.
class TestCodeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoriesRead_data();
    void categoriesRead();
    void codesUniqueAndShown();
    void fixedCodes_data();
    void fixedCodes();
    void countriesCarryEnglish();
};

// One row per category the screens read, named by the category's own text; fromUtf8 is needed
// because the names are narrow char literals holding UTF-8.
void TestCodeTable::categoriesRead_data()
{
    QTest::addColumn<QString>("category");
    for (const char *c : {"称谓", "语言", "国家或地区", "省直辖市", "行业性质", "职务", "宗教信仰", "性格色彩",
                          "沟通话题", "座位位置", "娱乐方式", "餐食类型", "饮料类型", "阅读类型", "服务事件类型",
                          "事件严重级别", "一般服务事件状态", "旅客标签"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

// A category passes only if it has at least one entry and every entry map has a non-empty "code"
// and "chn". "eng" must be present as a key but may be empty here; countriesCarryEnglish tightens
// this for countries.
void TestCodeTable::categoriesRead()
{
    QFETCH(QString, category);
    const QVariantList entries = CodeTable::entries(category);
    QVERIFY(!entries.isEmpty());
    for (const QVariant &e : entries) {
        const QVariantMap m = e.toMap();
        QVERIFY(!m.value(QStringLiteral("code")).toString().isEmpty());
        QVERIFY(!m.value(QStringLiteral("chn")).toString().isEmpty());
        QVERIFY(m.contains(QStringLiteral("eng")));
    }
}

void TestCodeTable::codesUniqueAndShown()
{
    // One set spans all categories, so a code repeated in two different categories fails just as
    // one repeated within a category does; QVERIFY2 prints the offending code.
    QSet<QString> seen;
    const QVariantMap table = CodeTable::table();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        for (const QVariant &e : it.value().toList()) {
            const QString code = e.toMap().value(QStringLiteral("code")).toString();
            QVERIFY2(!seen.contains(code), qPrintable(code));
            seen.insert(code);
            // The pickers hide these endings: a real choice must not carry them.
            QVERIFY2(!code.endsWith(QLatin1String("000000")) && !code.endsWith(QLatin1String("999998")) &&
                         !code.endsWith(QLatin1String("999999")),
                     qPrintable(code));
        }
    }
}

// The first five rows pin a code and its Chinese text together. The tag rows take their expected
// text from the code-only lookup itself, so they only prove that both lookups agree and find
// something.
void TestCodeTable::fixedCodes_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("chn");
    QTest::newRow("Chinese") << "语言"
                             << "1035000185"
                             << "汉语";
    QTest::newRow("Taiwan") << "省直辖市"
                            << "1014710000"
                            << "台湾省";
    QTest::newRow("Hong Kong") << "省直辖市"
                               << "1014810000"
                               << "香港特别行政区";
    QTest::newRow("Macao") << "省直辖市"
                           << "1014820000"
                           << "澳门特别行政区";
    QTest::newRow("abroad") << "省直辖市"
                            << "1014990000"
                            << "外国";
    QTest::newRow("tag 1") << "旅客标签"
                           << "PA001" << CodeTable::chn(QStringLiteral("PA001"));
    QTest::newRow("tag 3") << "旅客标签"
                           << "PA003" << CodeTable::chn(QStringLiteral("PA003"));
}

void TestCodeTable::fixedCodes()
{
    QFETCH(QString, category);
    QFETCH(QString, code);
    QFETCH(QString, chn);
    // Needed for the tag rows: had the code-only lookup returned empty text, both comparisons
    // below would pass on two empty strings.
    QVERIFY(!chn.isEmpty());
    // The category-scoped lookup and the code-only lookup must return the same text for the same
    // code.
    QCOMPARE(CodeTable::chn(category, code), chn);
    QCOMPARE(CodeTable::chn(code), chn);
}

void TestCodeTable::countriesCarryEnglish()
{
    // Besides requiring non-empty English text for every country, this spot-checks that a few
    // entries are present in the country, province and title lists.
    QStringList chnTexts;
    for (const QVariant &e : CodeTable::entries(QStringLiteral("国家或地区"))) {
        const QVariantMap m = e.toMap();
        QVERIFY(!m.value(QStringLiteral("eng")).toString().isEmpty());
        chnTexts << m.value(QStringLiteral("chn")).toString();
    }
    for (const char *c : {"中国", "台湾", "香港", "澳门"})
        QVERIFY(chnTexts.contains(QString::fromUtf8(c)));
    QStringList provinces;
    for (const QVariant &e : CodeTable::entries(QStringLiteral("省直辖市")))
        provinces << e.toMap().value(QStringLiteral("chn")).toString();
    for (const char *c : {"北京市", "天津市", "上海市", "重庆市", "广东省"})
        QVERIFY(provinces.contains(QString::fromUtf8(c)));
    QStringList titles;
    for (const QVariant &e : CodeTable::entries(QStringLiteral("称谓")))
        titles << e.toMap().value(QStringLiteral("chn")).toString();
    for (const char *c : {"太太", "小姐/女士", "女士"})
        QVERIFY(titles.contains(QString::fromUtf8(c)));
}

QTEST_GUILESS_MAIN(TestCodeTable)
#include "tst_codetable.moc"
