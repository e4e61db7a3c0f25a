// Enrolment prefill, picker follow-ups, the record built from the template, its key and the fill-back.
#include "forms/member/MemberPrefill.h"
#include "forms/member/MemberRecord.h"
#include "store/records/PassengerEntity.h"

#include <QJsonDocument>
#include <QtTest>

class TestMemberRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each slot ending in _data fills a table of rows, and QtTest runs the slot of the same name
    // once for every row, with QFETCH reading that row's columns.
    void chineseName_data();
    void chineseName();
    void pinyin_data();
    void pinyin();
    void followUps();
    void paste();
    void templateShipped();
    void address_data();
    void address();
    void fields();
    void flightEntry();
    void fillBack();
};

void TestMemberRecord::chineseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("given");
    // 欧阳 is taken as a two-character surname, so the given name starts at the third character.
    QTest::newRow("compound") << "欧阳修文"
                              << "欧阳"
                              << "修文";
    // The last two characters 东方 could be read as a pair, yet the split still falls after one
    // character, so only a pair at the start counts as a surname.
    QTest::newRow("compound later") << "张东方"
                                    << "张"
                                    << "东方";
    QTest::newRow("single") << "王磊"
                            << "王"
                            << "磊";
    // A single character gives empty surname and given parts rather than a surname alone, so a
    // split needs at least two characters.
    QTest::newRow("one character") << "王"
                                   << ""
                                   << "";
    QTest::newRow("none") << ""
                          << ""
                          << "";
    // A character outside the Basic Multilingual Plane is two UTF-16 units but one character.
    QTest::newRow("surname beyond the BMP")
        << QStringLiteral("𠮷野家") << QStringLiteral("𠮷") << QStringLiteral("野家");
    QTest::newRow("given name beyond the BMP")
        << QStringLiteral("王𠮷") << QStringLiteral("王") << QStringLiteral("𠮷");
    QTest::newRow("one character beyond the BMP") << QStringLiteral("𠮷") << ""
                                                  << "";
    QTest::newRow("compound before one beyond the BMP")
        << QStringLiteral("欧阳𠮷") << QStringLiteral("欧阳") << QStringLiteral("𠮷");
    // The selector stays attached to the character before it, so the surname here is two code
    // points but still one character.
    QTest::newRow("surname with a variation selector")
        << QStringLiteral("葛\U000E0100明") << QStringLiteral("葛\U000E0100") << QStringLiteral("明");
}

void TestMemberRecord::chineseName()
{
    QFETCH(QString, name);
    QFETCH(QString, surname);
    QFETCH(QString, given);
    const MemberPrefill::NameParts p = MemberPrefill::splitChineseName(name);
    QCOMPARE(p.surname, surname);
    QCOMPARE(p.given, given);
}

// A name splits at its slash into surname and given parts. When nothing follows the slash, or
// there is no slash, the surname comes back empty and the text moves to the given part. kept holds
// the surname when there is one and the given part otherwise.
void TestMemberRecord::pinyin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");
    QTest::newRow("both") << "ZHANG/WEI MR"
                          << "ZHANG"
                          << "WEI MR"
                          << "ZHANG";
    QTest::newRow("no slash") << "MADONNA"
                              << ""
                              << "MADONNA"
                              << "MADONNA";
    QTest::newRow("ending in slash") << "ZHANG/"
                                     << ""
                                     << "ZHANG"
                                     << "ZHANG";
}

void TestMemberRecord::pinyin()
{
    QFETCH(QString, name);
    QFETCH(QString, surname);
    QFETCH(QString, given);
    QFETCH(QString, kept);
    const MemberPrefill::Pinyin p = MemberPrefill::splitPinyin(name);
    QCOMPARE(p.parts.surname, surname);
    QCOMPARE(p.parts.given, given);
    QCOMPARE(p.kept, kept);
}

