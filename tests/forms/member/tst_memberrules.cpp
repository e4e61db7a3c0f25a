// Enrolment form checks: page 0 rules in order with their marks, the age and linked-card rule on a fixed
// clock under UTC and Asia/Shanghai, the documents page and the crew page.
#include "forms/member/MemberRules.h"

#include <QtTest>

using Data = MemberRules::PersonalData;
Q_DECLARE_METATYPE(Data)
Q_DECLARE_METATYPE(MemberRules::Documents)

namespace
{
// Passes every page-0 rule.
Data valid()
{
    Data d;
    d.lName = "ZHANG";
    d.fName = "WEI";
    d.title = "先生";
    d.birthday = "1985-06-01";
    // China as the nation selects the stricter mobile rule exercised by the "China" rows; the
    // "abroad" rows swap it for another country.
    d.nationText = "中国";
    d.city = "上海市";
    d.mobile = "13800001111";
    d.email = "zhang.wei@example.com";
    d.zip = "200000";
    d.address = "上海市长宁区虹桥路1号";
    // The three flags are kept apart from the texts; the "codes absent, texts typed" row shows
    // that clearing a flag alone brings back the missing message.
    d.hasLang = d.hasNation = d.hasProvince = true;
    return d;
}

QDateTime now()
{
    // No zone is given, so this is local time: the calendar date stays 2024-05-01 while the
    // instant moves with the TZ set in ageAndCard and ageAroundMidnight.
    return QDateTime(QDate(2024, 5, 1), QTime(10, 0));
}
} // namespace

class TestMemberRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void page0_data();
    void page0();
    void ageAndCard_data();
    void ageAndCard();
    void ageAroundMidnight_data();
    void ageAroundMidnight();
    void email_data();
    void email();
    void page1_data();
    void page1();
    void page2_data();
    void page2();
};

void TestMemberRules::page0_data()
{
    // Each row gives the messages in the order the rules report them and the widget names they
    // mark.
    QTest::addColumn<Data>("data");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("valid") << valid() << QStringList{} << QStringList{};
    Data all;
    // With nothing filled in, twelve messages come out but thirteen widgets are marked, because
    // the single phone message marks both txtMobile and txtTEL.
    QTest::newRow("everything missing") << all << QStringList{"姓氏拼音未填写", "名字拼音未填写", "称谓未填写",
                                                              "出生日期未填写", "联络语言未填写", "国籍未填写",
                                                              "省份为空",       "城市为空",       "联系电话至少填一种",
                                                              "电子邮件未填写", "邮政编码未填写", "联络地址未填写"}
                                        << QStringList{"txtLName", "txtFName", "txtTT",     "txtLBirthday", "txtCL",
                                                       "txtNT",    "txtSP",    "txtCT",     "txtMobile",    "txtTEL",
                                                       "txtEMail", "txtZC",    "txtAddress"};
    // with() copies valid() and applies one change, so a row's expected messages come only from
    // that change.
    auto with = [](auto change) {
        Data d = valid();
        change(d);
        return d;
    };
    // Boundary pairs: the city passes at 20 characters and fails at 21, the zip at 8 and 9, the
    // address at 240 and 241. Each failure adds one message and one mark.
    QTest::newRow("city 20") << with([](Data &d) { d.city = QString(20, u'城'); }) << QStringList{} << QStringList{};
    QTest::newRow("city 21") << with([](Data &d) { d.city = QString(21, u'城'); }) << QStringList{"城市名称太长了"}
                             << QStringList{"txtCT"};
    QTest::newRow("zip 8") << with([](Data &d) { d.zip = "12345678"; }) << QStringList{} << QStringList{};
    QTest::newRow("zip 9") << with([](Data &d) { d.zip = "123456789"; }) << QStringList{"邮政编码太长了"}
                           << QStringList{"txtZC"};
    QTest::newRow("address 240") << with([](Data &d) { d.address = QString(240, u'路'); }) << QStringList{}
                                 << QStringList{};
    QTest::newRow("address 241") << with([](Data &d) { d.address = QString(241, u'路'); })
                                 << QStringList{"联络地址太长了"} << QStringList{"txtAddress"};
    // For China a landline alone does not meet the phone rule. The mobile message appears and only
    // txtMobile is marked, unlike the all-empty row, which marks txtTEL too.
    QTest::newRow("China, landline only") << with([](Data &d) {
        d.mobile.clear();
        d.tel = "021-62680000";
    }) << QStringList{"手机号检验有错"} << QStringList{"txtMobile"};
    // 12800001111 has eleven digits and is still rejected, so more than the length is checked.
    QTest::newRow("China, bad mobile") << with([](Data &d) { d.mobile = "12800001111"; })
                                       << QStringList{"手机号检验有错"} << QStringList{"txtMobile"};
    // A country prefix and a blank in front still pass, so the mobile number is looked for inside
    // the text rather than matched whole.
    QTest::newRow("China, prefixed mobile searched")
        << with([](Data &d) { d.mobile = "+86 13800001111"; }) << QStringList{} << QStringList{};
    // Outside China the mobile text is not checked for form, and a landline alone meets the phone
    // rule.
    QTest::newRow("abroad, any mobile") << with([](Data &d) {
        d.nationText = "美国";
        d.mobile = "555-0100";
    }) << QStringList{} << QStringList{};
    QTest::newRow("abroad, landline only") << with([](Data &d) {
        d.nationText = "美国";
        d.mobile.clear();
        d.tel = "555-0100";
    }) << QStringList{} << QStringList{};
    // Two addresses joined by a comma are checked as one text and fail the e-mail form.
    QTest::newRow("two prefilled e-mails") << with([](Data &d) { d.email = "a@b.cn, c@d.cn"; })
                                           << QStringList{"电子邮件验证错误"} << QStringList{"txtEMail"};
    QTest::newRow("codes absent, texts typed")
        << with([](Data &d) { d.hasLang = d.hasProvince = false; }) << QStringList{"联络语言未填写", "省份为空"}
        << QStringList{"txtCL", "txtSP"};
}

