// Preference form rules: the checks, the option grid geometry, the registration keys and the record.
#include "forms/common/OptionGrid.h"
#include "forms/preference/PrefRules.h"
#include "store/records/PassengerEntity.h"

#include <QtTest>

class TestPrefRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checks_data();
    void checks();
    void gridGeometry_data();
    void gridGeometry();
    void hiddenCodesKeepTheirPlace();
    void registration_data();
    void registration();
    void recordKeepsOnlyPicks();
    void categoriesOfTags();
};

using Inputs = PrefRules::Inputs;
Q_DECLARE_METATYPE(Inputs)

void TestPrefRules::checks_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("marked");
    // The limits are 50 for the e-mail and 250 for each of the two texts.
    const QString s50(50, u'a'), s51(51, u'a'), s250(250, u'字'), s251(251, u'字');
    // Every field is optional, so empty inputs pass.
    QTest::newRow("all empty") << Inputs{} << QStringList{} << QStringList{};
    QTest::newRow("limits pass") << Inputs{"13800001111", s50, s250, s250} << QStringList{} << QStringList{};
    // The phone rule only counts characters: eleven letters pass, while 10 and 12 digits fail.
    QTest::newRow("phone length only") << Inputs{"abcdefghijk", "", "", ""} << QStringList{} << QStringList{};
    QTest::newRow("phone 10") << Inputs{"1380000111", "", "", ""} << QStringList{"手机号检验有错"}
                              << QStringList{"txtPhoneNo"};
    QTest::newRow("phone 12") << Inputs{"138000011112", "", "", ""} << QStringList{"手机号检验有错"}
                              << QStringList{"txtPhoneNo"};
    QTest::newRow("email 51") << Inputs{"", s51, "", ""} << QStringList{"电子邮件太长了"} << QStringList{"txtEmail"};
    QTest::newRow("requests 251") << Inputs{"", "", s251, ""} << QStringList{"其他偏好内容太长"}
                                  << QStringList{"txtSpecRequest"};
    QTest::newRow("taboo 251") << Inputs{"", "", "", s251} << QStringList{"禁忌内容太长"} << QStringList{"txtTaboo"};
    // When all four fail, messages and marks follow the Inputs order: phone, e-mail, requests,
    // taboo.
    QTest::newRow("all four in order") << Inputs{"1", s51, s251, s251}
                                       << QStringList{"手机号检验有错", "电子邮件太长了", "其他偏好内容太长",
                                                      "禁忌内容太长"}
                                       << QStringList{"txtPhoneNo", "txtEmail", "txtSpecRequest", "txtTaboo"};
    // Lengths are UTF-16 units: 26 characters outside the basic plane make 52.
    QTest::newRow("email of surrogates") << Inputs{"", QString(26, QChar(0xD83D)).replace(QChar(0xD83D), "😀"), "", ""}
                                         << QStringList{"电子邮件太长了"} << QStringList{"txtEmail"};
}

void TestPrefRules::checks()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, marked);
    const FormCheck result = PrefRules::check(inputs);
    QCOMPARE(result.messages, messages);
    QCOMPARE(result.marked, marked);
    // passed() is true exactly when there are no messages, and errorMsg joins them with newlines
    // inside ul tags.
    QCOMPARE(result.passed(), messages.isEmpty());
    if (!messages.isEmpty())
        QCOMPARE(result.errorMsg(), "<ul>" + messages.join('\n') + "</ul>");
}

// Builds n options whose codes are the prefix plus three digits counting from 101, so 1023000101,
// 1023000102 and on, with chn holding the index. Every entry gets a button in gridGeometry, so
// none of these codes is hidden.
static QVariantList options(int n, const QString &prefix = QStringLiteral("1023000"))
{
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << QVariantMap{{"code", prefix + QString::asprintf("%03d", 101 + i)}, {"chn", QString::number(i)}};
    return out;
}

