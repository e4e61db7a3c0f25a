/*
 * Tests the settings page and the account, connection, version, reset and update rules behind it,
 * mostly through the page's own controls and alerts. Before each test, init points the app at a
 * fresh temporary home and reloads the defaults. It also resets the globals, makes transitions
 * instant, installs fake network, link-opener and icon-badge seams, and builds a new fake main
 * frame. The fake frame counts background loads, server checks and dismissed popups. After each
 * test, cleanup presses through any alert still open and detaches the seams, so no state carries
 * into the next test.
 */
#include "tests/flight/FlightRows.h"
#include "tests/support/FakeMainFrame.h"

#include "flight/selection/vakoFlightSwitherSubVC.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/seams/IconBadge.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "shell/app/vakoAppDelegate.h"
#include "shell/settings/OrbiskAccount.h"
#include "shell/settings/SettingsRules.h"
#include "shell/settings/ViewAlpha.h"
#include "shell/settings/vakoSettingsVC.h"
#include "store/AppGlobals.h"
#include "store/PortalAccount.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/FlightEntity.h"
#include "sync/DataManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Messages caught while passwordNeverLogged has captureMessage installed; that test clears it
// before capturing and scans every line afterwards.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// Records the text, then hands the message on to the handler that was installed before, when there
// is one, so normal test output is not lost while capturing.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Network status codes here are not the codes of connectionStateText: updateOffer treats 2 as
    // WiFi and 1 as a mobile network.
    FakeNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    // The fake opener handles only the itms-services scheme and records each link it opens.
    FakeUrlOpener opener{{QStringLiteral("itms-services")}};
    FakeIconBadge badge;
    // Rebuilt in init, so the counters checked by each test (backgroundLoads, serverChecks,
    // dismissedPopups) start from zero.
    std::unique_ptr<FakeMainFrame> frame;

    UserDefaults &defaults() { return UserDefaults::standardUserDefaults(); }

    // The caller owns the returned page, so it is destroyed at the end of the test, or earlier
    // when a test scopes it.
    std::unique_ptr<vakoSettingsVC> openSettings()
    {
        auto vc = std::make_unique<vakoSettingsVC>();
        vc->setDelegateObj(frame.get());
        // Calling view() makes the page load and fill itself from the bundle and the defaults
        // before the test reads any control.
        vc->view();
        return vc;
    }

