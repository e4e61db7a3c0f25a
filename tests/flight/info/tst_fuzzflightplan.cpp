// The flight-info document reader (the cached "DataCache/<hash>.json" file) on damaged copies of real
// documents: it must neither crash nor hang; a damaged file reads as no document, and one that still reads
// lists the leg page first, then pages in their order, with texts no longer than the document could give.
#include "flight/info/FlightInfoReport.h"
#include "tests/support/FuzzSupport.h"

#include <QtTest>

using namespace FlightInfoReport;

namespace
{

_FlightEntity leg(const char *flightId, const char *from, const char *to)
{
    _FlightEntity f;
    f.flightId = QString::fromLatin1(flightId);
    f.departCode = QString::fromLatin1(from);
    f.arrivalCode = QString::fromLatin1(to);
    return f;
}

// What is wrong with the report of a document of that many bytes; empty when nothing is.
QString check(const std::optional<QJsonObject> &document, const QList<int> &pages, bool hasCrew,
              const FlightInfoFields &f, qsizetype bytes)
{
    if (pages.isEmpty() || pages.first() != LegPage)
        return QStringLiteral("the leg page is not first");
    if (!document && pages.size() != 1)
        return QStringLiteral("pages without a document");
    for (qsizetype i = 1; i < pages.size(); ++i) {
        if (pages.at(i) <= pages.at(i - 1) || pages.at(i) > CrewPage)
            return QStringLiteral("pages out of order");
    }
    if (pages.contains(CrewPage) != (document && hasCrew))
        return QStringLiteral("crew page listed wrongly");
    // The contact text adds its labels and writes "/" as ", "; no other text is longer than the document.
    const QStringList texts = {f.distance, f.aptNameCn,   f.aptNameEn, f.timeDiff,       f.landmark,    f.mealF,
                               f.mealC,    f.mealY,       f.mealCrew,  f.airSupply,      f.foodService, f.mealRemark,
                               f.ciq,      f.stationName, f.stayInfo,  f.specialReminder};
    for (const QString &t : texts) {
        if (t.size() > bytes)
            return QStringLiteral("a text of %1 from %2 bytes").arg(t.size()).arg(bytes);
    }
    if (f.stationInfo.size() > 2 * bytes + 40)
        return QStringLiteral("a contact text of %1 from %2 bytes").arg(f.stationInfo.size()).arg(bytes);
    return QString();
}

} // namespace

class TestFuzzFlightPlan : public QObject
{
    Q_OBJECT

    QList<QByteArray> m_samples;

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name :
             {"flightinfo/plan-qv1234.json", "flightinfo/plan-qv987.json", "flightinfo/three-city.json",
              "flightinfo/contacts.json", "flightinfo/unnamed-city.json"}) {
            const QByteArray s = FuzzSupport::sample(QString::fromLatin1(name));
            QVERIFY2(!s.isEmpty(), name);
            m_samples << s;
        }
    }

    // The real documents read and fill their pages.
    void samplesRead()
    {
        const auto document = readDocument(m_samples.at(0));
        QVERIFY(document);
        FlightInfoFields f;
        const QList<int> pages = parseInfoReport(document, leg("1234", "SHA", "CAN"), true, f);
        // Guangzhou has no customs notes and no reminder.
        QCOMPARE(pages, (QList<int>{LegPage, DestinationPage, MealsPage, StationPage, StayPage, CrewPage}));
        QCOMPARE(f.stationName, QStringLiteral("广州"));
        QCOMPARE(f.aptNameCn, QStringLiteral("广州白云国际机场"));
        QVERIFY(readDocument(m_samples.at(1)));
    }

    // Not a document: damaged bytes, other JSON values, nothing at all.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[{\"dtLine\":[]}]");
        QTest::newRow("text") << QByteArray("\"dtLine\"");
        QTest::newRow("cut short") << QByteArray("{\"dtLine\":[{\"SEGMENTCODE\":\"PEK");
        QTest::newRow("NUL inside") << QByteArray("{\"dtLine\":\0[]}", 14);
        QTest::newRow("invalid UTF-8") << QByteArray("{\"dtLine\":\"\xC3\x28\"}");
        QTest::newRow("nested past the reader's depth") << QByteArray(2000, '[') + QByteArray(2000, ']');
    }
    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readDocument(bytes));
    }

    void damagedDocuments()
    {
        const QList<_FlightEntity> legs = {leg("1234", "PEK", "SHA"), leg("1234", "SHA", "CAN"),
                                           leg("987", "PEK", "LAX"), leg("9999", "AAA", "BBB")};
        const quint32 seed = FuzzSupport::seed(20240501);
        const int count = FuzzSupport::iterations(20000);
        qInfo("fuzz flightplan: %d inputs, seed %u", count, seed);
        // The documents are a few kilobytes; a quarter megabyte is already far beyond any.
        FuzzSupport::Mutator mutator(seed, 256 * 1024);
        int read = 0;
        for (int i = 0; i < count; ++i) {
            const QByteArray input = mutator.mutate(m_samples.at(mutator.below(int(m_samples.size()))), m_samples,
                                                    FuzzSupport::jsonValues());
            const _FlightEntity &l = legs.at(mutator.below(int(legs.size())));
            const bool hasCrew = mutator.below(2) == 1;
            const auto document = readDocument(input);
            read += document ? 1 : 0;
            FlightInfoFields fields;
            const QList<int> pages = parseInfoReport(document, l, hasCrew, fields);
            const QString fault = check(document, pages, hasCrew, fields, input.size());
            if (!fault.isEmpty()) {
                qWarning("input %d (seed %u) kept in %s", i, seed,
                         qPrintable(FuzzSupport::keepFailure(QStringLiteral("flightplan"), seed, i, input)));
                QFAIL(qPrintable(fault));
            }
        }
        // Some damages leave a readable document; the reader is exercised on both kinds.
        QVERIFY2(read > 0 && read < count, qPrintable(QStringLiteral("%1 of %2 read").arg(read).arg(count)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzFlightPlan)
#include "tst_fuzzflightplan.moc"
