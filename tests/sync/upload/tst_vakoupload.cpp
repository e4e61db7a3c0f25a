// vako-upload against the simulator: what it sends, what it prints and how it exits.
#include "platform/AppPaths.h"
#include "store/DictManager.h"
#include "sync/upload/UploadPayload.h"
#include "tests/support/HostilePlists.h"
#include "tests/support/SimProcess.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// One run of the tool: its exit code and its standard output, split into lines.
struct Result {
    // Stays -1 if the tool does not finish within the wait or ends by crashing, so a hang or a
    // crash fails every comparison against 0, 1 or 2.
    int exitCode = -1;
    // Empty pieces are dropped when splitting, so a trailing newline adds no empty line; standard
    // error is never read.
    QStringList lines;
};

// Starts the tool binary at the path the build supplies in VAKO_UPLOAD_TOOL, waits up to 60 s and
// returns what it printed.
Result runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(VAKO_UPLOAD_TOOL), args);
    Result r;
    // On a timeout the default Result comes back, with exit code -1 and no lines.
    if (!tool.waitForFinished(60000))
        return r;
    // exitCode() is only taken after a normal exit; a crash maps to -1, so it cannot pass as a
    // clean 0.
    r.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    // Output is decoded as UTF-8 because the tool's lines carry Chinese messages that are compared
    // exactly.
    r.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