private Q_SLOTS:
    void init()
    {
        // A new home per test keeps the defaults file and the store of one test away from the
        // next; setHome has to come before reload so that reload reads the new home.
        home = std::make_unique<QTemporaryDir>();
        AppPaths::setHome(home->path());
        defaults().reload();
        AppGlobals::instance().reset();
        // A zero duration scale lets alpha values be read straight after an action, without
        // waiting for an animation.
        Transition::setDurationScale(0);
        network.setStatus(NetworkStatus::ReachableViaWiFi);
        NetworkStatus::setInstance(&network);
        // Assigning a fresh fake drops any links recorded earlier while the installed instance
        // pointer stays the same object.
        opener = FakeUrlOpener({QStringLiteral("itms-services")});
        UrlOpener::setInstance(&opener);
        badge = FakeIconBadge();
        IconBadge::setInstance(&badge);
        frame = std::make_unique<FakeMainFrame>();
        // QFINDTESTDATA finds the bundle beside the test sources; missingBundleLeavesPageAsLaidOut
        // overrides this with a path that does not exist.
        vakoSettingsVC::setSettingsBundlePath(QFINDTESTDATA("data/Settings.bundle"));
        AlertHook::clearLog();
    }

    void cleanup()
    {
        // Presses the first button of each open alert until none is left, so an alert from one
        // test cannot be the topAlert of the next.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        NetworkStatus::setInstance(nullptr);
        UrlOpener::setInstance(nullptr);
        IconBadge::setInstance(nullptr);
        vakoSettingsVC::setSettingsBundlePath(QString());
    }

    // The stored password against values computed with the openssl command line:
    // key string = base64(sha256(user)); sha384 of it gives the AES-256 key (0-31) and the IV (32-47).
    void passwordKnownAnswer_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("cipher");
        QTest::newRow("ascii") << "QV10086"
                               << "Cabin#2024"
                               << "JWXcsfvYTl288ls30t3VEg==";
        QTest::newRow("utf-8") << QStringLiteral("乘务员07") << QStringLiteral("pässwort&=1")
                               << "wZZ9LYAEcogT32puuI5Xtw==";
    }
    void passwordKnownAnswer()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, cipher);
        // With remember set to true, save returns the success text that the page also shows.
        QCOMPARE(OrbiskAccount::save(user, password, true), QStringLiteral("orbisk账户保存成功！"));
        // The stored value is the base64 ciphertext, compared against the value computed outside
        // the code.
        QCOMPARE(defaults().stringForKey("orbisk_pass"), cipher);
        QCOMPARE(defaults().stringForKey("orbisk_user"), user);
        // load reads the stored user code and decrypts the password with it.
        const OrbiskAccount account = OrbiskAccount::load();
        QCOMPARE(account.password, password);
        // Only the user code it was saved under opens it.
        QVERIFY(OrbiskAccount::decrypt(user + "x", cipher).isNull());
    }

    void connectionTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // Codes -1 to 2 each have a label, with 2 shown as 3G; any other code gives a null string.
        QTest::newRow("offline mode") << -1 << QStringLiteral("飞行模式");
        QTest::newRow("no network") << 0 << QStringLiteral("无网络");
        QTest::newRow("wifi") << 1 << QStringLiteral("WiFi");
        QTest::newRow("mobile") << 2 << QStringLiteral("3G");
        QTest::newRow("unknown") << 3 << QString();
    }
    void connectionTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(SettingsRules::connectionStateText(status), text);
    }

    void versionArea_data()
    {
        // QVariant columns let a row stand for a key that was never stored, by using a null
        // variant.
        QTest::addColumn<QVariant>("isNew");
        QTest::addColumn<QVariant>("latest");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tipShown");
        // Nothing known about a newer version: the line shows the installed one rather than nothing.
        QTest::newRow("nothing stored") << QVariant() << QVariant() << true << VAKO_SHORT_VERSION << false;
        // IsNew "YES" means the installed build is the newest: the download button is hidden and
        // disabled, the installed version shows, the tip appears, and the stored 9.9.9 is not
        // displayed.
        QTest::newRow("newest installed")
            << QVariant("YES") << QVariant("9.9.9") << false << VAKO_SHORT_VERSION << true;
        // IsNew "NO" offers the update: the button is enabled and opaque, and the line shows the
        // stored latest version instead of the installed one.
        QTest::newRow("newer offered") << QVariant("NO") << QVariant("2.1.3") << true << "2.1.3" << false;
    }
    void versionArea()
    {
        QFETCH(QVariant, isNew);
        QFETCH(QVariant, latest);
        QFETCH(bool, offered);
        QFETCH(QString, text);
        QFETCH(bool, tipShown);
        defaults().setObject(isNew, "IsNew");
        defaults().setObject(latest, "LatestVersion");
        auto vc = openSettings();
        QCOMPARE(vc->downLoadAppBt()->isEnabled(), offered);
        QCOMPARE(ViewAlpha::get(vc->downLoadAppBt()), offered ? 1.0 : 0.0);
        QCOMPARE(vc->currVersionLb()->text(), text);
        QCOMPARE(ViewAlpha::get(vc->versionTip()), tipShown ? 1.0 : 0.0);
    }

    void loadFillsPageFromDefaults()
    {
        // The page takes its connection text from the frame's status, so status 2 must read as 3G.
        frame->connectionStatus = 2;
        // The background is stored as text; "2" selects segment 2.
        defaults().setObject(QStringLiteral("2"), "settings_background_pic");
        // The account is saved with remember off, yet the page still fills both fields and shows
        // the remember switch off.
        OrbiskAccount::save("QV10086", "Cabin#2024", false);
        auto vc = openSettings();
        // The bundle supplies four background segments; the laid-out page has eight, as the next
        // test shows.
        QCOMPARE(vc->bgSwitchSegment()->numberOfSegments(), 4);
        QCOMPARE(vc->bgSwitchSegment()->titleForSegmentAtIndex(1), QStringLiteral("雾"));
        QCOMPARE(vc->bgSwitchSegment()->selectedSegmentIndex(), 2);
        QCOMPARE(vc->orbiskUser()->text(), QStringLiteral("QV10086"));
        QCOMPARE(vc->orbiskPass()->text(), QStringLiteral("Cabin#2024"));
        QCOMPARE(vc->orbiskPass()->echoMode(), QLineEdit::Password);
        QVERIFY(!vc->swtRememberAccount()->isOn());
        QCOMPARE(vc->connStatusText()->text(), QStringLiteral("3G"));
        // The loading icon stays hidden until a connection test runs.
        QVERIFY(vc->loadingIcon()->isHidden());
        // Loading chooses nothing.
        QCOMPARE(frame->backgroundLoads, 0);
        // Buttons read at the size of the page's labels.
        for (const char *name : {"btnQuit", "btnSaveAccount", "btnConnTest"}) {
            auto *button = vc->view()->findChild<QAbstractButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(QFontInfo(button->font()).pixelSize(), 15);
        }
    }

    void missingBundleLeavesPageAsLaidOut()
    {
        OrbiskAccount::save("QV10086", "Cabin#2024", false);
        // With no bundle the page keeps its eight laid-out segments and fills no field, not even
        // the saved account, so filling the page depends on the bundle loading.
        vakoSettingsVC::setSettingsBundlePath(home->filePath("nowhere.bundle"));
        auto vc = openSettings();
        QCOMPARE(vc->bgSwitchSegment()->numberOfSegments(), 8);
        QVERIFY(vc->orbiskUser()->text().isEmpty());
        QVERIFY(vc->orbiskPass()->text().isEmpty());
        QVERIFY(vc->connStatusText()->text().isEmpty());
    }

    void backgroundStoredAsDecimalText()
    {
        auto vc = openSettings();
        // Choosing a segment stores its index as the string "3", not as a number, and asks the
        // frame once to load the background.
        vc->bgSwitchSegment()->setSelectedSegmentIndex(3);
        QCOMPARE(defaults().objectForKey("settings_background_pic").typeId(), QMetaType::QString);
        QCOMPARE(defaults().stringForKey("settings_background_pic"), QStringLiteral("3"));
        QCOMPARE(frame->backgroundLoads, 1);
    }

    void saveAccount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("both") << "QV20417"
                              << "orvan&crew=1" << QStringLiteral("orbisk账户保存成功！");
        QTest::newRow("no password") << "QV20417"
                                     << "" << QStringLiteral("请输入orbisk账户。");
        QTest::newRow("no user") << ""
                                 << "orvan&crew=1" << QStringLiteral("请输入orbisk账户。");
    }
    void saveAccount()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // A prior account is stored with remember on, so a refused save can be seen by its
        // unchanged user, password and remember flag.
        OrbiskAccount::save("QV10086", "Cabin#2024", true);
        auto vc = openSettings();
        vc->orbiskUser()->setText(user);
        vc->orbiskPass()->setText(password);
        // The switch is turned off so that a successful save is seen by remember turning false.
        vc->swtRememberAccount()->setOn(false);
        vc->btnSaveAccount()->click();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("orbisk账户设置"));
        QCOMPARE(AlertHook::topAlert()->message(), message);
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), QStringList{QStringLiteral("知道了")});
        // Only a user and a password that are both non-empty are stored; an empty field gets the
        // request-account message and leaves the earlier account as it was.
        const bool stored = !user.isEmpty() && !password.isEmpty();
        const OrbiskAccount account = OrbiskAccount::load();
        QCOMPARE(account.userCode, stored ? user : QStringLiteral("QV10086"));
        QCOMPARE(account.password, stored ? password : QStringLiteral("Cabin#2024"));
        // After a successful save, remember is false, from the switch; after a refusal it stays
        // true from the earlier save.
        QCOMPARE(account.remember, std::optional<bool>(!stored));
        // The stored value differs from the plain password, because only the ciphertext is written
        // to the defaults.
        QVERIFY(defaults().stringForKey("orbisk_pass") != account.password);
        // The defaults file stays owner-only.
        QCOMPARE(QFile::permissions(UserDefaults::filePath()) & 0x0077, QFileDevice::Permissions());
    }

    void passwordNeverLogged()
    {
        g_log.clear();
        // Keeps the previous handler so it can be restored and so captureMessage can forward to
        // it.
        g_previousHandler = qInstallMessageHandler(captureMessage);
        // Turns on debug output for every category, so debug lines are checked as well.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        OrbiskAccount::save("QV10086", "Secret#Pass42", true);
        {
            auto vc = openSettings();
            // Saving the loaded account runs the save path, with the password read back from the
            // store.
            vc->btnSaveAccount()->click();
        }
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::setFilterRules(QString());
        for (const QString &line : std::as_const(g_log))
            QVERIFY2(!line.contains(QLatin1String("Secret#Pass42")), qPrintable(line));
    }

    void connectionTestMarks_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("marks");
        // Short names for the two mark image files: x for failure and v for success.
        const QString x = QStringLiteral("cancel.png");
        const QString v = QStringLiteral("check_icon.png");
        // Code -1 or 0 fails all three marks, 1 passes only the first, and 2 passes all three.
        QTest::newRow("offline mode") << -1 << QStringList{x, x, x};
        QTest::newRow("no network") << 0 << QStringList{x, x, x};
        QTest::newRow("no reply") << 1 << QStringList{v, x, x};
        QTest::newRow("replied") << 2 << QStringList{v, v, v};
    }
    void connectionTestMarks()
    {
        QFETCH(int, code);
        QFETCH(QStringList, marks);
        // The fake reply is {success, code, message}; it succeeds only for code 2, and its message
        // names the code.
        frame->serverCheck = {code == 2, code, QStringLiteral("检测结果 %1").arg(code)};
        auto vc = openSettings();
        vc->btnConnTest()->click();
        QCOMPARE(frame->serverChecks, 1);
        // The message at once, the marks a second later.
        QCOMPARE(vc->txtNotice()->toPlainText(), QStringLiteral("检测结果 %1").arg(code));
        QVERIFY(!vc->loadingIcon()->isHidden());
        // Right after the click the marks are still empty while the loading icon turns.
        QVERIFY(vc->markName(0).isEmpty());
        // Waits up to 3 seconds for the last mark, which is set together with the others after the
        // delay.
        QTRY_COMPARE_WITH_TIMEOUT(vc->markName(2), marks.at(2), 3000);
        QCOMPARE((QStringList{vc->markName(0), vc->markName(1), vc->markName(2)}), marks);
        QVERIFY(!vc->imgConn()->image().isNull());
        QVERIFY(vc->loadingIcon()->isHidden());
    }

    void resetDatabaseAsksFirst()
    {
        auto vc = openSettings();
        vc->btnResetDatabase()->click();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("数据库将被重置"));
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), (QStringList{"取消", "确定重置"}));
        // Cancel stores nothing; only confirming the reset sets settings_reset_enabled to true.
        QVERIFY(AlertHook::answer(QStringLiteral("取消")));
        QVERIFY(!defaults().hasKey("settings_reset_enabled"));
        vc->btnResetDatabase()->click();
        QVERIFY(AlertHook::answer(QStringLiteral("确定重置")));
        QVERIFY(defaults().boolForKey("settings_reset_enabled"));
    }

    // A confirmed reset empties flight selection's list of downloaded flights at once, while that screen stays
    // on show beneath the popup and nothing makes it appear again.
    void resetEmptiesTheDownloadedFlights()
    {
        DataManager dm;
        for (const QString &number : {QStringLiteral("1234"), QStringLiteral("987")}) {
            // Downloaded for today by this test's clock.
            FlightEntity leg = storedLeg(number);
            // Stamping createDate with the date string for flight type 1 makes both legs count as
            // downloaded today.
            leg.createDate = dm.GetDateStringByFlightType(1);
            QVERIFY(PersistenceLayer::shared().save(leg));
        }
        vakoFlightSwitherSubVC flights;
        flights.setMainFrameDelegate(frame.get());
        flights.view()->resize(1024, 618);
        flights.view()->show();
        flights.viewWillAppear(false);
        // Both stored legs appear with the QV prefix, and each has a history button.
        QCOMPARE(flights.dataSource(), (QStringList{"QV987", "QV1234"}));
        QCOMPARE(flights.historyButtons().size(), 2);

        vakoAppDelegate app;
        auto vc = openSettings();
        vc->btnResetDatabase()->click();
        QVERIFY(AlertHook::answer(QStringLiteral("确定重置")));
        // Confirming is followed by a second alert that reports the reset is finished.
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("系统已完成重置"));
        QVERIFY(AlertHook::answer(QStringLiteral("知道了")));
        // The list is empty after quitting, without viewWillAppear being called again on the
        // flight screen.
        vc->quit();
        QCOMPARE(flights.dataSource(), QStringList());
        QCOMPARE(flights.historyButtons().size(), 0);
        // Closes the store so the next test, with its new home, does not keep this database open.
        PersistenceLayer::shared().close();
    }

    void updateOffer_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("network");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        QTest::newRow("offline on wifi") << true << 2 << true << QStringLiteral("请选择联线模式！") << false;
        QTest::newRow("mobile network") << false << 1 << true << QStringLiteral("请在WIFI状态下下载！") << false;
        QTest::newRow("no network") << false << 0 << true << QStringLiteral("请在WIFI状态下下载！") << false;
        QTest::newRow("wifi") << false << 2 << true << QString() << true;
        QTest::newRow("wifi, link not handled") << false << 2 << false << QString() << false;
    }
    void updateOffer()
    {
        QFETCH(bool, offline);
        QFETCH(int, network);
        QFETCH(bool, handled);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        // Offline mode is refused with the choose-online-mode message even while WiFi is up.
        AppGlobals::instance().setOfflineMode(offline);
        this->network.setStatus(network);
        // With no handled scheme the open fails; no alert appears, but IsNew and the badge stay as
        // they were.
        opener = FakeUrlOpener(handled ? QSet<QString>{QStringLiteral("itms-services")} : QSet<QString>{});
        // A badge of 1 makes it visible whether a successful open clears it.
        badge.setApplicationIconBadgeNumber(1);
        // IsNew "NO" makes the page offer the update, so the button can be clicked.
        defaults().setObject(QStringLiteral("NO"), "IsNew");
        auto vc = openSettings();
        vc->downLoadAppBt()->click();
        if (message.isEmpty()) {
            QVERIFY(!AlertHook::topAlert());
        } else {
            QVERIFY(AlertHook::topAlert());
            QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("应用更新"));
            QCOMPARE(AlertHook::topAlert()->message(), message);
        }
        if (!message.isEmpty()) {
            QVERIFY(opener.opened().isEmpty());
        } else {
            QCOMPARE(opener.opened().size(), 1);
            const QUrl link = opener.opened().first();
            QCOMPARE(link.scheme(), QStringLiteral("itms-services"));
            // The link uses the itms-services scheme, ends at the vako.plist path and carries an
            // https url parameter.
            QVERIFY(link.toString().endsWith(QLatin1String("/ipa/vako.plist")));
            QVERIFY(link.toString().contains(QLatin1String("url=https://")));
        }
        // Only a link that was actually opened sets IsNew to "YES" and clears the badge to 0.
        QCOMPARE(defaults().stringForKey("IsNew"), opened ? QStringLiteral("YES") : QStringLiteral("NO"));
        QCOMPARE(badge.applicationIconBadgeNumber(), opened ? 0 : 1);
    }

    void quitDismissesThroughMainFrame()
    {
        auto vc = openSettings();
        // Found by object name, because the page does not expose this button through an accessor.
        QAbstractButton *quit = vc->view()->findChild<QAbstractButton *>("btnQuit");
        QVERIFY(quit);
        quit->click();
        // Quitting goes through the frame, which records one dismissal, with argument 1.
        QCOMPARE(frame->dismissedPopups, QList<int>{1});
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
