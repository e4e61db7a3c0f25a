// The supplies system's replies read by the supplies screen's state query (IF03) and by the sheet post
// (IF02), fed real replies of vako-sim mutated at random: flipped bytes, cuts, repeated slices, huge and deeply
// nested values, broken UTF-8 and NUL bytes. Every input must give a clean "unreadable" answer or a sane
// value, without crashing or hanging. Seeded and bounded by count: VAKO_FUZZ_SEED and VAKO_FUZZ_ITERATIONS
// change the run.
#include "sync/soap/JGPService.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace
{
constexpr qsizetype kMaxInput = 4 * 1024 * 1024;

QByteArray fixture(const QString &name)
{
    QFile f(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/forms/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}

quint32 seed()
{
    bool ok = false;
    const quint32 s = qEnvironmentVariable("VAKO_FUZZ_SEED").toUInt(&ok);
    return ok ? s : 20240501u;
}

int iterations()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VAKO_FUZZ_ITERATIONS", &ok);
    return ok && n > 0 ? n : 1500;
}

// Text placed into a reply where the value of an element goes.
QByteArray withValue(const QByteArray &reply, const QByteArray &element, const QByteArray &value)
{
    const QByteArray open = '<' + element + '>';
    const QByteArray close = "</" + element + '>';
    const qsizetype from = reply.indexOf(open);
    const qsizetype to = reply.indexOf(close, from);
    if (from < 0 || to < 0)
        return reply;
    return reply.left(from + open.size()) + value + reply.mid(to);
}

QByteArray mutate(const QByteArray &sample, QRandomGenerator &rng)
{
    QByteArray out = sample;
    const int steps = 1 + int(rng.bounded(4));
    for (int s = 0; s < steps && !out.isEmpty(); ++s) {
        const qsizetype at = qsizetype(rng.bounded(quint32(out.size())));
        switch (rng.bounded(9)) {
        case 0: // flip a bit
            out[at] = char(out.at(at) ^ char(1 << rng.bounded(8)));
            break;
        case 1: // cut
            out.truncate(at);
            break;
        case 2: { // repeat a slice
            const qsizetype len = 1 + qsizetype(rng.bounded(quint32(qMin<qsizetype>(64, out.size() - at))));
            const QByteArray slice = out.mid(at, len);
            const int times = 1 + int(rng.bounded(2000));
            out.insert(at, slice.repeated(times));
            break;
        }
        case 3: // broken UTF-8
            out.insert(at, rng.bounded(2) ? QByteArray("\xC3\x28\xFF", 3) : QByteArray("\xE6\x9C", 2));
            break;
        case 4: // NUL
            out.insert(at, QByteArray(1 + int(rng.bounded(4)), '\0'));
            break;
        case 5: // a huge member value in the JSON result
            out = withValue(out, "IF03Result",
                            "{&quot;F&quot;:{&quot;RecUser&quot;:&quot;" + QByteArray(200000, 'x') + "&quot;}}");
            break;
        case 6: // deeply nested JSON in the result
            out = withValue(out, "IF03Result",
                            "{&quot;F&quot;:" + QByteArray("[").repeated(5000) + QByteArray("]").repeated(5000) + '}');
            break;
        case 7: // deeply nested XML where the result stands
            out = withValue(out, rng.bounded(2) ? "IF03Result" : "v_Msg",
                            QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000));
            break;
        default: // a huge number or text where a code stands
            out = withValue(out, rng.bounded(2) ? "v_Code" : "RecState", QByteArray(100000, '9'));
            break;
        }
        if (out.size() > kMaxInput)
            out.truncate(kMaxInput);
    }
    return out;
}

// What any reply may give: nothing, or states of cabins whose texts come from the reply itself.
bool saneStates(const std::optional<JGPRecycleStates> &states, qsizetype inputSize)
{
    if (!states)
        return true;
    if (states->size() > inputSize)
        return false;
    for (const auto &[cabin, state] : *states) {
        if (cabin.size() > inputSize || state.recUser.size() > inputSize || state.recTime.size() > inputSize)
            return false;
    }
    return true;
}