void TestMemberRules::page0()
{
    QFETCH(Data, data);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, marked);
    // The clock is passed in, so the age-dependent card rule sees now() rather than the real time.
    const FormCheck r = MemberRules::checkPage0(data, now());
    // Whole lists are compared, so the order of messages and marks matters as well as their
    // presence.
    QCOMPARE(r.messages, messages);
    QCOMPARE(r.marked, marked);
}

void TestMemberRules::ageAndCard_data()
{
    // The zone is a byte array because it goes straight to qputenv.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("message");
    // Every row is added once per zone, so each expectation has to hold under UTC and under
    // Asia/Shanghai alike.
    for (const QByteArray &zone : {QByteArray("UTC"), QByteArray("Asia/Shanghai")}) {
        const QString z = QString::fromLatin1(zone) + ' ';
        // QDate arithmetic ignores zones. 4380 days is 12 × 365, and the expected ages fit whole
        // 365-day spans, so 4380 days gives 12 and 4379 gives 11.
        const QString d4380 = now().date().addDays(-4380).toString("yyyy-MM-dd");
        const QString d4379 = now().date().addDays(-4379).toString("yyyy-MM-dd");
        // At 12 a linked card is not wanted, so giving one yields a message; leaving it empty
        // yields none.
        QTest::newRow(qPrintable(z + "4380 days, card given"))
            << zone << d4380 << "142345678901" << 12 << "年龄大于12岁,无需关联卡号";
        QTest::newRow(qPrintable(z + "4380 days, no card")) << zone << d4380 << "" << 12 << "";
        // One day short counts as 11, and then a card becomes required.
        QTest::newRow(qPrintable(z + "4379 days, no card"))
            << zone << d4379 << "" << 11 << "年龄小于12岁，必须输入关联卡号";
        // A birthday not in yyyy-MM-dd form counts as age 0 and so falls under the rule that
        // requires a card.
        QTest::newRow(qPrintable(z + "unreadable")) << zone << "01/05/1990"
                                                    << "" << 0 << "年龄小于12岁，必须输入关联卡号";
        // 2020-01-01 to 2024-05-01 is 1461 + 121 = 1582 days, four whole spans of 365, so these
        // rows test the card alone. The given card passes, changing its second digit fails the
        // check, and 11 or 13 characters fail on length.
        QTest::newRow(qPrintable(z + "passing card")) << zone << "2020-01-01"
                                                      << "142345678901" << 4 << "";
        QTest::newRow(qPrintable(z + "second digit changed")) << zone << "2020-01-01"
                                                              << "152345678901" << 4 << "关联卡号未通过校验检测";
        QTest::newRow(qPrintable(z + "11 characters")) << zone << "2020-01-01"
                                                       << "14234567890" << 4 << "关联卡号长度错误";
        QTest::newRow(qPrintable(z + "13 characters")) << zone << "2020-01-01"
                                                       << "1423456789012" << 4 << "关联卡号长度错误";
        // A letter in second place is accepted; the result still depends on the check remainder,
        // where 0 passes and 4 fails.
        QTest::newRow(qPrintable(z + "letter second, remainder 0")) << zone << "2020-01-01"
                                                                    << "1A2345678897" << 4 << "";
        QTest::newRow(qPrintable(z + "letter second, remainder 4")) << zone << "2020-01-01"
                                                                    << "1A2345678901" << 4 << "关联卡号未通过校验检测";
        // A future birthday counts by its absolute value.
        QTest::newRow(qPrintable(z + "future")) << zone << "2037-05-01"
                                                << "" << 13 << "";
    }
}

