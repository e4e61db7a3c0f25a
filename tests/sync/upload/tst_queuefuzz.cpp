// Damaged queue files, made by mutating real ones: reading them back never crashes or hangs, a file is
// either read whole (every record a dictionary) or refused as unreadable and then never rewritten, and the
// upload path (the list, the payloads) keeps every record of the other queues.
// VAKO_FUZZ_SEED and VAKO_FUZZ_ITERATIONS choose the run; a failing input is kept in the temporary folder
// under its seed and number, to be copied under tests/data/queuefuzz and added to the regression rows.
#include "platform/AppPaths.h"
#include "platform/PlistIO.h"
#include "store/DictManager.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadQueue.h"
#include "tests/support/FuzzSupport.h"
#include "tests/support/HostilePlists.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

constexpr int kFuzzKind = 1; // PassengerPreference.plist: the file being damaged
constexpr int kOtherKind = 3; // Feedback.plist: must keep its records whatever happens to the other

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString testData(const QString &name)
{
    return qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/queuefuzz/") + name;
}

// The queue files as the forms write them.
QVariantMap preferenceRecord(int i)
{
    return {{"INDIVIDUAL", QVariantMap{{"ENGLISHNAME", QStringLiteral("WANG/LI%1").arg(i)},
                                       {"CHINESENAME", QStringLiteral("王力%1").arg(i)}}},
            {"PREFERENCE", QVariantMap{{"MEAL", "VGML"}, {"SPECIALREQUESTS", QStringLiteral("靠窗")}}},
            {"seq", qint64(i)},
            {"ok", i % 2 == 0},
            {"ratio", 0.25 * i},
            {"list", QVariantList{qint64(1), QStringLiteral("二"), QVariantMap{{"x", qint64(3)}}}}};
}

QList<QByteArray> seeds()
{
    QVariantMap queue;
    for (int i = 1; i <= 4; ++i)
        queue.insert(QStringLiteral("2024050110000%1").arg(i), preferenceRecord(i));
    QList<QByteArray> list{PlistIO::toXml(queue), PlistIO::toXml(QVariantMap{{"K", preferenceRecord(9)}})};
    for (const QString &name : {QStringLiteral("preferences-binary.plist"), QStringLiteral("integer-key-binary.plist")})
        list << readAll(testData(name));
    return list;
}

// One damaged file from a seed: the damages of any input, and those that know the property-list formats.
QByteArray mutate(const QByteArray &seed, const QList<QByteArray> &pool, FuzzSupport::Mutator &m)
{
    QByteArray b = seed;
    switch (m.below(11)) {
    case 0: // invalid UTF-8 inside a text
        if (const qsizetype s = b.indexOf("<string>"); s >= 0)
            return b.insert(s + 8, QByteArray("\xff\xfe\xc3(\xed\xa0\x80", 7));
        return b.insert(m.position(b), QByteArray("\xff\xfe", 2));
    case 1: // wrong root type
        if (const qsizetype s = b.indexOf("<dict>"); s >= 0) {
            b.insert(s, "<array>");
            return b.replace(b.lastIndexOf("</plist>"), 8, "</array></plist>");
        }
        return b;
    case 2: { // a record that is no dictionary
        const qsizetype s = b.indexOf("</key>\n\t<dict>");
        if (s < 0)
            return b;
        return b.insert(s + 7, "<string>not a record</string><key>zz</key>");
    }
    case 3: { // deeply nested value, of arrays or of dictionaries
        const int depth = 2000 + m.below(100000);
        QByteArray deep = m.chance(2) ? QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth)
                                      : QByteArray("<dict><key>d</key>").repeated(depth) + "<dict/>" +
                                            QByteArray("</dict>").repeated(depth);
        if (const qsizetype s = b.indexOf("<key>seq</key>"); s >= 0)
            return b.insert(s, "<key>deep</key>" + deep);
        return deep;
    }
    case 4: { // a huge text
        if (const qsizetype s = b.indexOf("<string>"); s >= 0)
            return b.insert(s + 8, QByteArray((1 + m.below(4)) * 1024 * 1024, 'x'));
        return b;
    }
    case 5: // a key that is no text (an element where the key belongs)
        if (const qsizetype s = b.indexOf("<key>"); s >= 0)
            return b.replace(s, 5, "<integer>7</integer><key>");
        return b;
    case 6: // binary seed's offset table and trailer bytes
        if (b.startsWith("bplist") && b.size() > 32) {
            for (int i = 0; i < 3; ++i)
                b[b.size() - 1 - m.below(32)] = char(m.below(256));
        }
        return b;
    case 7:
    case 8:
    case 9: // any damage: cut, flipped, repeated, spliced with another file...
        return m.damage(b, pool);
    default: // several in a row
        return mutate(mutate(b, pool, m), pool, m);
    }
}