// apply writes the codes carried by a nation follow-up into the membership. For 中国 it sets
// codeLang and clears a codeProvince that was already there, and its provinceText is empty.
void TestMemberRecord::followUps()
{
    ORVMembership codes;
    codes.codeProvince = "1014310000";
    MemberPrefill::apply(MemberPrefill::nationFollowUp("中国"), codes);
    QCOMPARE(codes.codeLang, std::optional<QString>("1035000185"));
    QVERIFY(!codes.codeProvince);
    QCOMPARE(MemberPrefill::nationFollowUp("中国").langText, "汉语");
    QCOMPARE(MemberPrefill::nationFollowUp("中国").provinceText, "");
    // Each tuple is a nation, the province code it should set and its province text. codeLang is
    // set first so the test also checks that these follow-ups leave an existing language code
    // unchanged.
    const QList<std::tuple<QString, QString, QString>> places{{"台湾", "1014710000", "台湾省"},
                                                              {"香港", "1014810000", "香港特别行政区"},
                                                              {"澳门", "1014820000", "澳门特别行政区"},
                                                              {"美国", "1014990000", "外国"}};
    for (const auto &[nation, code, text] : places) {
        ORVMembership c;
        c.codeLang = "1035000201";
        const MemberPrefill::NationFollowUp f = MemberPrefill::nationFollowUp(nation);
        MemberPrefill::apply(f, c);
        QCOMPARE(c.codeProvince, std::optional<QString>(code));
        QCOMPARE(f.provinceText, text);
        QCOMPARE(c.codeLang, std::optional<QString>("1035000201"));
    }
    for (const char *t : {"太太", "小姐/女士", "女士"})
        QVERIFY(MemberPrefill::titleMeansFemale(QString::fromUtf8(t)));
    // 小姐 on its own is not counted as female, while the combined title 小姐/女士 is.
    QVERIFY(!MemberPrefill::titleMeansFemale("小姐"));
    for (const char *p : {"北京市", "天津市", "上海市", "重庆市"})
        QVERIFY(MemberPrefill::provinceIsCity(QString::fromUtf8(p)));
    QVERIFY(!MemberPrefill::provinceIsCity("广东省"));
}

// checkInDocument takes FOID before PSPT and returns "" for a null passenger. With 1, pastedText
// drops the leading NI from the text, and with 2 it keeps the whole text.
void TestMemberRecord::paste()
{
    _PassengerEntity p;
    p.FOID = "NI110101199001011234";
    p.PSPT = "E1234";
    QCOMPARE(MemberPrefill::checkInDocument(&p), "NI110101199001011234");
    QCOMPARE(MemberPrefill::pastedText(1, "NI110101199001011234"), "110101199001011234");
    QCOMPARE(MemberPrefill::pastedText(2, "NI110101199001011234"), "NI110101199001011234");
    // Once FOID is empty, the document falls back to PSPT.
    p.FOID.clear();
    QCOMPARE(MemberPrefill::checkInDocument(&p), "E1234");
    QCOMPARE(MemberPrefill::checkInDocument(nullptr), "");
}

// The shipped template: every key, texts "", "G" 0, one flight entry, no null anywhere.
void TestMemberRecord::templateShipped()
{
    const std::optional<QVariantMap> t = MemberRecord::templateRecord();
    QVERIFY(t);
    for (const char *k :
         {"GN",  "FN",  "PG",    "PF", "MP", "TEL", "A1", "A2", "A3", "ZC", "EM", "BD",      "ID",   "MIL",
          "ORI", "PAS", "OTHER", "TT", "CL", "NT",  "SP", "CT", "CN", "IN", "P",  "PCARDNO", "OUSER"})
        QCOMPARE(t->value(k), QVariant(QString("")));
    QCOMPARE(t->value("G").toInt(), 0);
    // G has to stay numeric, not the string "0", so that it is written to JSON as a number.
    QVERIFY(t->value("G").typeId() != QMetaType::QString);
    const QVariantList group = t->value("FLTGROUP").toList();
    QCOMPARE(group.size(), 1);
    // QVariantMap::keys() comes back sorted, so the expected list is alphabetical and not in the
    // template's order.
    QCOMPARE(group.first().toMap().keys(), (QStringList{"C", "D", "F", "OC", "S", "TN"}));
    // A resource that cannot be loaded gives an empty optional instead of a partial map.
    QVERIFY(!MemberRecord::templateRecord(":/no-such-template.json"));
}

// An address is cut into A1, A2 and A3 of 80 characters each. Text beyond 240 characters is
// dropped, so a short address leaves the later pieces empty, for example 81 characters become 80,
// "X" and "".
void TestMemberRecord::address_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("pieces");
    const QString a80(80, u'路'), b80(80, u'号');
    QTest::newRow("240") << a80 + b80 + a80 << QStringList{a80, b80, a80};
    QTest::newRow("81") << a80 + "X" << QStringList{a80, "X", ""};
    QTest::newRow("300, rest dropped") << a80 + b80 + a80 + b80 << QStringList{a80, b80, a80};
    // A letter with a combining accent is one composed character of two code units.
    const QString marked = QString("e\u0301").repeated(80);
    QTest::newRow("combining marks") << marked + "a" << QStringList{marked, "a", ""};
    // Backslashes are removed before the address is cut.
    QTest::newRow("backslashes") << "A\\B" << QStringList{"AB", "", ""};
}

void TestMemberRecord::address()
{
    QFETCH(QString, address);
    QFETCH(QStringList, pieces);
    MemberRecord::Fields f;
    f.address = address;
    // The template is dereferenced without a check; templateShipped shows that the shipped
    // resource loads.
    const QVariantMap r = MemberRecord::build(*MemberRecord::templateRecord(), f, {});
    QCOMPARE(r.value("A1").toString(), pieces.at(0));
    QCOMPARE(r.value("A2").toString(), pieces.at(1));
    QCOMPARE(r.value("A3").toString(), pieces.at(2));
}

