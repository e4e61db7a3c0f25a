/*
 * Checks each platform seam two ways: the real desktop implementation against edge inputs, and a
 * fake installed through the seam's static setInstance and reached through instance(). Every test
 * that installs a fake calls setInstance(nullptr) before it returns, so the next test sees the
 * default implementation again. The notification and position tests depend on timers, so they wait
 * with QTRY_COMPARE or its timeout variant, which keep running the event loop until the expected
 * value appears.
 */
#include "platform/Clock.h"
#include "platform/seams/Battery.h"
#include "platform/seams/CameraBarcodeSource.h"
#include "platform/seams/IconBadge.h"
#include "platform/seams/LocalNotifications.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/PositionFix.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/AppWindow.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a notification with only the fire time and the action text set; the delivery tests
// identify each reminder by its action text.
LocalNotification reminder(const QDateTime &at, const QString &action)
{
    LocalNotification n;
    n.fireDate = at;
    n.alertAction = action;
    return n;
}
} // namespace

class TestSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownSchemeCannotOpen()
    {
        DesktopUrlOpener opener;
        // The desktop opener refuses an unknown scheme, an address its platform cannot handle, a
        // file path that does not exist and an empty URL.
        QVERIFY(!opener.canOpenURL(QUrl(QStringLiteral("bremlow://login/u,p/0;vako://"))));
        QVERIFY(!opener.openURL(QUrl(QStringLiteral("itms-services://?action=download-manifest&url=x"))));
        QVERIFY(!opener.canOpenURL(QUrl(QStringLiteral("file:///no/such/file.pdf"))));
        QVERIFY(!opener.canOpenURL(QUrl()));

        // The fake is given the schemes it accepts and records every URL it is asked to open,
        // refused ones included, which is why the count below is 2.
        FakeUrlOpener fake({QStringLiteral("http")});
        UrlOpener::setInstance(&fake);
        QVERIFY(UrlOpener::instance()->openURL(QUrl(QStringLiteral("http://example.test/"))));
        QVERIFY(!UrlOpener::instance()->openURL(QUrl(QStringLiteral("bremlow://x"))));
        QCOMPARE(fake.opened().size(), 2);
        UrlOpener::setInstance(nullptr);
    }

    void addressTextPassesUnchanged()
    {
        // Base64 with capitals, '+' and '=' before the first '/': QUrl would take it for a host name.
        const QString address = QStringLiteral("appdutyfolio://eyJBIjoiQiJ9+Q==/x=Y");
        QCOMPARE(UrlOpener::schemeOf(address), QStringLiteral("appdutyfolio"));
        QCOMPARE(UrlOpener::schemeOf(QStringLiteral("HTTP://x")), QStringLiteral("http"));
        QCOMPARE(UrlOpener::schemeOf(QStringLiteral("no scheme")), QString());
        // QUrl rewrites this text even in tolerant mode, which is why openAddress and schemeOf
        // take the raw string instead of a QUrl.
        QVERIFY(QUrl(address, QUrl::TolerantMode).toString() != address);

        FakeUrlOpener fake({QStringLiteral("appdutyfolio")});
        QVERIFY(fake.openAddress(address));
        QVERIFY(!fake.openAddress(QStringLiteral("bremlow://x")));
        // The recorded addresses are the exact strings passed in, in call order, and the refused
        // one is kept too.
        QCOMPARE(fake.openedAddresses(), (QStringList{address, QStringLiteral("bremlow://x")}));

        DesktopUrlOpener desktop;
        QVERIFY(!desktop.openAddress(QStringLiteral("bremlow://login")));
        QVERIFY(!desktop.openAddress(QStringLiteral("no scheme")));
    }

    void remindersFireWhileRunning()
    {
        TimerLocalNotifications scheduler;
        QStringList delivered;
        scheduler.setDelegate([&](const LocalNotification &n) { delivered << n.alertAction; });
        const QDateTime now = QDateTime::currentDateTime();
        // Three reminders: one 150 ms ahead, one a minute in the past and one an hour ahead. The
        // past one is delivered first and the 150 ms one next, so two are delivered and only the
        // hour-ahead reminder stays scheduled, taking the count from 3 to 1.
        scheduler.scheduleLocalNotification(reminder(now.addMSecs(150), QStringLiteral("提交上传信息")));
        scheduler.scheduleLocalNotification(reminder(now.addSecs(-60), QStringLiteral("同步最新信息")));
        scheduler.scheduleLocalNotification(reminder(now.addSecs(3600), QStringLiteral("x")));
        QCOMPARE(scheduler.scheduledLocalNotifications().size(), 3);
        // QTRY_COMPARE keeps running the event loop until the list matches, giving the scheduler's
        // timers the chance to fire.
        QTRY_COMPARE(delivered, QStringList({"同步最新信息", "提交上传信息"}));
        QCOMPARE(scheduler.scheduledLocalNotifications().size(), 1);
        scheduler.cancelAllLocalNotifications();
        QVERIFY(scheduler.scheduledLocalNotifications().isEmpty());
    }

    void cancelledRemindersNeverFire()
    {
        TimerLocalNotifications scheduler;
        QStringList delivered;
        scheduler.setDelegate([&](const LocalNotification &n) { delivered << n.alertAction; });
        const QDateTime now = QDateTime::currentDateTime();
        // This reminder is due 50 ms ahead and the second one 100 ms ahead. If cancelling had left
        // its timer running, "cancelled" would be delivered before "later" and the list comparison
        // would fail.
        scheduler.scheduleLocalNotification(reminder(now.addMSecs(50), QStringLiteral("cancelled")));
        scheduler.cancelAllLocalNotifications();
        // A later reminder fires after the cancelled one would have.
        scheduler.scheduleLocalNotification(reminder(now.addMSecs(100), QStringLiteral("later")));
        QTRY_COMPARE(delivered, QStringList{"later"});
    }

    void fakeSchedulerHandsRemindersToTheDelegate()
    {
        FakeLocalNotifications fake;
        LocalNotifications::setInstance(&fake);
        QString body;
        LocalNotifications::instance()->setDelegate([&](const LocalNotification &n) { body = n.alertBody; });
        // The third field of the aggregate is the body, which the delegate copies out; the fire
        // time is now.
        fake.scheduleLocalNotification({QDateTime::currentDateTime(), {}, QStringLiteral("QV1 已经到港"), {}, 0, false, {}});
        // fire(0) hands the first pending reminder to the delegate and succeeds only once, because
        // nothing is pending at index 0 afterwards.
        QVERIFY(fake.fire(0));
        QCOMPARE(body, QStringLiteral("QV1 已经到港"));
        QVERIFY(!fake.fire(0));
        LocalNotifications::setInstance(nullptr);
    }

    void batteryFromPowerSupplies()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An empty power-supply directory yields -1.
        QCOMPARE(SystemBattery(dir.path()).batteryLevel(), -1.0);
        QDir(dir.path()).mkpath(QStringLiteral("AC"));
        QDir(dir.path()).mkpath(QStringLiteral("BAT0"));
        auto write = [&](const QString &file, const QByteArray &text) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(QStringLiteral("AC/type"), "Mains\n");
        write(QStringLiteral("BAT0/type"), "Battery\n");
        // A supply of type Battery that has no capacity file still yields -1.
        QCOMPARE(SystemBattery(dir.path()).batteryLevel(), -1.0);
        write(QStringLiteral("BAT0/capacity"), "41\n");
        // The capacity file holds a percentage, so 41 becomes 0.41.
        QCOMPARE(SystemBattery(dir.path()).batteryLevel(), 0.41);
        QCOMPARE(SystemBattery(QStringLiteral("/no/such/dir")).batteryLevel(), -1.0);
    }

    void networkStatusIsOneOfThree()
    {
        const int status = NetworkStatus::instance()->currentReachabilityStatus();
        // The real status is one of three values, and the fake set to ReachableViaWWAN reports 1.
        QVERIFY(status >= 0 && status <= 2);
        FakeNetworkStatus fake(NetworkStatus::ReachableViaWWAN);
        NetworkStatus::setInstance(&fake);
        QCOMPARE(NetworkStatus::instance()->currentReachabilityStatus(), 1);
        NetworkStatus::setInstance(nullptr);
    }

    void soundsThatCannotPlayAreSilent()
    {
        // A sound that does not exist is ignored rather than failing, and the two bundled sounds
        // exist as resources.
        SoundPlayer::instance()->playSystemSound(QStringLiteral("no-such-sound"), QStringLiteral("wav"));
        SoundPlayer::instance()->playSystemSound(QStringLiteral("syncOK"), QStringLiteral("wav"));
        QVERIFY(QFile::exists(QStringLiteral(":/sounds/syncOK.wav")));
        QVERIFY(QFile::exists(QStringLiteral(":/sounds/scanOK.wav")));
        FakeSoundPlayer fake;
        SoundPlayer::setInstance(&fake);
        SoundPlayer::instance()->playSystemSound(QStringLiteral("scanOK"));
        // When no extension is given, "wav" is appended to the name.
        QCOMPARE(fake.played(), QStringList({"scanOK.wav"}));
        SoundPlayer::setInstance(nullptr);
    }

    void positionFixAnswersOnce()
    {
        int answers = 0;
        SystemPositionFix real;
        // With a 200 ms limit the callback must run exactly once, with or without a fix. The extra
        // 300 ms wait checks that no second answer follows once the limit has passed.
        real.requestFix(200, [&](std::optional<QGeoCoordinate>) { ++answers; });
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 5000);
        QTest::qWait(300);
        QCOMPARE(answers, 1);

        FakePositionFix fake(QGeoCoordinate(31.2, 121.3));
        std::optional<QGeoCoordinate> got;
        // The fake answers within requestFix itself, since no wait comes before the check.
        fake.requestFix(1000, [&](std::optional<QGeoCoordinate> c) { got = c; });
        QVERIFY(got && qFuzzyCompare(got->latitude(), 31.2));
    }

    void cameraCodesOnlyWhileRunning()
    {
        // The default camera source is not available on the desktop.
        QVERIFY(!CameraBarcodeSource::instance()->isAvailable());
        FakeCameraBarcodeSource fake;
        QSignalSpy spy(&fake, &CameraBarcodeSource::barcodeScanned);
        // A scan before start() emits nothing; only the scan between start() and stop() reaches
        // the spy, with the code as its first argument.
        fake.scan(QStringLiteral("01|x"));
        fake.start();
        fake.scan(QStringLiteral("01|y"), QStringLiteral("Code128"));
        fake.stop();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toString(), QStringLiteral("01|y"));
    }

    void badgeShowsInTheWindowTitle()
    {
        AppWindow window;
        FakeIconBadge fake;
        IconBadge::setInstance(&fake);
        // The notifier is a separate object that emits numberChanged each time a number is set, so
        // the spy counts both calls.
        QSignalSpy spy(IconBadge::notifier(), &IconBadgeNotifier::numberChanged);
        IconBadge::instance()->setApplicationIconBadgeNumber(1);
        // The window title gains the badge number in parentheses, and 0 removes it.
        QCOMPARE(window.windowTitle(), QStringLiteral("Vako (1)"));
        IconBadge::instance()->setApplicationIconBadgeNumber(0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vako"));
        // The fake keeps every number set, in order.
        QCOMPARE(fake.history(), QList<qint64>({1, 0}));
        QCOMPARE(spy.count(), 2);
        IconBadge::setInstance(nullptr);
    }
};

QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