void TestPrefRules::gridGeometry_data()
{
    QTest::addColumn<bool>("event");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("contentHeight");
    // Rows are ceil(n/2). Preference content is 65 × rows + 20 and the shown height is held
    // between 85 and 405: 11 entries give 6 rows, 410 content and 405 shown, while none gives 20
    // and 85. Event height is 65 × rows + 30 with no limit: 7 gives 290 and 40 gives 1330.
    QTest::newRow("preference 11") << false << 11 << 405 << 410;
    QTest::newRow("preference 1") << false << 1 << 85 << 85;
    QTest::newRow("preference none") << false << 0 << 85 << 20;
    QTest::newRow("preference 4") << false << 4 << 150 << 150;
    QTest::newRow("preference 40") << false << 40 << 405 << 1320;
    QTest::newRow("event 7") << true << 7 << 290 << 290;
    QTest::newRow("event none") << true << 0 << 30 << 30;
    QTest::newRow("event 40, no limit") << true << 40 << 1330 << 1330;
}

void TestPrefRules::gridGeometry()
{
    QFETCH(bool, event);
    QFETCH(int, entries);
    QFETCH(int, height);
    QFETCH(int, contentHeight);
    const QVariantList list = options(entries);
    const OptionGridLayout layout = event ? OptionGrid::eventLayout(list) : OptionGrid::preferenceLayout(list);
    // The width is 350 in every row.
    QCOMPARE(layout.size, QSize(350, height));
    QCOMPARE(layout.contentSize, QSize(350, contentHeight));
    QCOMPARE(layout.buttons.size(), entries);
    for (int k = 0; k < layout.buttons.size(); ++k) {
        QCOMPARE(layout.buttons.at(k).tag, k);
        // There are two columns, at x 20 and 180, with rows 65 apart from y 15 and buttons 150 ×
        // 50; entry 3 sits at (180, 80).
        QCOMPARE(layout.buttons.at(k).frame, QRect(k % 2 ? 180 : 20, 65 * (k / 2) + 15, 150, 50));
    }
}

void TestPrefRules::hiddenCodesKeepTheirPlace()
{
    QVariantList list = options(5);
    // Entries 0, 2 and 3 get codes the preference grid hides; entry 1, entry 4 and the appended
    // entry 5 stay visible.
    list[0] = QVariantMap{{"code", "1023000000"}, {"chn", "heading"}};
    list[2] = QVariantMap{{"code", "1023999998"}, {"chn", "x"}};
    list[3] = QVariantMap{{"code", "1023999999"}, {"chn", "y"}};
    list.append(QVariantMap{{"code", "1023999997"}, {"chn", "shown"}});
    const OptionGridLayout pref = OptionGrid::preferenceLayout(list);
    // Six entries count for three rows; the two shown buttons take the first row, tags keep their index.
    QCOMPARE(pref.size.height(), 215);
    // Hidden entries count toward the height, 3 rows × 65 + 20 = 215, but take no cell. The
    // visible buttons fill the cells in order while each tag keeps its list index.
    QCOMPARE(pref.buttons.size(), 3);
    QCOMPARE(pref.buttons.at(0).tag, 1);
    QCOMPARE(pref.buttons.at(1).tag, 4);
    QCOMPARE(pref.buttons.at(1).frame.topLeft(), QPoint(180, 15));
    QCOMPARE(pref.buttons.at(2).tag, 5);
    QCOMPARE(pref.buttons.at(2).title, "shown");
    QCOMPARE(pref.buttons.at(2).frame.topLeft(), QPoint(20, 80));
    // The event grid shows every entry whatever its code.
    QCOMPARE(OptionGrid::eventLayout(list).buttons.size(), 6);
}

void TestPrefRules::registration_data()
{
    QTest::addColumn<QString>("foid");
    QTest::addColumn<QString>("foidType");
    QTest::addColumn<QString>("pspt");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("number");
    // With a FOID, its type and number are sent; with only a passport, PP and the passport number;
    // with neither, both keys are left out.
    QTest::newRow("identity card") << "NI110101199001011234"
                                   << "NI"
                                   << "E123" << QVariant("NI") << QVariant("NI110101199001011234");
    QTest::newRow("passport only") << ""
                                   << ""
                                   << "E123" << QVariant("PP") << QVariant("E123");
    QTest::newRow("neither") << ""
                             << ""
                             << "" << QVariant() << QVariant();
}

