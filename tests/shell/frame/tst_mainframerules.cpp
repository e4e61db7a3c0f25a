/*
 * Tests the main frame's display rules: battery text and icon, clock and date strings, connection
 * codes and icons, background picture choice, the layout of leg buttons, close button and chooser,
 * the server check's verdict, and the portal password round trip. Each data-driven check pairs a
 * `_data` table with a slot that fetches its columns row by row. The server check runs against a
 * fake backend whose call count shows whether the check stopped after the greeting or went on to
 * fetch the announcement.
 */
#include "shell/frame/FrameBackend.h"
#include "shell/frame/MainFrameRules.h"
#include "store/PortalAccount.h"
#include "shell/frame/ServerCheck.h"

#include <QtTest>

namespace
{

// Returns whatever strings the test sets. Counts each backend query so a row can state how far
// `ServerCheck::evaluate` went. It has no legs to offer.
class FakeBackend : public FrameBackend
{
public:
    QString hello;
    QString announcement;
    // Counts both queries together: 1 means only the greeting was asked, 2 means the announcement
    // was fetched as well.
    int calls = 0;
    QString helloWorld() override
    {
        ++calls;
        return hello;
    }
    QString getAnnouncement() override
    {
        ++calls;
        return announcement;
    }
    QList<FrameLeg> legsOfFlight(const QString &, int) override { return {}; }
};

} // namespace

class TestMainFrameRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void battery_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("empty") << 0.0 << "0" << 10;
        // The rows mark each icon band's edges: 0.15 is still icon 10 and 0.16 is already 9,
        // likewise 0.40/0.41 and 0.89/0.90.
        QTest::newRow("15") << 0.15 << "15" << 10;
        QTest::newRow("16") << 0.16 << "16" << 9;
        QTest::newRow("40") << 0.40 << "40" << 9;
        QTest::newRow("41") << 0.41 << "41" << 8;
        QTest::newRow("89") << 0.89 << "89" << 8;
        QTest::newRow("90") << 0.90 << "90" << 7;
        QTest::newRow("full") << 1.0 << "100" << 7;
        // A negative level shows as a full battery: text "100", icon 7.
        QTest::newRow("unknown") << -1.0 << "100" << 7;
    }
    void battery()
    {
        QFETCH(double, level);
        const auto b = MainFrameRules::batteryDisplay(level);
        QTEST(b.percentText, "text");
        QTEST(b.icon, "icon");
    }

    void clockTexts()
    {
        const QDateTime sunday(QDate(2024, 3, 3), QTime(7, 5, 59));
        // The seconds are cut, not rounded: 07:05:59 shows as 07:05.
        QCOMPARE(MainFrameRules::timeText(sunday), QStringLiteral("07:05"));
        QCOMPARE(MainFrameRules::dateText(sunday, "CST"), QStringLiteral("2024-03-03 星期天 CST"));
        const QDateTime saturday(QDate(2024, 3, 9), QTime(23, 0));
        // The zone passes through `shortZone`, so "GMT+08:00" ends in "GMT+08".
        QCOMPARE(MainFrameRules::dateText(saturday, "GMT+08:00"), QStringLiteral("2024-03-09 星期六 GMT+08"));
        QCOMPARE(MainFrameRules::shortZone("GMT+0800"), QStringLiteral("GMT+08"));
        // Only a zone with minutes is shortened; "GMT+8" has none and stays as it is.
        QCOMPARE(MainFrameRules::shortZone("GMT+8"), QStringLiteral("GMT+8"));
    }

    void connection()
    {
        // When the first argument is true the second is ignored and the status is -1. Otherwise 1
        // and 2 come out swapped as 2 and 1.
        QCOMPARE(MainFrameRules::connectionStatus(true, 2), -1);
        QCOMPARE(MainFrameRules::connectionStatus(false, 0), 0);
        QCOMPARE(MainFrameRules::connectionStatus(false, 1), 2);
        QCOMPARE(MainFrameRules::connectionStatus(false, 2), 1);
        QCOMPARE(MainFrameRules::connectionIcon(-1), 11);
        QCOMPARE(MainFrameRules::connectionIcon(0), 2);
        QCOMPARE(MainFrameRules::connectionIcon(1), 3);
        QCOMPARE(MainFrameRules::connectionIcon(2), 4);
    }

    void background()
    {
        QCOMPARE(MainFrameRules::backgroundPicture(0), QStringLiteral("SkyHD.jpg"));
        QCOMPARE(MainFrameRules::backgroundPicture(3), QStringLiteral("bg_mw.jpg"));
        QCOMPARE(MainFrameRules::backgroundPicture(7), QStringLiteral("bg_dew.jpg"));
        // Indexes outside 0 to 7, such as 8 or -1, fall back to the picture of index 0.
        QCOMPARE(MainFrameRules::backgroundPicture(8), QStringLiteral("SkyHD.jpg"));
        QCOMPARE(MainFrameRules::backgroundPicture(-1), QStringLiteral("SkyHD.jpg"));
    }

    void legLayout_data()
    {
        QTest::addColumn<int>("legs");
        QTest::addColumn<QList<QPointF>>("origins");
        QTest::addColumn<double>("closeY");
        QTest::addColumn<QRectF>("chooser");
        const double w = 1024;
        // A single leg sits at the right: x = 1024 - 266 + 15 = 773.
        QTest::newRow("one") << 1 << QList<QPointF>{{w - 266 + 15, 10}} << 70.0 << QRectF(0, 600, w, 100);
        // Two legs are centred as a 502-wide pair: x0 = (1024 - 502) / 2 = 261, so the buttons
        // start at 276 and 527.
        const double x0 = (w - 502) / 2;
        QTest::newRow("two") << 2 << QList<QPointF>{{x0 + 15, 10}, {x0 + 266, 10}} << 70.0 << QRectF(0, 600, w, 100);
        // From three legs on, buttons stand in columns 251 apart. The fourth wraps to y 70, the
        // close button drops to 130 and the chooser grows to 220 high, starting 60 higher at 540.
        QTest::newRow("three") << 3 << QList<QPointF>{{15, 10}, {266, 10}, {517, 10}} << 130.0
                               << QRectF(0, 540, w, 220);
        QTest::newRow("four") << 4 << QList<QPointF>{{15, 10}, {266, 10}, {517, 10}, {15, 70}} << 130.0
                              << QRectF(0, 540, w, 220);
    }
    void legLayout()
    {
        QFETCH(int, legs);
        QFETCH(QList<QPointF>, origins);
        for (int i = 0; i < legs; ++i) {
            const QRectF f = MainFrameRules::legButtonFrame(i, legs, 1024);
            QCOMPARE(f.topLeft(), origins.at(i));
            QCOMPARE(f.size(), QSizeF(236, 50));
        }
        QFETCH(double, closeY);
        // The close button is always 137 by 30 and centred: x = (1024 - 137) / 2 = 443.5.
        QCOMPARE(MainFrameRules::closeButtonFrame(legs, 1024), QRectF((1024 - 137) / 2.0, closeY, 137, 30));
        QTEST(MainFrameRules::chooserFrame(legs, 1024, 600), "chooser");
        // Near the top of the view it does not grow above it.
        QCOMPARE(MainFrameRules::chooserFrame(legs, 1024, 20).top(), legs < 3 ? 20.0 : 0.0);
    }

    void serverCheck_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("hello");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("calls");
        // Offline mode answers before any backend call, with code -1.
        QTest::newRow("offline") << false << true << "Hello World" << false << -1
                                 << QStringLiteral(
                                        "您正在使用「离线模式」\n根据中国民航规定\n飞行中不能进行无线通讯.\n\n "
                                        "请在到港后重新打开\n使用「联网模式」进行数据同步.")
                                 << 0;
        // Without a connection the check also makes no call and returns code 0.
        QTest::newRow("no network") << false << false << "Hello World" << false << 0
                                    << QStringLiteral("对不起，似乎连接不到服务器。\n 请自查一下以下问题：\n\n 1. "
                                                      "是否有WiFi连接？\n 2. 3G信号正常吗？\n 3. "
                                                      "您是否连到了机场的WiFi网络？")
                                    << 0;
        // An empty greeting fails after the one call, with code 1.
        QTest::newRow("no reply") << true << false << QString() << false << 1
                                  << QStringLiteral("系统检测失败,服务器好像没有响应，稍等再试一下看看。") << 1;
        // Only a greeting of "Hello World" passes; that leads to the second call, and the
        // announcement is added to the message on its own line.
        QTest::newRow("hello") << true << false << "Hello World" << true << 2
                               << QStringLiteral("系统检测成功,请同步数据\n今日通告") << 2;
        // A greeting of "SNError" gives code 2 but a refusal, with no announcement fetched.
        QTest::newRow("no right") << true << false << "SNError" << false << 2
                                  << QStringLiteral("系统检测到您无权限下载数据。") << 1;
        QTest::newRow("other") << true << false << "" << false << 2
                               << QStringLiteral("系统检测失败，请报告信息部处理。") << 1;
    }
    void serverCheck()
    {
        QFETCH(bool, connected);
        QFETCH(bool, offline);
        FakeBackend fake;
        QFETCH(QString, hello);
        fake.hello = hello;
        fake.announcement = QStringLiteral("今日通告");
        const ServerCheckResult r = ServerCheck::evaluate(connected, offline, &fake);
        QTEST(r.ok, "ok");
        QTEST(int(r.code), "code");
        QTEST(r.message, "message");
        QTEST(fake.calls, "calls");
    }

    void serverCheckWithoutAnnouncement()
    {
        FakeBackend fake;
        fake.hello = QStringLiteral("Hello World");
        // With no announcement set, the success message ends without the extra line.
        QCOMPARE(ServerCheck::evaluate(true, false, &fake).message, QStringLiteral("系统检测成功,请同步数据"));
    }

    void portalPassword()
    {
        // Made with the openssl command line from the same derivation.
        QCOMPARE(PortalAccount::decryptPassword("crew001", "bscdQkNyxSOEWtKa2q4BCy=="), QStringLiteral("pässwort"));
        QCOMPARE(PortalAccount::encryptPassword("crew001", QStringLiteral("pässwort")),
                 QStringLiteral("bscdQkNyxSOEWtKa2q4BCy=="));
        // Decrypting under another account name gives a null string, so the account name takes
        // part in the key derivation.
        QVERIFY(PortalAccount::decryptPassword("crew002", "bscdQkNyxSOEWtKa2q4BCy==").isNull());
        // Input that is not base64 also gives a null string.
        QVERIFY(PortalAccount::decryptPassword("crew001", "not base64!").isNull());
    }
};

// GUILESS main, since none of these checks shows a widget.
QTEST_GUILESS_MAIN(TestMainFrameRules)
#include "tst_mainframerules.moc"
