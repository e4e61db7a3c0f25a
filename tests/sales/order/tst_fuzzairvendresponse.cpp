// Hostile order-service replies: the order-submission results (JSON) and the order service's SOAP reply
// mutated (bit flips, truncation, repetition, huge values, deep nesting, invalid UTF-8, NUL bytes) and
// read into the response list, applied to a real order queue. No crash, no hang; an unreadable reply
// gives a list without code or message and leaves the queue alone, and only a sheet the service accepted
// takes orders out of it.
#include "store/DictManager.h"
#include "sync/upload/AirvendResponseList.h"
#include "sync/upload/AirvendService.h"
#include "tests/support/FuzzSupport.h"

#include <QFile>
#include <QtTest>

namespace
{
// Seeds for the JSON path, each also a splice source for the mutator: a sheet accepted with mixed
// per-order codes, a whole sheet refused, numbers where text is usual, results lacking or nulling
// orderNo, results as an object, the orderResponseList key, and a reply that is not JSON at all.
const QByteArrayList kJson{
    R"({"resCode":"10000","resMsg":"处理成功","results":[{"code":"10000","msg":"成功","orderNo":"A"},)"
    R"({"code":"20001","msg":"拒绝","orderNo":"B"},{"code":"10000","msg":"成功","orderNo":"C"}]})",
    R"({"resCode":"0","resMsg":"整单拒绝","results":[{"code":"10000","msg":"成功","orderNo":"A"}]})",
    R"({"resCode":10000,"resMsg":"ok","results":[{"code":10000,"msg":"成功","orderNo":"B"}]})",
    R"({"resCode":"10000","resMsg":"ok","results":[{"code":"10000","msg":"成功"},{"orderNo":null}]})",
    R"({"resCode":"10000","resMsg":"ok","results":{}})",
    R"({"resCode":"10000","resMsg":"m","orderResponseList":[{"code":"10000","msg":"成功","orderNo":"A1",)"
    R"("transNo":"T1"},{"code":"20001","msg":"拒绝","orderNo":"B2"}]})",
    "提交失败:模拟拒绝",
};
// The XML seed goes only through parseAirvendResult and into the list, never through the queue, so
// it can break the list's rules but never the queue's.
const QByteArray kXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<receiveResponse xmlns=\"urn:x\"><return xmlns=\"\"><resCode>10000</resCode><resMsg>处理成功</resMsg>"
    "<results><code>10000</code><msg>成功</msg><orderNo>A1</orderNo><transNo>T1</transNo></results>"
    "<results><code>20001</code><msg>拒绝</msg><orderNo>B2</orderNo><transNo>T2</transNo></results>"
    "</return></receiveResponse></soap:Body></soap:Envelope>";
// Fragments the mutator may splice in: bare structure, escapes for NUL and a lone surrogate, a
// number beyond double range, negative zero, and the keys the reader looks for.
const QByteArrayList kJsonTokens{"{",  "}",         "[",       "]",           ",",           ":",
                                 "\"", "\\u0000",   "\\ud800", "null",        "true",        "1e999",
                                 "-0", "\"10000\"", "10000",   "\"orderNo\"", "\"results\"", "\"resCode\""};
// Besides tags: an undefined entity, a character reference to NUL, an internal DTD declaring an
// entity, CDATA markers, an empty soap namespace and a processing instruction.
const QByteArrayList kXmlTokens{"<",          ">",
                                "</results>", "<results>",
                                "&amp;",      "&#0;",
                                "&lol;",      "<![CDATA[",
                                "]]>",        "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">]>",
                                "&a;",        "xmlns:soap=\"\"",
                                "<?x?>"};

