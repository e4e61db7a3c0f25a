/*
 * Drives the home screen controller vakoHomeSubVC against a simulated sync service, a recording
 * FlightFrame delegate and a FakeUrlOpener. Each test sets the current flight, flight type and leg
 * in AppGlobals and then calls viewWillAppear, which reads them to fill the labels, the statistics
 * table and the leg button. Alerts are read back through AlertHook's log in title|message|buttons
 * form and answered by button index. The hand-over tests put a user and an encrypted password into
 * UserDefaults, press the link button and compare the addresses the fake opener recorded, decoding
 * the Base64 JSON launch document.
 */
#include "tests/flight/FlightFrame.h"
#include "tests/flight/FlightRows.h"
#include "tests/support/SyncFixture.h"

#include "flight/home/DutyfolioLaunch.h"
#include "flight/home/vakoHomeSubVC.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "store/PortalAccount.h"
#include "store/records/FlightEntity.h"
#include "sync/soap/OrvanService.h"

#include <QJsonDocument>
#include <QScopeGuard>
#include <QtTest>

namespace
{

// Flattens each logged alert into title|message|buttons, with the buttons comma-joined, in the
// same form as the constants below, so one QCOMPARE checks the whole sequence of alerts.
QStringList alertTitles()
{
    QStringList out;
    for (const AlertHook::Shown &a : AlertHook::shownLog())
        out << a.title + QLatin1Char('|') + a.message + QLatin1Char('|') + a.buttons.join(QLatin1Char(','));
    return out;
}

// Drops the launch scheme prefix and reads the rest as Base64 JSON. A payload that does not parse
// gives an empty object, so field lookups on it then return empty strings.
QJsonObject decoded(const QString &address)
{
    const QString base64 = address.mid(DutyfolioLaunch::scheme().size());
    return QJsonDocument::fromJson(QByteArray::fromBase64(base64.toLatin1())).object();
}

const QString kNoAccount = QStringLiteral("切换dutyfolio？|当前设置登录账号有误，是否直接切换？|确定,取消");
const QString kDownload = QStringLiteral("下载dutyfolio？|当前未发现dutyfolio应用，是否下载？|确定,取消");
const QString kOfflineDownload = QStringLiteral("下载dutyfolio？|未发现dutyfolio，请连接网络下载！|确定");

} // namespace

