// The supplies system's replies read by the supplies screen's state query (IF03) and by the sheet post
// (IF02), fed real replies of vako-sim mutated at random: flipped bytes, cuts, repeated slices, huge and deeply
// nested values, broken UTF-8, NUL bytes, and huge or deeply nested JSON and XML where the result stands.
// Every input must give a clean "unreadable" answer or a sane value, without crashing or hanging. Seeded and
// bounded by count: VAKO_FUZZ_SEED and VAKO_FUZZ_ITERATIONS change the run.
#include "sync/soap/JGPService.h"
#include "tests/support/FuzzSupport.h"

#include <QtTest>

namespace
{
constexpr qsizetype kMaxInput = 4 * 1024 * 1024;

const QByteArrayList kTokens{
    "&quot;", "&amp;",           "&lt;", "&#0;", "<",  ">",    "</", "/>", "<![CDATA[", "]]>", "RecState", "RecUser",
    "v_Code", "{&quot;F&quot;:", "true", "null", "-1", "1e999"};

QByteArray fixture(const QString &name)
{
    return FuzzSupport::sample(QStringLiteral("forms/") + name).trimmed();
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

// One to four damages of a reply: those of any input, and those placed where the reply's values stand.
QByteArray mutate(const QByteArray &sample, const QByteArrayList &others, FuzzSupport::Mutator &m)
{
    QByteArray out = sample;
    const int steps = 1 + m.below(4);
    for (int s = 0; s < steps && !out.isEmpty(); ++s) {
        switch (m.below(9)) {
        case 0: // a huge member value in the JSON result
            out = withValue(out, "IF03Result",
                            "{&quot;F&quot;:{&quot;RecUser&quot;:&quot;" + QByteArray(200000, 'x') + "&quot;}}");
            break;
        case 1: // deeply nested JSON in the result
            out = withValue(out, "IF03Result",
                            "{&quot;F&quot;:" + QByteArray("[").repeated(5000) + QByteArray("]").repeated(5000) + '}');
            break;
        case 2: // deeply nested XML where the result stands
            out = withValue(out, m.chance(2) ? "IF03Result" : "v_Msg",
                            QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000));
            break;
        case 3: // a huge number or text where a code stands
            out = withValue(out, m.chance(2) ? "v_Code" : "RecState", QByteArray(100000, '9'));
            break;
        default: // flipped bits, cuts, repeated slices, broken UTF-8, NUL bytes, tokens, splices...
            out = m.damage(out, others, kTokens);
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
        const quint32 s = FuzzSupport::seed(20240501) + (stateQuery ? 0u : 1u);
        const int n = FuzzSupport::iterations(1500);
        qInfo("fuzz %s: %d inputs, seed %u", name, n, s);
        FuzzSupport::Mutator m(s, kMaxInput);
        const QByteArrayList others{fixture("if03-reply.xml"), fixture("if02-reply.xml")};
        for (int i = 0; i < n; ++i) {
            const QByteArray input = mutate(sample, others, m);
            const QString text = QString::fromUtf8(input);
            JGPService::IsFailure(text);
            const bool sane = stateQuery ? saneStates(JGPService::parseIF03Result(text), text.size())
                                         : saneResult(JGPService::parseIF02Result(text), text.size());
            if (!sane) {
                const QString kept = FuzzSupport::keepFailure(QString::fromLatin1(name), s, i, input);
                QFAIL(qPrintable(QStringLiteral("input %1 of seed %2 (kept in %3)").arg(i).arg(s).arg(kept)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstSupplyRepliesFuzz)
#include "tst_supplyrepliesfuzz.moc"