void TestMemberRules::ageAndCard()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, birthday);
    QFETCH(QString, card);
    QFETCH(int, years);
    QFETCH(QString, message);
    // TZ is set before both calls so that the local now() and the birthday's local midnight are
    // read in that zone.
    qputenv("TZ", zone);
    // The age is checked directly and then through checkPage0, which has to reach the same age to
    // choose its message.
    QCOMPARE(MemberRules::ageInYears(birthday, now()), years);
    Data d = valid();
    d.birthday = birthday;
    d.pcardNo = card;
    const FormCheck r = MemberRules::checkPage0(d, now());
    // An empty message column stands for no message at all.
    QCOMPARE(r.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    // When a message is expected, the card widget is the only one marked.
    if (!message.isEmpty())
        QCOMPARE(r.marked, QStringList{"txtPCARDNO"});
    qunsetenv("TZ");
}

void TestMemberRules::ageAroundMidnight_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Asia/Shanghai") << QByteArray("Asia/Shanghai");
}

// The birthday counts from its local midnight: half an hour after midnight the 4,380th day is complete,
// half an hour before it is not.
void TestMemberRules::ageAroundMidnight()
{
    QFETCH(QByteArray, zone);
    qputenv("TZ", zone);
    const QDate today(2024, 5, 1);
    const QString birthday = today.addDays(-4380).toString("yyyy-MM-dd");
    // At 00:30 on 2024-05-01 the full 4380 days have passed, giving 12. At 23:30 the day before,
    // only 4379 days and 23.5 hours have passed, giving 11.
    QCOMPARE(MemberRules::ageInYears(birthday, QDateTime(today, QTime(0, 30))), 12);
    QCOMPARE(MemberRules::ageInYears(birthday, QDateTime(today.addDays(-1), QTime(23, 30))), 11);
    qunsetenv("TZ");
}