// Kept in sorted order, the order in which keysOf returns QVariantMap keys, so a full queue
// compares equal to this list.
const QStringList kQueued{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// The queue of orders A, B and C, written once by the store and afterwards put back byte for byte.
void fillQueue(DictManager &m)
{
    // The snapshot is static and shared by regressions and fuzz. While it is empty (on the first
    // call, or when the file could not be read) the queue is rebuilt through the store, after
    // removing any file left from an earlier run.
    static QByteArray bytes;
    if (bytes.isEmpty()) {
        QFile::remove(m.getDataFilePath());
        for (const QString &key : kQueued)
            m.saveData(QVariantMap{{QStringLiteral("orderNo"), key}}, key);
        QFile f(m.getDataFilePath());
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        return;
    }
    // Later calls write the snapshot straight into the file, bypassing the store, so every input
    // starts from the same bytes.
    QFile f(m.getDataFilePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QStringList keysOf(DictManager &m)
{
    // A queue file the store cannot read yields a key that is not in kQueued, so problemOf reports
    // it and any keys comparison fails.
    const std::optional<QVariantMap> dict = m.loadDict();
    return dict ? dict->keys() : QStringList{QStringLiteral("<unreadable>")};
}

// What must hold after one reply was applied.
QString problemOf(const AirvendResponseList &list, const QStringList &keysLeft)
{
    // Each entry of the response map must be filed under a non-empty key equal to its own orderNo.
    for (auto it = list.airvendResponseList.cbegin(); it != list.airvendResponseList.cend(); ++it) {
        if (it.key().isEmpty() || it.key() != it.value().orderNo)
            return QStringLiteral("an order filed under another number");
    }
    for (const QString &key : keysLeft) {
        if (!kQueued.contains(key))
            return QStringLiteral("the queue holds something it did not hold");
    }
    // Unless resCode is exactly the text 10000, all three orders must still be queued.
    if (list.resCode != QLatin1String("10000") && keysLeft != kQueued)
        return QStringLiteral("orders removed without the sheet being accepted");
    // An empty string means the reply broke no rule.
    return QString();
}
} // namespace

class tst_FuzzAirvendResponse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Inputs that once broke a rule, each a row of its own.
    void regressions_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("keysLeft");
        // 200000 refused entries for X, which is not queued, come before one accepted B, so only B
        // may leave and A and C remain.
        QByteArray many = R"({"resCode":"10000","resMsg":"ok","results":[)";
        for (int i = 0; i < 200000; ++i)
            many += R"({"code":"20001","msg":"拒绝","orderNo":"X"},)";
        many += R"({"code":"10000","msg":"成功","orderNo":"B"}]})";
        QTest::newRow("two hundred thousand results") << many << QStringList{"A", "C"};
        // A hundred thousand unclosed brackets cannot be read as a sheet, so the queue must stay
        // whole.
        QTest::newRow("nested beyond any reader")
            << QByteArray(R"({"resCode":"10000","results":)") + QByteArray(100000, '[') << kQueued;
        // The escaped NUL makes the order number differ from A, so nothing matches and all three
        // orders stay.
        QTest::newRow("NUL in the order number")
            << QByteArray(R"({"resCode":"10000","resMsg":"ok","results":[{"code":"10000","orderNo":"A\u0000"}]})")
            << kQueued;
    }

    void regressions()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, keysLeft);
        DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
        // Restores A, B and C before each row.
        fillQueue(m);
        // Parses the reply and applies it to the queue in one call, returning the list it built.
        const AirvendResponseList list = AirvendService().updateFileByResult(QString::fromUtf8(reply), m);
        QCOMPARE(keysOf(m), keysLeft);
        // keysOf is read again here, so the rules are checked against the queue as the store loads
        // it after the reply.
        QCOMPARE(problemOf(list, keysOf(m)), QString());
    }

    void fuzz()
    {
        // The seed and count come from FuzzSupport given these values and are logged, so a failing
        // run can be repeated with the same inputs.
        const quint32 seed = FuzzSupport::seed(20240501);
        const int count = FuzzSupport::iterations(1000);
        qInfo("fuzz airvendresponse: %d inputs, seed %u", count, seed);
        FuzzSupport::Mutator m(seed);
        DictManager queue(QString::fromLatin1(QueueFiles::ShoppingOrder));
        fillQueue(queue);
        int accepted = 0;
        for (int i = 0; i < count; ++i) {
            const bool xml = m.chance(3);
            // XML is mutated with itself as its only splice source; JSON starts from one seed
            // picked by below and may splice from any of them.
            const QByteArray input = xml ? m.mutate(kXml, {kXml}, kXmlTokens)
                                         : m.mutate(kJson.at(m.below(int(kJson.size()))), kJson, kJsonTokens);
            AirvendResponseList list;
            // Starts as the full queue, so on the XML path problemOf checks only the list; the
            // JSON path replaces it with what the queue really holds.
            QStringList keysLeft = kQueued;
            if (xml) {
                // The order service's own reply, read into the list as its caller does.
                if (const std::optional<QVariantMap> parsed =
                        AirvendService::parseAirvendResult(QString::fromUtf8(input)))
                    list.setAirvendResponseListAfterComplete(*parsed);
            } else {
                list = AirvendService().updateFileByResult(QString::fromUtf8(input), queue);
                keysLeft = keysOf(queue);
            }
            const QString problem = problemOf(list, keysLeft);
            if (!problem.isEmpty()) {
                // The failing input is saved by keepFailure, and its index and seed go into the
                // failure message.
                const QString kept = FuzzSupport::keepFailure(QStringLiteral("airvendresponse"), seed, i, input);
                QFAIL(qPrintable(
                    QStringLiteral("input %1 (seed %2): %3; kept in %4").arg(i).arg(seed).arg(problem, kept)));
            }
            // When a reply took orders out, the queue is restored so the next input again starts
            // from A, B and C.
            if (keysLeft != kQueued) {
                ++accepted;
                fillQueue(queue);
            }
        }
        // A count of zero would show that no mutation reached the path that removes orders.
        qInfo("fuzz airvendresponse: %d replies took orders out of the queue", accepted);
    }
};

QTEST_MAIN(tst_FuzzAirvendResponse)
#include "tst_fuzzairvendresponse.moc"