class TestHome : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    // Held by pointer so init can rebuild them for each test. cleanup resets vc before frame
    // because vc keeps frame as its delegate.
    std::unique_ptr<FlightFrame> frame;
    std::unique_ptr<vakoHomeSubVC> vc;
    std::unique_ptr<FakeUrlOpener> opener;

    void show(const QString &flightNo, int leg)
    {
        AppGlobals::instance().setCurrentFlightNo(flightNo);
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(leg);
        // viewWillAppear reads the three values just set, so they must be in place before it runs.
        vc->viewWillAppear(false);
    }

    void answerTopAlert(int index)
    {
        // QTRY_VERIFY waits for an alert that may only appear after queued events. Processing
        // events after the answer lets its handlers run before the caller checks results.
        QTRY_VERIFY(AlertHook::topAlert());
        QVERIFY(AlertHook::answer(index));
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // The simulator starts once for the whole class, while init gives each test a fresh home.
    void initTestCase() { QVERIFY(fx.startSim()); }

    void init()
    {
        fx.newHome();
        AlertHook::clearLog();
        frame = std::make_unique<FlightFrame>();
        vc = std::make_unique<vakoHomeSubVC>();
        vc->setMainFrameDelegate(frame.get());
        vc->view()->resize(1024, 618);
        opener = std::make_unique<FakeUrlOpener>();
        // The fake opener is installed so that pressed links are recorded rather than opened.
        UrlOpener::setInstance(opener.get());
    }

    void cleanup()
    {
        // An alert left open would be found by the next test's topAlert, so dismissing them here
        // keeps each test's log and answers its own.
        while (UIAlertView *alert = AlertHook::topAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // The opener instance is cleared before the fake it points to is replaced at the next
        // init.
        UrlOpener::setInstance(nullptr);
        vc.reset();
        frame.reset();
        ProgressHUD::dismiss();
        fx.tearDown();
    }

    void figuresAfterSync_data()
    {
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("booking");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("route");
        // The '>' in the route and time lines marks the current leg: first to second station for
        // leg 0, second to third for leg 1.
        QTest::newRow("leg 0") << 0 << "4/24 (15%)(F/Y)" << "4/23 (96%)" << "CI 07:20" << " 北京     >     上海     -     广州";
        QTest::newRow("leg 1") << 1 << "3/13 ( 9%)(F/Y)" << "3/12 (94%)" << "OPEN 10:40" << " 北京     -     上海     >     广州";
    }
    void figuresAfterSync()
    {
        QFETCH(int, leg);
        QFETCH(QString, booking);
        QFETCH(QString, checkIn);
        QFETCH(QString, status);
        QFETCH(QString, route);
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        // The leg button is hidden first, so the later check shows that the appearance itself made
        // it visible.
        frame->leg->hide();
        show(QStringLiteral("QV1234"), leg);
        QCOMPARE(vc->lblFlightNum()->text(), QStringLiteral("QV1234"));
        QCOMPARE(vc->lblBookingCount()->text(), booking);
        QCOMPARE(vc->lblCheckInCount()->text(), checkIn);
        QCOMPARE(vc->lblCheckInStatus()->text(), status);
        QCOMPARE(vc->lblTerminal()->text(), route);
        QCOMPARE(vc->lblArrialTime()->text(), QStringLiteral(" 08:00      %1     10:15 11:20      %2     13:45")
                                                  .arg(leg == 0 ? ">" : "-", leg == 1 ? ">" : "-"));
        // Two legs: the leg button shows.
        QVERIFY(!frame->leg->isHidden());
        // The table holds three rows plus a total row at index 3, and columnValues gives eight
        // values for each row.
        QCOMPARE(vc->tbvStat()->rowCount(), 4);
        QCOMPARE(vc->tableData().at(3).cabinType, QStringLiteral("总计"));
        QCOMPARE(vakoHomeSubVC::columnValues(vc->tableData().at(0)).size(), 8);
        // The weather is not filled by the appearance.
        QCOMPARE(vc->txtDepWeatherCity()->toPlainText(), QString());
    }

    void noCurrentFlight()
    {
        // An empty flight number leaves the labels empty and the leg button hidden, yet tableData
        // still holds four rows, and loadWeather then finds nothing to show.
        show(QString(), 0);
        QCOMPARE(vc->lblFlightNum()->text(), QString());
        QCOMPARE(vc->lblBookingCount()->text(), QString());
        QCOMPARE(vc->lblTerminal()->text(), QString());
        QVERIFY(frame->leg->isHidden());
        QCOMPARE(vc->tableData().size(), 4);
        vc->loadWeather();
        QCOMPARE(vc->txtDepWeatherCity()->toPlainText(), QString());
    }

    // Yesterday's flight shows its whole title, month spelt out, within the label, for the longest month name
    // too; a title that fits keeps the full size.
    void titleFitsItsLabel_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("title");
        QTest::newRow("yesterday in December") << QDate(2026, 12, 13) << 0 << "QV1234(December12)";
        QTest::newRow("yesterday in September") << QDate(2026, 10, 1) << 0 << "QV1234(September30)";
        QTest::newRow("today") << QDate(2026, 12, 13) << 1 << "QV1234";
    }
    void titleFitsItsLabel()
    {
        QFETCH(QDate, today);
        QFETCH(int, day);
        QFETCH(QString, title);
        // The current default locale is saved before switching to US English, so month names come
        // out in English. The scope guard restores both clock and locale even when a QCOMPARE
        // fails and returns early.
        const QLocale locale;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FixedClock clock(QDateTime(today, QTime(10, 0)));
        Clock::setInstance(&clock);
        const auto restore = qScopeGuard([&] {
            Clock::setInstance(nullptr);
            QLocale::setDefault(locale);
        });
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        // Flight type 0 appends the previous day's month name and day to the number, and the
        // second row crosses into the previous month; type 1 shows the bare number.
        AppGlobals::instance().setCurrentFlightType(day);
        vc->viewWillAppear(false);
        const QLabel *label = vc->lblFlightNum();
        QCOMPARE(label->text(), title);
        // The title must fit the label's content width at the font the view chose. The 40-pixel
        // size is checked only for type 1, whose bare number keeps the full size.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(title) <= label->contentsRect().width());
        if (day != 0)
            QCOMPARE(label->font().pixelSize(), 40);
    }

    void weatherAfterAppearance()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        // No synchronisation step stores the airports' reports: import them as the service gives them.
        DataManager dm;
        // It stores what the simulator's GetMeteo returns for the three airports, and it must
        // succeed for the weather checks below to mean anything.
        QVERIFY(dm.SaveMeteo(OrvanService().GetMeteo(QStringLiteral("PEK,SHA,CAN"))));
        show(QStringLiteral("QV1234"), 1);
        vc->viewDidAppear(false);
        // The simulator lists each airport's temperatures before its condition.
        QCOMPARE(vc->txtDepWeatherCity()->toPlainText(), QStringLiteral("雷阵雨\nN/A"));
        QCOMPARE(vc->txtDesWeatherCity()->toPlainText(), QStringLiteral("雾\nN/A"));
        // For leg 1 the departure city is the second station, matching the route line's '>' in the
        // figures test.
        QCOMPARE(vc->lblDepCity()->text(), QStringLiteral("上海"));
        QVERIFY(vc->imgDepWeather()->isAnimating());
        // The departure condition starts a nine-frame animation. setWeatherAnimation returns false
        // for an empty condition or a null view; 浮尘 returns true but starts no animation.
        QCOMPARE(vc->imgDepWeather()->animationImages().size(), 9);
        QVERIFY(!vc->setWeatherAnimation(vc->imgDepWeather(), QString()));
        QVERIFY(!vc->setWeatherAnimation(nullptr, QStringLiteral("晴")));
        QVERIFY(vc->setWeatherAnimation(vc->imgDesWeather(), QStringLiteral("浮尘")));
        QVERIFY(!vc->imgDesWeather()->isAnimating());
    }

    void touchesOpenScreens()
    {
        // Each weather image switches the frame to screen 14 and the table head to screen 3. The
        // point at 5,5 hits nothing, and selecting row 2 also switches to 3, so five touches give
        // four entries.
        vc->touchesBegan({QPointF(vc->imgDepWeather()->geometry().center())});
        vc->touchesBegan({QPointF(vc->imgDesWeather()->geometry().center())});
        vc->touchesBegan({QPointF(vc->viwTblHead()->geometry().center())});
        vc->touchesBegan({QPointF(5, 5)});
        vc->didSelectRowAtIndexPath(2);
        QCOMPARE(frame->switchedTo, (QList<int>{14, 14, 3, 3}));
    }

    void refresh_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("loadings");
        // The buttons are 取消 then 确认, so index 1 confirms: the HUD shows its connecting status and
        // the frame records one loading, while cancelling records none. Neither path makes a
        // server check.
        QTest::newRow("confirmed") << 1 << QStringList{"Loading... 0 0"};
        QTest::newRow("cancelled") << 0 << QStringList();
    }
    void refresh()
    {
        QFETCH(int, button);
        QFETCH(QStringList, loadings);
        vc->btnRefreshPress();
        answerTopAlert(button);
        QCOMPARE(alertTitles(),
                 QStringList{"更新旅客信息？|系统将下载最新的旅客信息，请确认您的网络正保持连接。|取消,确认"});
        if (button == 1)
            QCOMPARE(ProgressHUD::status(), QStringLiteral("连接网络..."));
        QTRY_COMPARE(frame->loadings, loadings);
        QTRY_VERIFY(!ProgressHUD::isVisible());
        QCOMPARE(frame->serverChecks, 0);
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("stored"); // "valid", "damaged" or the stored text itself
        QTest::addColumn<bool>("appPresent");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("answer");        // the button pressed in the first alert, -1 none
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QStringList>("opened"); // "document" stands for the launch address
        // Rows traced: a valid account with the app present opens the launch document with no
        // alert. With the app missing, 确定 also opens the default download page after the document,
        // while 取消 or offline mode (a one-button alert) opens only the document. A blank user or
        // an empty or damaged password asks to switch. Accepting opens the bare scheme, cancelling
        // opens nothing, and a missing app then asks to download as well.
        QTest::newRow("account, app present") << "A1234" << "valid" << true << false << -1 << QStringList()
                                              << QStringList{"document"};
        QTest::newRow("account, app missing") << "A1234" << "valid" << false << false << 0 << QStringList{kDownload}
                                              << QStringList{"document", DutyfolioLaunch::defaultDownloadPage()};
        QTest::newRow("app missing, not now") << "A1234" << "valid" << false << false << 1 << QStringList{kDownload}
                                              << QStringList{"document"};
        QTest::newRow("app missing, offline") << "A1234" << "valid" << false << true << 0
                                              << QStringList{kOfflineDownload} << QStringList{"document"};
        QTest::newRow("no user") << " " << "valid" << true << false << 0 << QStringList{kNoAccount}
                                 << QStringList{"appdutyfolio://"};
        QTest::newRow("no password") << "A1234" << "" << false << false << 0
                                     << QStringList{kNoAccount, kDownload} << QStringList{"appdutyfolio://"};
        QTest::newRow("damaged password") << "A1234" << "damaged" << true << false << 0 << QStringList{kNoAccount}
                                          << QStringList{"appdutyfolio://"};
        QTest::newRow("no account, cancelled") << "" << "" << true << false << 1 << QStringList{kNoAccount}
                                               << QStringList();
    }
    void handOver()
    {
        QFETCH(QString, user);
        QFETCH(QString, stored);
        QFETCH(bool, appPresent);
        QFETCH(bool, offline);
        QFETCH(int, answer);
        QFETCH(QStringList, alerts);
        QFETCH(QStringList, opened);
        *opener = FakeUrlOpener(appPresent ? QSet<QString>{QStringLiteral("appdutyfolio")} : QSet<QString>{});
        AppGlobals::instance().setOfflineMode(offline);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(user, QStringLiteral("orbisk_user"));
        QString storedText = stored;
        if (stored == QLatin1String("valid"))
            storedText = PortalAccount::encryptPassword(user, QStringLiteral("s3cret"));
        else if (stored == QLatin1String("damaged"))
            storedText = PortalAccount::encryptPassword(user, QStringLiteral("s3cret")).left(10) + QStringLiteral("AAAA");
        defaults.setObject(storedText, QStringLiteral("orbisk_pass"));

        vc->btnDutyfolioLink();
        if (answer >= 0)
            answerTopAlert(answer);
        // A second expected alert is answered with index 1, which on the download alert is 取消.
        if (alerts.size() > 1)
            answerTopAlert(1);
        QCOMPARE(alertTitles(), alerts);
        QStringList got = opener->openedAddresses();
        // Any address longer than the bare scheme is the launch document. Its decoded password
        // must round-trip, and it is then replaced by the word document so the list can be
        // compared with the row.
        if (!got.isEmpty() && got.first().size() > DutyfolioLaunch::scheme().size()) {
            QCOMPARE(decoded(got.first()).value(QStringLiteral("password")).toString(), QStringLiteral("s3cret"));
            got.first() = QStringLiteral("document");
        }
        QCOMPARE(got, opened);
        QVERIFY(opener->opened().isEmpty());
        // Offline mode lives in the AppGlobals singleton, so it is reset for the rows that follow.
        AppGlobals::instance().setOfflineMode(false);
    }

    void launchDocument()
    {
        // The current leg's flight, stations and checked-in passengers go into the document.
        FlightEntity f = storedLeg(QStringLiteral("1234"));
        // cki 2/10/85 gives paxNo 97, the sum of its three parts, as the expected document shows.
        f.cki = QStringLiteral("2/10/85");
        QVERIFY(PersistenceLayer::shared().save(f));
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        *opener = FakeUrlOpener({QStringLiteral("appdutyfolio")});

        // A password whose Base64 puts capitals before a '/': QUrl would lower-case that part as a host.
        const QString password = QStringLiteral("???~~~");
        const QJsonObject doc{{"userCode", "A1234"},     {"password", password},    {"fltNo", "QV1234"},
                              {"depStationCode", "PEK"}, {"arrStationCode", "SHA"}, {"paxNo", "97"},
                              {"source", "vako"},        {"version", "1"}};
        const QString expected =
            DutyfolioLaunch::scheme() + QString::fromLatin1(QJsonDocument(doc).toJson(QJsonDocument::Compact).toBase64());
        // host is the Base64 text up to its first '/'. The checks confirm that the payload
        // contains a '/' and that this part has capitals.
        const QString host = expected.mid(DutyfolioLaunch::scheme().size()).section(QLatin1Char('/'), 0, 0);
        QVERIFY(host.size() < expected.size() - DutyfolioLaunch::scheme().size());
        QVERIFY(host != host.toLower());
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("A1234"), QStringLiteral("orbisk_user"));
        UserDefaults::standardUserDefaults().setObject(PortalAccount::encryptPassword(QStringLiteral("A1234"), password),
                                                       QStringLiteral("orbisk_pass"));
        vc->btnDutyfolioLink();
        QCOMPARE(opener->openedAddresses(), QStringList{expected});
        // Tolerant QUrl parsing alters this address, so the exact match at the opener shows it
        // arrived unaltered.
        QVERIFY(QUrl(expected, QUrl::TolerantMode).toString() != expected);
        QCOMPARE(decoded(expected).value(QStringLiteral("paxNo")).toString(), QStringLiteral("97"));
        QCOMPARE(alertTitles(), QStringList());

        // No current leg: empty flight fields, no passengers.
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV9"));
        vc->btnDutyfolioLink();
        const QJsonObject none = decoded(opener->openedAddresses().last());
        QCOMPARE(none.value(QStringLiteral("fltNo")).toString(), QString());
        QCOMPARE(none.value(QStringLiteral("paxNo")).toString(), QStringLiteral("0"));
        QCOMPARE(none.value(QStringLiteral("source")).toString(), QStringLiteral("vako"));
    }

    void downloadPageSetting()
    {
        // With no stored setting the download page is the default. Once the key holds an address,
        // the first button of the download alert opens it. Calling with true adds no alert, since
        // the log still holds only the first one.
        QCOMPARE(DutyfolioLaunch::downloadPage(), DutyfolioLaunch::defaultDownloadPage());
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("http://127.0.0.1:9/get"),
                                                       DutyfolioLaunch::downloadPageKey());
        vc->downLoadDutyfolio(false);
        answerTopAlert(0);
        QCOMPARE(opener->openedAddresses(), QStringList{"http://127.0.0.1:9/get"});
        vc->downLoadDutyfolio(true);
        QCOMPARE(alertTitles().size(), 1);
    }
};

QTEST_MAIN(TestHome)
#include "tst_home.moc"
