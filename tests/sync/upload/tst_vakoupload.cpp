// vako-upload against the simulator: what it sends, what it prints and how it exits.
#include "platform/AppPaths.h"
#include "store/DictManager.h"
#include "sync/upload/UploadPayload.h"
#include "tests/support/SimProcess.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

struct Result {
    int exitCode = -1;
    QStringList lines;
};

Result runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(VAKO_UPLOAD_TOOL), args);
    Result r;
    if (!tool.waitForFinished(60000))
        return r;
    r.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    r.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

// Two preferences and three shopping orders in a fresh home.
void fillHome(const QString &home)
{
    AppPaths::setHome(home);
    DictManager preferences(QueueFiles::PassengerPreference);
    for (int i = 1; i <= 2; ++i)
        QVERIFY(preferences.saveData({{"INDIVIDUAL", QVariantMap{{"ID", QStringLiteral("P%1").arg(i)}}}},
                                     QStringLiteral("P%1").arg(i)));
    DictManager orders(QueueFiles::ShoppingOrder);
    for (const QString &no : {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")})
        QVERIFY(orders.saveData({{"orderNo", no}, {"orderStatus", "10"}}, no));
}

} // namespace

class tst_VakoUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString())); }
    void init() { QVERIFY(m_sim.reset()); }

    void submitsEveryQueueInTheChainsOrder()
    {
        QTemporaryDir home;
        fillHome(home.path());
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:S1,S3")));
        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 8);
        QCOMPARE(r.lines.at(0), QStringLiteral("MembershipApplication.plist: sent 0, accepted 0, kept 0"));
        QCOMPARE(r.lines.at(1), QStringLiteral("PassengerPreference.plist: sent 2, accepted 2, kept 0: "
                                               "旅客偏好成功提交测试数据库！"));
        QCOMPARE(r.lines.at(5), QStringLiteral("ShoppingOrder.plist: sent 3, accepted 2, kept 1: "
                                               "Airvend仅部分提交成功：2笔订单已接受，1笔未被接受，已保留待再次提交。"));
        QCOMPARE(r.lines.at(7), QStringLiteral("done: sent 5, accepted 4, kept 1"));
        // What was sent is what was queued, and the refused order stays for the next try.
        AppPaths::setHome(home.path());
        QCOMPARE(DictManager(QueueFiles::ShoppingOrder).loadDict()->keys(), QStringList{QStringLiteral("S2")});
        QVERIFY(!QFile::exists(DictManager(QueueFiles::PassengerPreference).getDataFilePath()));
        QCOMPARE(m_sim.recordedUploads().size(), 2);
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no service") << QStringList{QStringLiteral("--home"), QStringLiteral("/tmp")} << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--nope")} << 2;
        QTest::newRow("no such home") << QStringList{QStringLiteral("--home"), QStringLiteral("/nonexistent/vako"),
                                                     QStringLiteral("--service"), QStringLiteral("http://127.0.0.1:9")}
                                      << 1;
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QCOMPARE(runTool(args).exitCode, exitCode);
    }

    void unreachableServiceSendsNothing()
    {
        QTemporaryDir home;
        fillHome(home.path());
        // A port nobody listens on: the server check fails before any queue is touched.
        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"),
                                  QStringLiteral("http://127.0.0.1:9")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());
        AppPaths::setHome(home.path());
        QCOMPARE(DictManager(QueueFiles::ShoppingOrder).loadDict()->size(), 3);
    }

private:
    SimProcess m_sim;
};

QTEST_GUILESS_MAIN(tst_VakoUpload)
#include "tst_vakoupload.moc"