void TestMemberRules::email_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("ok");
    // The printable symbols are accepted in the local part, as are digits and hyphens in the
    // domain; a domain with no dot passes too.
    QTest::newRow("plain") << "a.b@example.com" << true;
    QTest::newRow("symbols") << "x!#$%&'*+-/=?^_`{|}~@mail-1.example.cn" << true;
    QTest::newRow("single label") << "crew@localhost" << true;
    // These rows are rejected: no @ or two, an empty or trailing domain label, a blank, and a
    // trailing line break. The last shows the whole text must match, not just a part of it.
    QTest::newRow("no at") << "example.com" << false;
    QTest::newRow("two at") << "a@b@c.cn" << false;
    QTest::newRow("empty label") << "a@b..cn" << false;
    QTest::newRow("trailing dot") << "a@b.cn." << false;
    QTest::newRow("blank inside") << "a b@c.cn" << false;
    QTest::newRow("line break after") << "a@b.cn\n" << false;
}

void TestMemberRules::email()
{
    QFETCH(QString, email);
    QFETCH(bool, ok);
    QCOMPARE(MemberRules::isEmailForm(email), ok);
}

void TestMemberRules::page1_data()
{
    QTest::addColumn<MemberRules::Documents>("docs");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("marked");
    // D fills the five document fields in the order id, pas, mil, ori, other; trailing ones left
    // out stay empty.
    auto D = [](const QString &id, const QString &pas = {}, const QString &mil = {}, const QString &ori = {},
                const QString &other = {}) {
        return MemberRules::Documents{id, pas, mil, ori, other};
    };
    // With no document at all, the message marks no widget.
    QTest::newRow("none") << D("") << QStringList{"证件请至少填写一项"} << QStringList{};
    // An identity number passes with 15 or 18 characters, and the 18th may be x in either case. 16
    // or 19 characters fail and mark txtID.
    QTest::newRow("id 15") << D(QString(15, u'1')) << QStringList{} << QStringList{};
    QTest::newRow("id 18") << D(QString(18, u'1')) << QStringList{} << QStringList{};
    QTest::newRow("id 17 + x") << D(QString(17, u'1') + "x") << QStringList{} << QStringList{};
    QTest::newRow("id 17 + X") << D(QString(17, u'1') + "X") << QStringList{} << QStringList{};
    QTest::newRow("id 16") << D(QString(16, u'1')) << QStringList{"身份证号长度错误"} << QStringList{"txtID"};
    QTest::newRow("id 19") << D(QString(19, u'1')) << QStringList{"身份证号长度错误"} << QStringList{"txtID"};
    // The other documents share a 30-character limit, and its message marks no widget.
    QTest::newRow("passport 30") << D("", QString(30, u'E')) << QStringList{} << QStringList{};
    QTest::newRow("passport 31") << D("", QString(31, u'E')) << QStringList{"证件号太长了，不能超过30字符"}
                                 << QStringList{};
    QTest::newRow("other 31") << D("", "", "", "", QString(31, u'E')) << QStringList{"证件号太长了，不能超过30字符"}
                              << QStringList{};
    // With a bad identity number and a long passport together, only the identity message is
    // expected.
    QTest::newRow("bad id and long passport")
        << D("123", QString(31, u'E')) << QStringList{"身份证号长度错误"} << QStringList{"txtID"};
}

void TestMemberRules::page1()
{
    QFETCH(MemberRules::Documents, docs);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, marked);
    const FormCheck r = MemberRules::checkPage1(docs);
    QCOMPARE(r.messages, messages);
    QCOMPARE(r.marked, marked);
}

void TestMemberRules::page2_data()
{
    QTest::addColumn<QString>("crewNo");
    QTest::addColumn<QStringList>("messages");
    // checkPage2 requires a crew number of at most 8 characters; only its messages are compared.
    QTest::newRow("empty") << "" << QStringList{"请录入填表人工号"};
    QTest::newRow("8") << "QV123456" << QStringList{};
    QTest::newRow("9") << "QV1234567" << QStringList{"乘务员工号太长了，不能超过8个字符"};
}

void TestMemberRules::page2()
{
    QFETCH(QString, crewNo);
    QFETCH(QStringList, messages);
    QCOMPARE(MemberRules::checkPage2(crewNo).messages, messages);
}

QTEST_GUILESS_MAIN(TestMemberRules)
#include "tst_memberrules.moc"
