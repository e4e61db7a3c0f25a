// The upload chain against the simulator: what is sent for each kind, what the replies remove from
// the queues and what the crew is told.
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/DictManager.h"
#include "tests/support/SimProcess.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadQueue.h"
#include "sync/upload/UploadSubmitter.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QString fileOf(int kind)
{
    return UploadPayload::savedDataFiles().at(kind);
}

bool queueExists(int kind)
{
    DictManager m(fileOf(kind));
    return QFile::exists(m.getDataFilePath());
}

QStringList keysOf(int kind)
{
    DictManager m(fileOf(kind));
    return m.loadDict().value_or(QVariantMap{}).keys();
}

// The fixture's record i of a kind and the key it is queued under; orders keyed by their order numbers.
QVariantMap fixtureRecord(int kind, int i, QString *key = nullptr)
{
    QVariantMap record{{"seq", i}, {"name", QStringLiteral("旅客%1").arg(i)}, {"ok", true},
                       {"nested", QVariantMap{{"list", QVariantList{1, "二"}}}}};
    QString k = QStringLiteral("2024050110000%1").arg(i);
    if (UploadKind::isOrderKind(kind)) {
        k = QStringLiteral("%1O%2").arg(kind).arg(i);
        record.insert("orderNo", k);
    }
    if (kind == UploadKind::SupplyRecycle)
        record.insert("ProCode", QStringLiteral("P%1").arg(i));
    if (key)
        *key = k;
    return record;
}

void queueRecord(int kind, int i)
{
    DictManager m(fileOf(kind));
    QString key;
    const QVariantMap record = fixtureRecord(kind, i, &key);
    QVERIFY(m.saveData(record, key));
}

// Two records of each kind.
void fillQueues()
{
    for (int kind = 0; kind < UploadKind::Count; ++kind) {
        DictManager m(fileOf(kind));
        QFile::remove(m.getDataFilePath());
        for (int i = 1; i <= 2; ++i)
            queueRecord(kind, i);
    }
}

struct Run {
    QStringList succeeded;
    QStringList failed;
    QList<QPair<int, UploadSubmitter::Outcome>> outcomes;
    int dismissals = 0;
};
} // namespace

class tst_UploadSubmitter : public QObject
{
    Q_OBJECT

    Run runChain(UploadSubmitter &submitter)
    {
        Run run;
        connect(&submitter, &UploadSubmitter::succeeded, this, [&run](const QString &m) { run.succeeded << m; });
        connect(&submitter, &UploadSubmitter::failed, this, [&run](const QString &m, double) { run.failed << m; });
        connect(&submitter, &UploadSubmitter::dismissRequested, this, [&run] { ++run.dismissals; });
        connect(&submitter, &UploadSubmitter::kindFinished, this,
                [&run](int kind, UploadSubmitter::Outcome o, const QString &) { run.outcomes.append({kind, o}); });
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        [&] { QVERIFY(submitter.start()); }();
        [&] { QVERIFY(finished.wait(60000)); }();
        submitter.disconnect(this);
        return run;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        m_sim.useForMainService();
    }

    void init()
    {
        QVERIFY(m_sim.reset());
        fillQueues();
    }

    // Everything accepted: every queue file goes, each kind reports its success line (a plain-HTTP
    // service is the test database), and the simulator received exactly the queued records.
    void acceptAll()
    {
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);

        QCOMPARE(run.succeeded.size(), 7);
        QCOMPARE(run.succeeded.first(), QStringLiteral("入会申请成功提交测试数据库！"));
        QCOMPARE(run.succeeded.last(), QStringLiteral("机供品回收单成功提交测试数据库！"));
        QVERIFY(run.failed.isEmpty());
        for (int kind = 0; kind < UploadKind::Count; ++kind)
            QVERIFY2(!queueExists(kind), qPrintable(fileOf(kind)));
        QVERIFY(UploadQueue::isAllEmpty(UploadQueue::loadQueue()));
        QVERIFY(submitter.logText().startsWith(QStringLiteral("机供品回收单成功提交测试数据库！ [")));
        QVERIFY(submitter.logText().contains(QStringLiteral("10000:处理成功\n 订单号:5O1 [成功]\n")));