void TestPrefRules::registration()
{
    QFETCH(QString, foid);
    QFETCH(QString, foidType);
    QFETCH(QString, pspt);
    QFETCH(QVariant, type);
    QFETCH(QVariant, number);
    _PassengerEntity p;
    p.FOID = foid;
    p.FOID_Type = foidType;
    p.PSPT = pspt;
    p.Name = "LI/NA";
    p.CNIN = "李娜";
    p.makeAlias();
    const QVariantMap individual = PrefRules::record(p, {}, {}).value("INDIVIDUAL").toMap();
    // Presence is compared with isValid, so an invalid QVariant in the data means the key must be
    // absent.
    QCOMPARE(individual.contains("REGISTRATIONTYPE"), type.isValid());
    QCOMPARE(individual.contains("REGISTRATIONNUMBER"), number.isValid());
    QCOMPARE(individual.value("REGISTRATIONTYPE"), type);
    QCOMPARE(individual.value("REGISTRATIONNUMBER"), number);
    // The names pass through from Name and CNIN unchanged.
    QCOMPARE(individual.value("ENGLISHNAME").toString(), "LI/NA");
    QCOMPARE(individual.value("CHINESENAME").toString(), "李娜");
}

void TestPrefRules::recordKeepsOnlyPicks()
{
    _PassengerEntity p;
    p.makeAlias();
    const QVariantMap none = PrefRules::record(p, {"", "", "", ""}, {});
    // With empty inputs and no picks, PREFERENCE holds only TABOO and SPECIALREQUESTS, both as
    // empty strings.
    QCOMPARE(none.value("PREFERENCE").toMap(), (QVariantMap{{"TABOO", ""}, {"SPECIALREQUESTS", ""}}));
    // Every leaf is a text, also where the passenger has no names.
    const QVariantMap individual = none.value("INDIVIDUAL").toMap();
    for (const QVariant &v : individual)
        QCOMPARE(v.typeId(), QMetaType::QString);
    // CHINESENAME is an empty but non-null text, though CNIN was never set.
    QVERIFY(!individual.value("CHINESENAME").toString().isNull());

    // The inputs are phone, e-mail, requests and taboo; the picks map a tag's text to the chosen
    // code.
    const QVariantMap picked = PrefRules::record(p, {"13800001111", "a@b.cn", "靠窗", "花生"},
                                                 {{"4", "1035000201"}, {"8", "1035000185"}, {"10", "1028000101"}});
    const QVariantMap pref = picked.value("PREFERENCE").toMap();
    // Tag 4 fills LANGUAGE, 8 READINGMATERIALLANGUAGE and 10 READINGMATERIAL. Five keys are the
    // three picks plus the two texts; phone and e-mail go to INDIVIDUAL instead.
    QCOMPARE(pref.value("LANGUAGE").toString(), "1035000201");
    QCOMPARE(pref.value("READINGMATERIALLANGUAGE").toString(), "1035000185");
    QCOMPARE(pref.value("READINGMATERIAL").toString(), "1028000101");
    QCOMPARE(pref.size(), 5);
    QCOMPARE(picked.value("INDIVIDUAL").toMap().value("TELEPHONENO").toString(), "13800001111");
    QCOMPARE(picked.value("INDIVIDUAL").toMap().value("EMAIL").toString(), "a@b.cn");
}

void TestPrefRules::categoriesOfTags()
{
    // Tags 4 and 8 share a category, yet the record writes them under different preference keys.
    QCOMPARE(PrefRules::categoryOfTag(4), PrefRules::categoryOfTag(8));
    QCOMPARE(PrefRules::preferenceKeyOfTag(9), "BEVERAGE");
    // Tags 11 and -1 give no options. Every tag below kCategoryCount gives some, and a failure
    // names that tag's category.
    QVERIFY(PrefRules::optionsOfTag(11).isEmpty());
    QVERIFY(PrefRules::optionsOfTag(-1).isEmpty());
    for (int tag = 0; tag < PrefRules::kCategoryCount; ++tag)
        QVERIFY2(!PrefRules::optionsOfTag(tag).isEmpty(), qPrintable(PrefRules::categoryOfTag(tag)));
    // The shipped table fills the topic grid to its limit.
    QCOMPARE(OptionGrid::preferenceLayout(PrefRules::optionsOfTag(3)).size.height(), 405);
}

QTEST_GUILESS_MAIN(TestPrefRules)
#include "tst_prefrules.moc"
