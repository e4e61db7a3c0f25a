/*
 * Runs the main frame's server check against a simulator process over real HTTP, with one data row
 * per situation. The simulator starts once for the whole run. For each row, the test points the
 * main service at the simulator, resets it, sets how its HelloWorld call should fail, and sets
 * offline mode and the network status. A fresh vakoMainFrameVC then runs the check. The row
 * compares the returned ok flag, the code and the start of the message, how many requests reached
 * the simulator, and the icon the top bar shows.
 */
#include "tests/shell/frame/FrameFixture.h"

#include "tests/support/SimProcess.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/topBarView.h"
#include "shell/frame/vakoMainFrameVC.h"

#include <QJsonArray>
#include <QtTest>

// The main frame's server check against the bundled simulator over real HTTP.
class TestServerCheck : public QObject
{
    Q_OBJECT

    SimProcess sim;

private Q_SLOTS:
    void initTestCase()
    {
        // A simulator that cannot start fails initTestCase, and with it every row, with the
        // process's own error text.
        if (!sim.start())
            QFAIL(qPrintable(sim.errorString()));
    }

    void checkServer_data()
    {
        // Two rows expect zero requests: offline mode, and network status 0. In both, the check
        // must answer without calling the simulator at all.
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("icon");
        QTest::newRow("offline") << true << 2 << "none" << false << -1 << "您正在使用「离线模式」" << 0 << 11;
        QTest::newRow("no network") << false << 0 << "none" << false << 0 << "对不起，似乎连接不到服务器。" << 0 << 2;
        QTest::newRow("answers") << false << 2 << "none" << true << 2 << "系统检测成功,请同步数据\n" << 2 << 3;
        QTest::newRow("mobile answers") << false << 1 << "none" << true << 2 << "系统检测成功,请同步数据" << 2 << 4;
        QTest::newRow("fault") << false << 2 << "fault" << false << 1
                               << "系统检测失败,服务器好像没有响应，稍等再试一下看看。" << 1 << 3;
        QTest::newRow("http 500") << false << 2 << "http500" << false << 1 << "系统检测失败,服务器好像没有响应" << 1
                                  << 3;
        QTest::newRow("no rights") << false << 2 << "text:SNError" << false << 2 << "系统检测到您无权限下载数据。" << 1
                                   << 3;
        QTest::newRow("other answer") << false << 2 << "text:Bye" << false << 2 << "系统检测失败，请报告信息部处理。"
                                      << 1 << 3;
    }
    void checkServer()
    {
        QFETCH(bool, offline);
        QFETCH(int, network);
        QFETCH(QString, failure);
        FrameFixture fx;
        sim.useForMainService();
        // Resetting for each row makes requests() count only this row's calls.
        QVERIFY(sim.reset());
        QVERIFY(sim.setFailure(QStringLiteral("HelloWorld"), failure));
        AppGlobals::instance().setOfflineMode(offline);
        fx.network.setStatus(network);

        vakoMainFrameVC frame; // the real web-service client
        const ServerCheckResult r = frame.checkServer();
        QTEST(r.ok, "ok");
        QTEST(int(r.code), "code");
        QFETCH(QString, messageStart);
        // Only the start of the message is compared, and on a mismatch the whole message is
        // printed.
        QVERIFY2(r.message.startsWith(messageStart), qPrintable(r.message));
        QTEST(int(sim.requests().size()), "requests");
        QTEST(frame.frameView()->topBar()->signalIcon(), "icon");
    }
};

QTEST_MAIN(TestServerCheck)
#include "tst_servercheck.moc"