void TestMemberRecord::fields()
{
    MemberRecord::Fields f;
    // In C++ this literal is e12\345. The record expects E12345, so the backslash is dropped and
    // the letters are upper-cased, as happens with the trailing x of the ID.
    f.pas = "e12\\345";
    f.id = "11010119900101123x";
    f.mobile = "13800001111";
    f.gender = 1;
    f.crewNo = "QV0815";
    ORVMembership codes;
    codes.codeTitle = "1011000102";
    QVariantMap templ = *MemberRecord::templateRecord();
    templ.insert("_PKEY", "old");
    const QVariantMap r = MemberRecord::build(templ, f, codes);
    QCOMPARE(r.value("PAS").toString(), "E12345");
    QCOMPARE(r.value("ID").toString(), "11010119900101123X");
    // With no tel given, TEL is filled from mobile. Codes that are left unset, such as CL, keep
    // the template's "".
    QCOMPARE(r.value("TEL").toString(), "13800001111");
    QCOMPARE(r.value("TT").toString(), "1011000102");
    QCOMPARE(r.value("CL").toString(), "");
    QCOMPARE(r.value("OUSER").toString(), "QV0815");
    QCOMPARE(r.value("BD").toString(), "");
    // A _PKEY carried in the template is removed from the built record.
    QVERIFY(!r.contains("_PKEY"));
    // "G" is a number through JSON too.
    QCOMPARE(r.value("G").typeId(), QMetaType::LongLong);
    QVERIFY(QJsonDocument::fromVariant(r).toJson(QJsonDocument::Compact).contains("\"G\":1"));
    // The key is PAS followed by ID: E12345 + 11010119900101123X.
    QCOMPARE(MemberRecord::documentKey(r), "E1234511010119900101123X");
    // Once tel is set, TEL uses it instead of mobile, and birthday fills BD.
    f.tel = "021-62680000";
    f.birthday = "1990-01-01";
    const QVariantMap withTel = MemberRecord::build(templ, f, codes);
    QCOMPARE(withTel.value("TEL").toString(), "021-62680000");
    QCOMPARE(withTel.value("BD").toString(), "1990-01-01");
}

void TestMemberRecord::flightEntry()
{
    _PassengerEntity p;
    p.flight_id = "QV1234";
    p.flight_date = "2024-05-01";
    p.Class = "J";
    p.TKNE = "8991257114424";
    // makeAlias is called before the entry is built.
    p.makeAlias();
    const QVariantMap templateEntry{{"F", ""}, {"D", ""}, {"S", ""}, {"C", ""}, {"OC", ""}, {"TN", ""}, {"X", "keep"}};
    // S is the fifth argument followed by the fourth, SHA then PEK. C and OC both come from Class,
    // and a key the builder does not know, such as X, passes through unchanged.
    const QVariantMap e = MemberRecord::flightEntry(templateEntry, p, "PEK", "SHA");
    QCOMPARE(e, (QVariantMap{{"F", "QV1234"},
                             {"D", "2024-05-01"},
                             {"S", "SHAPEK"},
                             {"C", "J"},
                             {"OC", "J"},
                             {"TN", "8991257114424"},
                             {"X", "keep"}}));
}

void TestMemberRecord::fillBack()
{
    // The stored record has no A2, and keys such as NT are missing, so fillBack has to handle
    // absent keys.
    const QVariantMap stored{{"PG", "WEI"},  {"PF", "ZHANG"},       {"FN", "张"}, {"GN", "伟"},
                             {"A1", "上海"}, {"A3", "1号"},         {"G", 1},     {"TT", "1011000101"},
                             {"ID", "X1"},   {"TEL", "13800001111"}};
    const MemberRecord::FillBack b = MemberRecord::fillBack(stored);
    // The label is PG/PF, then a space, then FN and GN joined: WEI/ZHANG 张伟.
    QCOMPARE(b.lblName, "WEI/ZHANG 张伟");
    QCOMPARE(b.lblID, "X1");
    // A1, A2 and A3 are joined with nothing between them, and the missing A2 adds nothing.
    QCOMPARE(b.fields.address, "上海1号");
    QCOMPARE(b.fields.gender, 1);
    QCOMPARE(b.fields.tel, "13800001111");
    QCOMPARE(b.codes.codeTitle, std::optional<QString>("1011000101"));
    // Only codes present in the record are set, so codeLang stays empty.
    QVERIFY(!b.codes.codeLang);
    QCOMPARE(MemberRecord::fillBack({{"G", 0}}).fields.gender, 0);
}

// Runs without a GUI application object. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMemberRecord)
#include "tst_memberrecord.moc"