// Two preferences and three shopping orders in a fresh home.
void fillHome(const QString &home)
{
    // The home is set before any DictManager is built here, and the tests set it again before
    // reading the queues back.
    AppPaths::setHome(home);
    // Two preferences keyed P1 and P2, each with its ID nested under INDIVIDUAL.
    DictManager preferences(QueueFiles::PassengerPreference);
    for (int i = 1; i <= 2; ++i)
        QVERIFY(preferences.saveData({{"INDIVIDUAL", QVariantMap{{"ID", QStringLiteral("P%1").arg(i)}}}},
                                     QStringLiteral("P%1").arg(i)));
    // Three shopping orders, each keyed by its own order number and all with status "10"; the
    // chain test accepts S1 and S3 and expects S2 to stay.
    DictManager orders(QueueFiles::ShoppingOrder);
    for (const QString &no : {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")})
        QVERIFY(orders.saveData({{"orderNo", no}, {"orderStatus", "10"}}, no));
}

} // namespace

class tst_VakoUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One simulator serves the whole class and is started once.
    void initTestCase() { QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString())); }
    // Resetting before each test means recordedUploads and requests show only that test's calls.
    void init() { QVERIFY(m_sim.reset()); }

    void submitsEveryQueueInTheChainsOrder()
    {
        // Each test gets its own home, which is removed when the QTemporaryDir goes out of scope.
        QTemporaryDir home;
        fillHome(home.path());
        // Only S1 and S3 are accepted, so the shopping sheet is partly accepted and its line
        // reports 2 accepted and 1 kept.
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:S1,S3")));
        // The home and the service URL reach the tool only through its arguments.
        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 8);
        QCOMPARE(r.lines.at(0), QStringLiteral("MembershipApplication.plist: sent 0, accepted 0, kept 0"));
        QCOMPARE(r.lines.at(1), QStringLiteral("PassengerPreference.plist: sent 2, accepted 2, kept 0: "
                                               "旅客偏好成功提交测试数据库！"));
        QCOMPARE(r.lines.at(5), QStringLiteral("ShoppingOrder.plist: sent 3, accepted 2, kept 1: "
                                               "Airvend仅部分提交成功：2笔订单已接受，1笔未被接受，已保留待再次提交。"));
        // Totals: 2 preferences plus 3 orders make 5 sent, 2 + 2 make 4 accepted, and 1 is kept.
        QCOMPARE(r.lines.at(7), QStringLiteral("done: sent 5, accepted 4, kept 1"));
        // What was sent is what was queued, and the refused order stays for the next try.
        AppPaths::setHome(home.path());
        // Only the refused order remains under its key.
        QCOMPARE(DictManager(QueueFiles::ShoppingOrder).loadDict()->keys(), QStringList{QStringLiteral("S2")});
        QVERIFY(!QFile::exists(DictManager(QueueFiles::PassengerPreference).getDataFilePath()));
        // Two uploads only: the preference and shopping kinds, since the empty kinds make no call.
        QCOMPARE(m_sim.recordedUploads().size(), 2);
    }

    // Two damaged queue files among seven: each is named on its kind's line and kept byte for byte, and
    // the five readable kinds are sent and accepted all the same.
    void damagedQueueFilesDoNotBlockTheOthers()
    {
        QTemporaryDir home;
        AppPaths::setHome(home.path());
        // One readable record each for kinds 0, 2, 3, 4 and 6; kinds 1 and 5 get damaged files
        // below.
        const QList<QPair<int, QVariantMap>> records{
            {0, {{"FN", "LI"}, {"ID", "110101"}}},
            {2, {{"PASSENGERSERVICEEVENTINFO", QVariantMap{{"NO", "E1"}}}}},
            {3, {{"fbDesc", QStringLiteral("座椅损坏")}}},
            {4, {{"orderNo", "U1"}, {"orderStatus", "10"}}},
            {6, {{"ProCode", "P7"}, {"Cabin", "Y"}}},
        };
        for (const auto &[kind, record] : records) {
            DictManager queue(UploadPayload::savedDataFiles().at(kind));
            // The upgrade order is keyed by its order number U1; the others by K plus the kind
            // index.
            QVERIFY(queue.saveData(record, kind == 4 ? QStringLiteral("U1") : QStringLiteral("K%1").arg(kind)));
        }
        DictManager preferences(QueueFiles::PassengerPreference);
        // Two properly saved preferences give the file real content to cut short.
        QVERIFY(preferences.saveData({{"INDIVIDUAL", QVariantMap{{"ID", "P1"}}}}, QStringLiteral("P1")));
        QVERIFY(preferences.saveData({{"INDIVIDUAL", QVariantMap{{"ID", "P2"}}}}, QStringLiteral("P2")));
        QFile prefFile(preferences.getDataFilePath());
        QVERIFY(prefFile.open(QIODevice::ReadWrite));
        // Keeps only the first 150 bytes, which breaks the file mid-structure; the bytes are kept
        // so the file can be compared afterwards.
        const QByteArray truncated = prefFile.readAll().left(150);
        // The file is emptied and rewritten, so it holds exactly the truncated bytes.
        QVERIFY(prefFile.resize(0) && prefFile.write(truncated) == truncated.size());
        prefFile.close();
        // The shopping queue becomes key=value text that is not a plist in any form.
        const QByteArray notAPlist = QByteArrayLiteral("orderNo=S1;orderStatus=10\n");
        QFile shopFile(DictManager(QueueFiles::ShoppingOrder).getDataFilePath());
        QVERIFY(shopFile.open(QIODevice::WriteOnly) && shopFile.write(notAPlist) == notAPlist.size());
        shopFile.close();

        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()});
        // Unreadable files leave the exit code at 0.
        QCOMPARE(r.exitCode, 0);
        // Each unreadable kind keeps its place in the chain's order on a line of its own, and the
        // totals gain a count of 2 unreadable files.
        QCOMPARE(r.lines,
                 (QStringList{
                     QStringLiteral("MembershipApplication.plist: sent 1, accepted 1, kept 0: 入会申请成功提交测试数据库！"),
                     QStringLiteral("PassengerPreference.plist: cannot read the file, nothing sent, file left as it is: "
                                    "离线记录文件PassengerPreference.plist无法读取，其中的记录未能提交，文件已原样保留。"),
                     QStringLiteral("ServiceEventRecords.plist: sent 1, accepted 1, kept 0: 服务事件成功提交测试数据库！"),
                     QStringLiteral("Feedback.plist: sent 1, accepted 1, kept 0: 问题反馈成功提交测试数据库！"),
                     QStringLiteral("UpgradeInvoice.plist: sent 1, accepted 1, kept 0: 空中升舱成功提交测试数据库！"),
                     QStringLiteral("ShoppingOrder.plist: cannot read the file, nothing sent, file left as it is: "
                                    "离线记录文件ShoppingOrder.plist无法读取，其中的记录未能提交，文件已原样保留。"),
                     QStringLiteral("SupplyRecycle.plist: sent 1, accepted 1, kept 0: 机供品回收单成功提交测试数据库！"),
                     QStringLiteral("done: sent 5, accepted 5, kept 0, unreadable files 2"),
                 }));

        // The damaged files are as they were; the readable queues went.
        AppPaths::setHome(home.path());
        // The same QFile objects are reopened, so these reads hit exactly the files that were
        // damaged.
        QVERIFY(prefFile.open(QIODevice::ReadOnly));
        QCOMPARE(prefFile.readAll(), truncated);
        QVERIFY(shopFile.open(QIODevice::ReadOnly));
        QCOMPARE(shopFile.readAll(), notAPlist);
        // Every kind that held a readable record has lost its queue file.
        for (const auto &[kind, record] : records)
            QVERIFY(!QFile::exists(DictManager(UploadPayload::savedDataFiles().at(kind)).getDataFilePath()));

        // The simulator received the five readable kinds, each with its record.
        const QList<QJsonObject> uploads = m_sim.recordedUploads();
        // No SubmitPPreInfo and only one SubmitFlightOrders in the list show that the two damaged
        // kinds made no call.
        QStringList operations;
        for (const QJsonObject &upload : uploads)
            operations << upload.value(QStringLiteral("operation")).toString();
        QCOMPARE(operations, (QStringList{"SubmitPassengerCardInfo", "SubmitPassengerServiceEventInfo", "SubmitFeedback",
                                          "SubmitFlightOrders", "SubmitMealList"}));
        // The payload text is the value of each call's last parameter.
        const auto sentText = [&uploads](int i) {
            const QJsonArray params = uploads.at(i).value(QStringLiteral("params")).toArray();
            return params.last().toObject().value(QStringLiteral("value")).toString();
        };
        // Indices follow the order of the uploads, not the kinds: 0 is membership, 2 is feedback
        // and 3 is the upgrade order. Membership records travel under RegGroup, while feedback
        // goes as a bare array.
        QCOMPARE(sentText(0), QStringLiteral(R"({"RegGroup":[{"FN":"LI","ID":"110101"}]})"));
        QCOMPARE(sentText(2), QStringLiteral(R"([{"fbDesc":"座椅损坏"}])"));
        // Only contains, because the order sheet carries other fields around masters.
        QVERIFY2(sentText(3).contains(QStringLiteral(R"("masters":[{"orderNo":"U1","orderStatus":"10"}])")),
                 qPrintable(sentText(3)));
    }

    // A file made to crash or exhaust the reader, or whose records collide, in place of one queue beside six
    // readable ones: the tool runs to its end, names the file and keeps it byte for byte, and the six are sent.
    void hostileQueueFileIsKeptAndTheOthersSent_data()
    {
        QTest::addColumn<QByteArray>("file");
        // One data row per named hostile file from the test support code.
        for (const auto &[name, bytes] : HostilePlists::queueFiles())
            QTest::newRow(name) << bytes;
    }
    void hostileQueueFileIsKeptAndTheOthersSent()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir home;
        AppPaths::setHome(home.path());
        // Keys by kind index; index 1 is the preference kind, whose file is replaced by hostile
        // bytes.
        const QStringList keys{"K0", "P1", "K2", "K3", "U1", "S1", "K6"};
        // The empty map at index 1 is never saved; it only keeps records.at(kind) lined up with
        // the kind.
        const QList<QVariantMap> records{{{"FN", "LI"}, {"ID", "110101"}},
                                         {},
                                         {{"PASSENGERSERVICEEVENTINFO", QVariantMap{{"NO", "E1"}}}},
                                         {{"fbDesc", QStringLiteral("座椅损坏")}},
                                         {{"orderNo", "U1"}, {"orderStatus", "10"}},
                                         {{"orderNo", "S1"}, {"orderStatus", "10"}},
                                         {{"ProCode", "P7"}, {"Cabin", "Y"}}};
        for (int kind = 0; kind < UploadKind::Count; ++kind) {
            DictManager queue(UploadPayload::savedDataFiles().at(kind));
            if (kind != 1)
                QVERIFY(queue.saveData(records.at(kind), keys.at(kind)));
        }
        // The hostile bytes go straight to the preference queue's path, bypassing DictManager.
        QFile hostile(DictManager(QueueFiles::PassengerPreference).getDataFilePath());
        QVERIFY(hostile.open(QIODevice::WriteOnly) && hostile.write(file) == file.size());
        hostile.close();

        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()});
        // Exit code 0 (a crash would give -1) shows the tool ran to its end whatever the reader
        // met.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 8);
        QCOMPARE(r.lines.at(1),
                 QStringLiteral("PassengerPreference.plist: cannot read the file, nothing sent, file left "
                                "as it is: 离线记录文件PassengerPreference.plist无法读取，其中的记录未能"
                                "提交，文件已原样保留。"));
        // Line index equals kind index because each kind prints exactly one line, in order; each
        // readable kind sends, and gets accepted, its single record.
        for (int kind = 0; kind < UploadKind::Count; ++kind) {
            if (kind != 1)
                QVERIFY2(r.lines.at(kind).startsWith(UploadPayload::savedDataFiles().at(kind) +
                                                     QStringLiteral(": sent 1, accepted 1, kept 0: ")),
                         qPrintable(r.lines.at(kind)));
        }
        // Six sent and accepted, with the hostile file counted as the one unreadable file.
        QCOMPARE(r.lines.at(7), QStringLiteral("done: sent 6, accepted 6, kept 0, unreadable files 1"));
        QCOMPARE(m_sim.recordedUploads().size(), 6);
        QVERIFY(hostile.open(QIODevice::ReadOnly));
        // The hostile file is left byte for byte.
        QCOMPARE(hostile.readAll(), file);
    }

    // Two orders in a binary file that another writer left, one holding in its comment a character that XML
    // cannot (a control character, U+FFFE, U+FFFF, a lone surrogate half): the request is well-formed all the
    // same, the order the service accepts leaves the queue and is counted accepted, the other stays as it was,
    // and the next upload sends only that one, never the accepted order again, its text arriving exactly.
    void acceptedOrderLeavesWhateverTheOtherHolds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("sentComment");
        // The two order kinds; title is the name that each kind's messages begin with.
        const int shopping = UploadKind::ShoppingOrder, upgrade = UploadKind::UpgradeInvoice;
        const QString airvend = QStringLiteral("Airvend"), seats = QStringLiteral("空中升舱");
        // sentComment is the escaped form expected inside the JSON text; raw strings keep its
        // backslashes literal.
        QTest::newRow("shopping, bell") << shopping << airvend << QStringLiteral("靠窗\a")
                                        << QStringLiteral(R"(靠窗\u0007)");
        QTest::newRow("seat upgrade, bell")
            << upgrade << seats << QStringLiteral("靠窗\a") << QStringLiteral(R"(靠窗\u0007)");
        QTest::newRow("shopping, U+FFFE")
            << shopping << airvend << QStringLiteral("x\uFFFEy") << QStringLiteral(R"(x\ufffey)");
        QTest::newRow("seat upgrade, U+FFFF")
            << upgrade << seats << QStringLiteral("x\uFFFFy") << QStringLiteral(R"(x\uffffy)");
        QTest::newRow("shopping, lone high half")
            << shopping << airvend << (QStringLiteral("x") + QChar(0xD842) + QStringLiteral("y"))
            << QStringLiteral(R"(x\ud842y)");
        // A valid surrogate pair sits on each side of U+FFFE: the pairs must arrive as they are,
        // and only the noncharacter is escaped.
        QTest::newRow("shopping, U+FFFE beside a pair")
            << shopping << airvend << (QStringLiteral("\U00020BB7") + QChar(0xFFFE) + QStringLiteral("\U00020BB7"))
            << (QStringLiteral("\U00020BB7") + QStringLiteral(R"(\ufffe)") + QStringLiteral("\U00020BB7"));
    }
    void acceptedOrderLeavesWhateverTheOtherHolds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, comment);
        QFETCH(QString, sentComment);
        QTemporaryDir home;
        AppPaths::setHome(home.path());
        // Each builder call adds an object and returns an int that later calls use to refer to it;
        // bytes() writes a file whose top object is the one given.
        BinaryPlist b;
        // The key and status strings are made once and shared by both orders.
        const int orderNo = b.ascii("orderNo"), status = b.ascii("orderStatus"), normal = b.ascii("10");
        const int o1 = b.ascii("O1"), o2 = b.ascii("O2");
        // The odd comment is stored as UTF-16 so the row's characters go into the file as they
        // are; the other order's comment is plain ASCII.
        const int odd = b.dict({{orderNo, o1}, {status, normal}, {b.ascii("comment"), b.utf16(comment)}});
        const int plain = b.dict({{orderNo, o2}, {status, normal}, {b.ascii("comment"), b.ascii("aisle")}});
        // The top dictionary keys each order by its own order-number object.
        const QByteArray file = b.bytes(b.dict({{o1, odd}, {o2, plain}}));
        // Used only for its path and file name; the queue file itself is written raw.
        DictManager orders(UploadPayload::savedDataFiles().at(kind));
        QFile queue(orders.getDataFilePath());
        QVERIFY(queue.open(QIODevice::WriteOnly) && queue.write(file) == file.size());
        queue.close();

        // Only O2 is accepted, so O1, holding the odd comment, has to stay.
        QVERIFY(m_sim.setUploadPolicy(QStringLiteral("accept:O2")));
        const QStringList args{QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()};
        Result r = runTool(args);
        QCOMPARE(r.exitCode, 0);
        // value() rather than at(): if the output is short this gives an empty string and a failed
        // comparison, not an out-of-range assertion.
        QCOMPARE(r.lines.value(kind),
                 orders.dataFile() + QStringLiteral(": sent 2, accepted 1, kept 1: ") + title +
                     QStringLiteral("仅部分提交成功：1笔订单已接受，1笔未被接受，已保留待再次提交。"));
        // The totals cover only this order kind, as no other queue exists.
        QCOMPARE(r.lines.value(7), QStringLiteral("done: sent 2, accepted 1, kept 1"));
        AppPaths::setHome(home.path());
        // The kept order must load back with its comment exactly as written, not escaped.
        const QVariantMap kept{{"orderNo", "O1"}, {"orderStatus", "10"}, {"comment", comment}};
        QCOMPARE(orders.loadDict(), std::optional<QVariantMap>(QVariantMap{{"O1", kept}}));

        // After the reset, the second run's O1 is accepted and recordedUploads shows only this
        // run.
        QVERIFY(m_sim.reset());
        r = runTool(args);
        QCOMPARE(r.lines.value(kind), orders.dataFile() + QStringLiteral(": sent 1, accepted 1, kept 0: ") + title +
                                          QStringLiteral("成功提交测试数据库！"));
        const QList<QJsonObject> uploads = m_sim.recordedUploads();
        QCOMPARE(uploads.size(), 1);
        const QJsonArray params = uploads.first().value(QStringLiteral("params")).toArray();
        const QString sent = params.last().toObject().value(QStringLiteral("value")).toString();
        // Expected fragment: the keys sorted, with the comment escaped as sentComment.
        const QString masters = QStringLiteral(R"("masters":[{"comment":")") + sentComment +
                                QStringLiteral(R"(","orderNo":"O1","orderStatus":"10"}])");
        QVERIFY2(sent.contains(masters), qPrintable(sent));
        // What the service reads back is the text as it was queued.
        const QJsonArray sentOrders =
            QJsonDocument::fromJson(sent.toUtf8()).object().value(QStringLiteral("masters")).toArray();
        QCOMPARE(sentOrders.size(), 1);
        QCOMPARE(sentOrders.first().toObject().value(QStringLiteral("comment")).toString(), comment);
        // With O1 accepted as well, the queue file is removed.
        QVERIFY(!QFile::exists(orders.getDataFilePath()));
    }

    // A recycling sheet in a binary file that another writer left, its number holding a character that XML cannot
    // (the form takes digits only): nothing of that queue is sent, the tool says so on its line, the file stays
    // byte for byte, and the other queues go all the same.
    void sheetNumberNoRequestCanCarryIsKept_data()
    {
        QTest::addColumn<QString>("sheetNumber");
        // Each number holds one character that XML cannot carry, at the start, in the middle or at
        // the end.
        QTest::newRow("U+FFFE") << QStringLiteral("202405011012\uFFFE34");
        QTest::newRow("bell") << QStringLiteral("2024050110\a1234");
        QTest::newRow("U+FFFF at the end") << QStringLiteral("20240501101234\uFFFF");
        QTest::newRow("lone high half") << (QStringLiteral("2024050110") + QChar(0xD842) + QStringLiteral("1234"));
        QTest::newRow("lone low half first") << (QChar(0xDFB7) + QStringLiteral("20240501101234"));
    }
    void sheetNumberNoRequestCanCarryIsKept()
    {
        QFETCH(QString, sheetNumber);
        QTemporaryDir home;
        AppPaths::setHome(home.path());
        // A feedback record beside it shows that the other kinds still go.
        DictManager feedback(QueueFiles::Feedback);
        QVERIFY(feedback.saveData({{"fbDesc", QStringLiteral("座椅损坏")}}, QStringLiteral("F1")));
        BinaryPlist b;
        const int key = b.ascii("K6");
        // ProCode is written as UTF-16 so the bad character survives into the file.
        const int sheet = b.dict({{b.ascii("ProCode"), b.utf16(sheetNumber)}, {b.ascii("Cabin"), b.ascii("Y")}});
        const QByteArray file = b.bytes(b.dict({{key, sheet}}));
        DictManager recycle(QueueFiles::SupplyRecycle);
        QFile queue(recycle.getDataFilePath());
        QVERIFY(queue.open(QIODevice::WriteOnly) && queue.write(file) == file.size());
        queue.close();
        // This process reads the number back exactly, so the file itself is readable; the tool's
        // refusal comes from the number, not from reading.
        QCOMPARE(recycle.loadDict()->value(QStringLiteral("K6")).toMap().value(QStringLiteral("ProCode")).toString(),
                 sheetNumber);

        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"), m_sim.baseUrl()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 8);
        QCOMPARE(r.lines.at(3),
                 QStringLiteral("Feedback.plist: sent 1, accepted 1, kept 0: 问题反馈成功提交测试数据库！"));
        QCOMPARE(r.lines.at(6),
                 QStringLiteral("SupplyRecycle.plist: the sheet number cannot be sent, nothing sent, file "
                                "left as it is: 机供品回收单的配备单号含有无法提交的字符，记录未能提交，"
                                "文件已原样保留。"));
        // This case is counted as an unsendable file, not an unreadable one.
        QCOMPARE(r.lines.at(7), QStringLiteral("done: sent 1, accepted 1, kept 0, unsendable files 1"));

        // requests() holds every call, including the HelloWorld the tool makes first; no
        // SubmitMealList appears.
        QStringList operations;
        for (const QJsonValue &request : m_sim.requests())
            operations << request.toObject().value(QStringLiteral("operation")).toString();
        QCOMPARE(operations, (QStringList{"HelloWorld", "SubmitFeedback"}));
        QVERIFY(queue.open(QIODevice::ReadOnly));
        // The refused recycling file is left byte for byte.
        QCOMPARE(queue.readAll(), file);
        AppPaths::setHome(home.path());
        QVERIFY(!QFile::exists(feedback.getDataFilePath()));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // /tmp exists, so the 2 comes from the missing service alone.
        QTest::newRow("no service") << QStringList{QStringLiteral("--home"), QStringLiteral("/tmp")} << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--nope")} << 2;
        // A home that does not exist gives 1, unlike the 2 for bad arguments.
        QTest::newRow("no such home") << QStringList{QStringLiteral("--home"), QStringLiteral("/nonexistent/vako"),
                                                     QStringLiteral("--service"), QStringLiteral("http://127.0.0.1:9")}
                                      << 1;
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        // A crash or a timeout gives -1 and fails every row.
        QCOMPARE(runTool(args).exitCode, exitCode);
    }

    void unreachableServiceSendsNothing()
    {
        QTemporaryDir home;
        fillHome(home.path());
        // A port nobody listens on: the server check fails before any queue is touched.
        const Result r = runTool({QStringLiteral("--home"), home.path(), QStringLiteral("--service"),
                                  QStringLiteral("http://127.0.0.1:9")});
        // Same code as a missing home, and nothing is printed.
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());
        AppPaths::setHome(home.path());
        // All three orders are still queued.
        QCOMPARE(DictManager(QueueFiles::ShoppingOrder).loadDict()->size(), 3);
    }

private:
    // No home member here: each test makes and fills its own.
    SimProcess m_sim;
};

QTEST_GUILESS_MAIN(tst_VakoUpload)
#include "tst_vakoupload.moc"