struct Outcome {
    bool ok = true;
    QString why;
};

// Reads one damaged file back through the queue and the upload path.
Outcome check(const QByteArray &input)
{
    Outcome o;
    const auto fail = [&o](const QString &why) {
        o.ok = false;
        o.why = why;
        return o;
    };
    DictManager damaged(UploadPayload::savedDataFiles().at(kFuzzKind));
    const QString path = damaged.getDataFilePath();
    if (!writeAll(path, input))
        return fail(QStringLiteral("cannot write the input"));

    const std::optional<QVariantMap> dict = damaged.loadDict();
    const std::optional<QVariantList> listed = damaged.readArrayWithPK(true);
    if (dict.has_value() != listed.has_value())
        return fail(QStringLiteral("loadDict and the list disagree on readability"));
    if (dict) {
        if (listed->size() != dict->size())
            return fail(QStringLiteral("the list lost records"));
        for (const QVariant &record : *listed) {
            if (record.typeId() != QMetaType::QVariantMap)
                return fail(QStringLiteral("a listed record is no dictionary"));
        }
        // Every record of a readable queue goes into its payload.
        const QVariantList toSend = damaged.loadArrayWithPK(false);
        const QVariant payload = UploadPayload::payloadFor(kFuzzKind, toSend);
        if (payload.toMap().value(QStringLiteral("PASSENGERPREFERENCEINFO")).toList().size() != toSend.size())
            return fail(QStringLiteral("the payload lost records"));
        (void)UploadPayload::payloadTextFor(kFuzzKind, toSend);
    }

    // The list of every queue: the damaged one is named or read, the other one is whole.
    QStringList unreadable;
    const QList<QVariantList> queues = UploadQueue::loadQueue(&unreadable);
    if (unreadable != (dict ? QStringList() : QStringList{UploadPayload::savedDataFiles().at(kFuzzKind)}))
        return fail(QStringLiteral("unreadable files named wrongly: %1").arg(unreadable.join(u',')));
    if (queues.at(kOtherKind).size() != 2)
        return fail(QStringLiteral("the other queue lost records"));
    if (UploadPayload::payloadFor(kOtherKind, UploadQueue::recordsToSend(kOtherKind)).toList().size() != 2)
        return fail(QStringLiteral("the other queue's payload lost records"));

    // A writer adding a record: refused on an unreadable file, which stays byte for byte; otherwise kept
    // beside every earlier record.
    const bool saved = damaged.saveData(preferenceRecord(0), QStringLiteral("NEW"));
    if (!dict) {
        if (saved)
            return fail(QStringLiteral("a save rewrote an unreadable file"));
        if (readAll(path) != input)
            return fail(QStringLiteral("an unreadable file changed"));
        return o;
    }
    if (saved) {
        const std::optional<QVariantMap> after = damaged.loadDict();
        if (!after || !after->contains(QStringLiteral("NEW")))
            return fail(QStringLiteral("the saved record cannot be read back"));
        for (auto it = dict->cbegin(); it != dict->cend(); ++it) {
            if (!after->contains(it.key()))
                return fail(QStringLiteral("a save dropped the record %1").arg(it.key()));
        }
        // Removing a record leaves the others as they were read, whatever they hold.
        if (!damaged.delKey(QStringLiteral("NEW")))
            return fail(QStringLiteral("the saved record cannot be removed again"));
        if (damaged.loadDict() != dict)
            return fail(QStringLiteral("removing a record changed the others"));
    } else if (readAll(path) != input) {
        return fail(QStringLiteral("a refused save changed the file"));
    }
    return o;
}

} // namespace