bool saneResult(const std::optional<QVariantMap> &result, qsizetype inputSize)
{
    if (!result)
        return true;
    return result->size() == 2 && result->value(QStringLiteral("code")).canConvert<qint64>() &&
           result->value(QStringLiteral("response")).toString().size() <= inputSize;
}
} // namespace

class TstSupplyRepliesFuzz : public QObject
{
    Q_OBJECT

private slots:
    // The samples read as they are, so the mutations start from replies the parsers accept.
    void samples()
    {
        const auto states = JGPService::parseIF03Result(QString::fromUtf8(fixture("if03-reply.xml")));
        QVERIFY(states);
        QCOMPARE(states->size(), 4);
        QCOMPARE(states->at(0).first, QStringLiteral("F"));
        QVERIFY(states->at(0).second.recState);
        QCOMPARE(states->at(0).second.recUser, QStringLiteral("赵师傅"));
        const auto result = JGPService::parseIF02Result(QString::fromUtf8(fixture("if02-reply.xml")));
        QVERIFY(result);
        QCOMPARE(result->value("code").toLongLong(), 1);
        QCOMPARE(result->value("response").toString(), QStringLiteral("成功"));
    }

    // Hand-made hard cases, each with the answer it must give.
    void edges_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("if03Answers");
        QTest::addColumn<int>("cabins");
        const QByteArray if03 = fixture("if03-reply.xml");
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("NUL only") << QByteArray(16, '\0') << false << 0;
        QTest::newRow("cut in the result") << if03.left(if03.indexOf("RecUser")) << false << 0;
        QTest::newRow("result not JSON") << withValue(if03, "IF03Result", "not json") << true << 0;
        QTest::newRow("result an array") << withValue(if03, "IF03Result", "[1,2]") << false << 0;
        QTest::newRow("JSON nested 5000 deep")
            << withValue(if03, "IF03Result",
                         "{&quot;F&quot;:" + QByteArray("[").repeated(5000) + QByteArray("]").repeated(5000) + '}')
            << true << 0;
        QTest::newRow("XML nested 20000 deep")
            << withValue(if03, "IF03Result", QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000))
            << false << 0;
        QTest::newRow("broken UTF-8 in a user")
            << withValue(if03, "IF03Result", "{&quot;F&quot;:{&quot;RecUser&quot;:&quot;\xC3\x28\xFF&quot;}}") << true
            << 1;
    }
    void edges()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, if03Answers);
        QFETCH(int, cabins);
        const auto states = JGPService::parseIF03Result(QString::fromUtf8(reply));
        QCOMPARE(states.has_value(), if03Answers);
        if (states)
            QCOMPARE(states->size(), cabins);
        QVERIFY(saneResult(JGPService::parseIF02Result(QString::fromUtf8(reply)), reply.size()));
    }

    void fuzzIF03() { run("if03", fixture("if03-reply.xml"), true); }
    void fuzzIF02() { run("if02", fixture("if02-reply.xml"), false); }

private:
    void run(const char *name, const QByteArray &sample, bool stateQuery)
    {
        QVERIFY(!sample.isEmpty());
        const quint32 s = seed() + (stateQuery ? 0u : 1u);
        const int n = iterations();
        QRandomGenerator rng(s);
        for (int i = 0; i < n; ++i) {
            const QByteArray input = mutate(sample, rng);
            const QString text = QString::fromUtf8(input);
            JGPService::IsFailure(text);
            if (stateQuery) {
                const auto states = JGPService::parseIF03Result(text);
                QVERIFY2(saneStates(states, text.size()),
                         qPrintable(QStringLiteral("input %1 of seed %2").arg(i).arg(s)));
            } else {
                const auto result = JGPService::parseIF02Result(text);
                QVERIFY2(saneResult(result, text.size()),
                         qPrintable(QStringLiteral("input %1 of seed %2").arg(i).arg(s)));
            }
        }
        qInfo("fuzz %s: %d inputs, seed %u", name, n, s);
    }
};

QTEST_GUILESS_MAIN(TstSupplyRepliesFuzz)
#include "tst_supplyrepliesfuzz.moc"