        // Field by field: each upload carries the queued records of its kind.
        const QList<QJsonObject> uploads = m_sim.recordedUploads();
        QCOMPARE(uploads.size(), 7);
        const QStringList operations{"SubmitPassengerCardInfo", "SubmitPPreInfo", "SubmitPassengerServiceEventInfo",
                                     "SubmitFeedback", "SubmitFlightOrders", "SubmitFlightOrders", "SubmitMealList"};
        for (int kind = 0; kind < UploadKind::Count; ++kind) {
            const QJsonObject upload = uploads.at(kind);
            QCOMPARE(upload.value("operation").toString(), operations.at(kind));
            const QJsonArray params = upload.value("params").toArray();
            const QString text = params.at(params.size() - 1).toObject().value("value").toString();
            const QVariant sent = QJsonDocument::fromJson(text.toUtf8()).toVariant();
            QVariantList records;
            switch (kind) {
            case 0:
                records = sent.toMap().value("RegGroup").toList();
                break;
            case 1:
                records = sent.toMap().value("PASSENGERPREFERENCEINFO").toList();
                break;
            case 4:
            case 5: {
                // The whole sheet, not only its orders: each kind goes on its own order template.
                QVariantMap sheet = sent.toMap();
                records = sheet.take("masters").toList();
                QCOMPARE(QJsonDocument::fromVariant(sheet).toJson(QJsonDocument::Compact),
                         kind == 4 ? QByteArray(R"({"channel":"VAKO","sheetType":"UPGRADE","version":"1.0"})")
                                   : QByteArray(R"({"channel":"VAKO","sheetType":"SHOPPING","version":"1.0"})"));
                break;
            }
            case 6: {
                QVariantMap document = sent.toMap();
                QVariantMap if02 = document.value("IF02").toMap();
                QVariantMap root = if02.value("root").toMap();
                records = root.take("List").toList();
                if02.insert("root", root);
                document.insert("IF02", if02);
                QCOMPARE(QJsonDocument::fromVariant(document).toJson(QJsonDocument::Compact),
                         QByteArray(R"({"IF02":{"root":{"Head":{"Source":"VAKO","Version":"1.0"}}}})"));
                QCOMPARE(params.at(0).toObject().value("value").toString(), QStringLiteral("P1"));
                break;
            }
            default:
                records = sent.toList();
            }
            QCOMPARE(records.size(), 2);
            for (int i = 0; i < 2; ++i) {
                const QVariantMap a = records.at(i).toMap();
                const QVariantMap b = fixtureRecord(kind, i + 1);
                QCOMPARE(a.keys(), b.keys());
                for (const QString &key : b.keys())
                    QCOMPARE(QJsonDocument::fromVariant(a.value(key)).toJson(),
                             QJsonDocument::fromVariant(b.value(key)).toJson());
                QVERIFY(!a.contains("_PKEY"));
            }
        }
    }

    // Refusals keep every file and show the reason; order kinds whose sheet answered but accepted no
    // order say so instead of reporting success.
    void rejectAll_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("orderReason");
        QTest::newRow("every order refused") << "reject" << QStringLiteral("没有订单被接受。\n处理成功\n 订单号:");
        QTest::newRow("whole sheet refused") << "reject-sheet" << QStringLiteral("没有订单被接受。\n整单拒绝");
    }

    void rejectAll()
    {
        QFETCH(QString, policy);
        QFETCH(QString, orderReason);
        QVERIFY(m_sim.setUploadPolicy(policy));
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);

        QVERIFY(run.succeeded.isEmpty());
        QCOMPARE(run.failed.size(), 7);
        QCOMPARE(run.failed.at(0), QStringLiteral("提交未成功，原因如下:\n提交失败:模拟拒绝"));
        QVERIFY2(run.failed.at(4).startsWith(QStringLiteral("提交未成功，原因如下:\n") + orderReason),
                 qPrintable(run.failed.at(4)));
        QCOMPARE(run.failed.at(6), QStringLiteral("提交未成功，原因如下:\n模拟拒绝"));
        for (int kind = 0; kind < UploadKind::Count; ++kind)
            QCOMPARE(keysOf(kind).size(), 2);
    }

    // The recycling service's code counts by its integer value: a number's whole part, a text's leading
    // integer. Only a code of 1 or more removes the queued sheets.
    void recyclingVerdict_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0.6 is 0") << R"({"v_Code":0.6,"v_Msg":"未通过"})" << false;
        QTest::newRow("0.99 is 0") << R"({"v_Code":0.99,"v_Msg":"未通过"})" << false;
        QTest::newRow("1.5 is 1") << R"({"v_Code":1.5,"v_Msg":"成功"})" << true;
        QTest::newRow("text 1.5 is 1") << R"({"v_Code":"1.5","v_Msg":"成功"})" << true;
        QTest::newRow("text 1abc is 1") << R"({"v_Code":"1abc","v_Msg":"成功"})" << true;
        QTest::newRow("text 0.9 is 0") << R"({"v_Code":"0.9","v_Msg":"未通过"})" << false;
        QTest::newRow("text -1") << R"({"v_Code":"-1","v_Msg":"未通过"})" << false;
        QTest::newRow("text abc") << R"({"v_Code":"abc","v_Msg":"未通过"})" << false;
        QTest::newRow("text 01 is 1") << R"({"v_Code":"01","v_Msg":"成功"})" << true;
        // "+" joins the simulator's failure modes, so the reply spells it as an escape.
        QTest::newRow("text +0001 is 1") << R"({"v_Code":"\u002B0001","v_Msg":"成功"})" << true;
        QTest::newRow("text 000 is 0") << R"({"v_Code":"000","v_Msg":"未通过"})" << false;
    }
    void recyclingVerdict()
    {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        for (int kind = 0; kind < UploadKind::SupplyRecycle; ++kind)
            QFile::remove(DictManager(fileOf(kind)).getDataFilePath());
        QVERIFY(m_sim.setFailure(QStringLiteral("SubmitMealList"), QStringLiteral("text:") + reply));
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);
        QVERIFY(!m_sim.lastRequest(QStringLiteral("SubmitMealList")).isEmpty());
        QCOMPARE(queueExists(UploadKind::SupplyRecycle), !accepted);
        if (accepted) {
            QCOMPARE(run.succeeded, QStringList{QStringLiteral("机供品回收单成功提交测试数据库！")});
            QVERIFY(run.failed.isEmpty());
        } else {
            QCOMPARE(keysOf(UploadKind::SupplyRecycle).size(), 2);
            QCOMPARE(run.failed, QStringList{QStringLiteral("提交未成功，原因如下:\n未通过")});
            QVERIFY(run.succeeded.isEmpty());
        }
    }

    // Some orders accepted: exactly those leave their queues, the rest stay with the file, and the
    // crew is told the upload went through only in part.
    void ordersPartlyAccepted()
    {
        queueRecord(UploadKind::ShoppingOrder, 3);
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:4O2,5O1,5O3")));
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);

        QCOMPARE(keysOf(UploadKind::UpgradeInvoice), QStringList{"4O1"});
        QCOMPARE(keysOf(UploadKind::ShoppingOrder), QStringList{"5O2"});
        QCOMPARE(run.succeeded.size(), 5);
        QCOMPARE(run.failed,
                 (QStringList{QStringLiteral("空中升舱仅部分提交成功：1笔订单已接受，1笔未被接受，已保留待再次提交。"),
                              QStringLiteral("Airvend仅部分提交成功：2笔订单已接受，1笔未被接受，已保留待再次提交。")}));
        QVERIFY(submitter.logText().contains(QStringLiteral("10000:处理成功\n 订单号:4O1 [拒绝]\n\n 订单号:4O2 [成功]\n")));
        QVERIFY(!queueExists(UploadKind::MembershipApplication));
    }

    // No reply at all: the unknown-failure line, nothing deleted, and the overlay does not stay up.
    void noReply()
    {
        QVERIFY(m_sim.setFailure(QStringLiteral("*"), QStringLiteral("http500")));
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);
        QVERIFY(run.succeeded.isEmpty() && run.failed.isEmpty());
        QCOMPARE(run.dismissals, 1);
        QVERIFY(submitter.logText().startsWith(QStringLiteral("提交失败，未知错误. [")));
        QCOMPARE(submitter.logText().count(QStringLiteral("提交失败，未知错误.")), 7);
        for (int kind = 0; kind < UploadKind::Count; ++kind)
            QVERIFY(queueExists(kind));
    }

    // Empty queues: no call, no log line, every kind visited, the overlay dismissed at the end.
    void emptyQueues()
    {
        for (int kind = 0; kind < UploadKind::Count; ++kind) {
            DictManager m(fileOf(kind));
            QFile::remove(m.getDataFilePath());
        }
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        const Run run = runChain(submitter);
        QCOMPARE(run.outcomes.size(), 7);
        for (const auto &o : run.outcomes)
            QCOMPARE(o.second, UploadSubmitter::Outcome::Skipped);
        QCOMPARE(run.dismissals, 1);
        QVERIFY(submitter.logText().isEmpty());
        QVERIFY(m_sim.requests().isEmpty());
    }

    // The real pacing: 0.1 s to the first kind, then 0.5 s before each call and 0.5 s after it.
    void pacing()
    {
        for (int kind = 0; kind < UploadKind::Count; ++kind) {
            DictManager m(fileOf(kind));
            QFile::remove(m.getDataFilePath());
        }
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        QStringList statuses;
        connect(&submitter, &UploadSubmitter::busy, this,
                [&statuses](const QString &s, bool masked) { statuses << (masked ? "M:" : "") + s; });
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        QVERIFY(submitter.start());
        QVERIFY(!submitter.start());
        QVERIFY(finished.wait(10000));
        // 0.1 + 7 x 0.5 + 6 x 0.5 = 6.6 s at full pace.
        QCOMPARE(submitter.pauses(), (QList<int>{100, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500}));
        QCOMPARE(statuses.size(), 8);
        QCOMPARE(statuses.at(0), QStringLiteral("资料上传中"));
        QCOMPARE(statuses.at(1), QStringLiteral("M:[入会申请] 上传中..."));
        QCOMPARE(statuses.at(7), QStringLiteral("M:[机供品回收单] 上传中..."));
    }

    // The web-service calls run on a worker: the chain's thread keeps turning while a slow reply is
    // awaited, the kinds still finish in order, and each accepted queue is gone before the next is sent.
    void callsLeaveTheThreadFree()
    {
        QVERIFY(m_sim.setFailure(QStringLiteral("SubmitPPreInfo"), QStringLiteral("delay:1")));
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        // Turns of the event loop from showing the preference kind to its verdict: a thread blocked in
        // the call would take one or two, whatever the delay.
        int turns = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&turns] { ++turns; });
        connect(&submitter, &UploadSubmitter::busy, this, [&turn](const QString &status, bool) {
            if (status == QStringLiteral("[旅客偏好] 上传中..."))
                turn.start();
        });
        QList<int> order;
        QList<bool> queueGone;
        connect(&submitter, &UploadSubmitter::kindFinished, this, [&](int kind, UploadSubmitter::Outcome, const QString &) {
            if (kind == 1)
                turn.stop();
            order << kind;
            const bool queued = QFile::exists(DictManager(fileOf(kind)).getDataFilePath());
            queueGone << !queued;
        });
        const Run run = runChain(submitter);
        Q_UNUSED(run);
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(queueGone, QList<bool>(7, true));
        QVERIFY2(turns >= 10, qPrintable(QString::number(turns)));
    }

private:
    QTemporaryDir m_home;
    SimProcess m_sim;
};

QTEST_GUILESS_MAIN(tst_UploadSubmitter)
#include "tst_uploadsubmitter.moc"