class tst_QueueFuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        DictManager other(UploadPayload::savedDataFiles().at(kOtherKind));
        QVERIFY(other.saveData({{"fbDesc", QStringLiteral("座椅损坏")}, {"lng", 121.5}, {"lat", 31.2}}, "F1"));
        QVERIFY(other.saveData({{"fbDesc", QStringLiteral("灯不亮")}, {"lng", 0.0}, {"lat", 0.0}}, "F2"));
    }

    // Inputs found before, and the damage named in the brief of the queue files, each kept as a row.
    void regressions_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("readable");
        const QList<QByteArray> s = seeds();
        QTest::newRow("binary property list") << s.at(2) << true;
        QTest::newRow("key that is no text") << s.at(3) << false;
        // Once aborted the process in the property-list library: a (UTF-16) text with a NUL inside.
        QTest::newRow("NUL inside a text") << readAll(testData(QStringLiteral("nul-in-text-binary.plist"))) << true;
        QTest::newRow("truncated") << s.at(0).left(s.at(0).size() / 2) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("NUL bytes only") << QByteArray(64, '\0') << false;
        QTest::newRow("array root") << PlistIO::toXml(QVariantList{preferenceRecord(1)}) << false;
        QTest::newRow("record is text") << PlistIO::toXml(QVariantMap{{"A", preferenceRecord(1)}, {"B", "x"}}) << false;
        QTest::newRow("deep nesting")
            << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>K</key><dict><key>d</key>" +
                          QByteArray("<array>").repeated(100000) + QByteArray("</array>").repeated(100000) +
                          "</dict></dict></plist>")
            << false;
        // Files made to crash, exhaust or mislead the reader, or whose records collide.
        for (const auto &[name, bytes] : HostilePlists::queueFiles())
            QTest::newRow(name) << bytes << false;
    }
    void regressions()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, readable);
        const Outcome o = check(input);
        QVERIFY2(o.ok, qPrintable(o.why));
        QCOMPARE(DictManager(UploadPayload::savedDataFiles().at(kFuzzKind)).loadDict().has_value(), readable);
    }

    // A text with a NUL inside is read whole, and never cut short when the file is written again: XML
    // cannot hold it, so the file stays binary.
    void nulInsideATextIsReadWholeAndNeverCut()
    {
        const QByteArray input = readAll(testData(QStringLiteral("nul-in-text-binary.plist")));
        DictManager queue(UploadPayload::savedDataFiles().at(kFuzzKind));
        QVERIFY(writeAll(queue.getDataFilePath(), input));
        const QVariantList records = queue.loadArrayWithPK(false);
        QCOMPARE(records.size(), 1);
        const QString name = QStringLiteral("王") + QChar(0) + QStringLiteral("力");
        QCOMPARE(records.first().toMap().value("INDIVIDUAL").toMap().value("CHINESENAME").toString(), name);
        QVERIFY(queue.saveData({{"x", "y"}}, QStringLiteral("P2")));
        const QVariantList after = queue.loadArrayWithPK(false);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first(), records.first());
        QVERIFY(readAll(queue.getDataFilePath()).startsWith("bplist00"));
    }

    void mutatedQueueFiles()
    {
        const quint32 seed = FuzzSupport::seed(20240501);
        const int iterations = FuzzSupport::iterations(200);
        qInfo("fuzz queuefiles: %d inputs, seed %u", iterations, seed);
        // The huge texts and deep nestings of the property-list damages reach a few megabytes; the cap
        // leaves them whole.
        FuzzSupport::Mutator m(seed, 8 * 1024 * 1024);
        const QList<QByteArray> pool = seeds();
        int readable = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray input = mutate(pool.at(m.below(int(pool.size()))), pool, m);
            const Outcome o = check(input);
            if (!o.ok) {
                const QString kept = FuzzSupport::keepFailure(QStringLiteral("queuefiles"), seed, i, input);
                QFAIL(qPrintable(
                    QStringLiteral("input %1 of seed %2: %3 (kept in %4)").arg(i).arg(seed).arg(o.why, kept)));
            }
            readable += DictManager(UploadPayload::savedDataFiles().at(kFuzzKind)).loadDict() ? 1 : 0;
        }
        // Both sides were reached: some damage leaves a readable queue, most does not.
        QVERIFY(readable > 0);
        QVERIFY(readable < iterations);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(tst_QueueFuzz)
#include "tst_queuefuzz.moc"
