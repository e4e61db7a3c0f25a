// The seat-view reader on damaged copies of stored seat views: it must neither crash nor hang, give rows
// only of the three cabins, each with a seat of its cabin, and never more elements than its text could hold.
#include "flight/seatmap/SeatMapRules.h"
#include "flight/seatmap/SeatViewParser.h"
#include "tests/support/FuzzSupport.h"

#include <QtTest>

#include <algorithm>

namespace
{

// What is wrong with a parse of the text; empty when nothing is.
QString check(const SeatMapModel &model, qsizetype textSize)
{
    qsizetype elements = 0;
    const auto rows = [&](const QList<ColumnInfo> &cabin, const QStringList &types) -> QString {
        for (const ColumnInfo &row : cabin) {
            if (!types.contains(row.seatType))
                return QStringLiteral("row of type %1 in the cabin of %2").arg(row.seatType, types.join(u'/'));
            // The row's type is that of a seat in it (markers have none or "E").
            const bool hasSeat = std::any_of(row.columnData.cbegin(), row.columnData.cend(),
                                             [&row](const SeatInfo &s) { return s.seatType == row.seatType; });
            if (!hasSeat)
                return QStringLiteral("row without a seat of its type");
            // One entry gives at most a seat and an exit marker.
            if (row.columnData.size() > 2 * qsizetype(row.columnCount))
                return QStringLiteral("row of %1 entries with %2 elements")
                    .arg(row.columnCount)
                    .arg(row.columnData.size());
            elements += row.columnData.size();
        }
        return QString();
    };
    QString fault = rows(model.firstCabinData, {QStringLiteral("F"), QStringLiteral("U")});
    if (fault.isEmpty())
        fault = rows(model.businessData, {QStringLiteral("J")});
    if (fault.isEmpty())
        fault = rows(model.touristCabinData, {QStringLiteral("Y")});
    // The shortest entry, {"_":0}, takes 7 characters; a seat and its exit marker come from one entry of 9.
    if (fault.isEmpty() && elements > textSize / 4 + 1)
        fault = QStringLiteral("%1 elements from %2 characters").arg(elements).arg(textSize);
    return fault;
}

} // namespace

class TestFuzzSeatView : public QObject
{
    Q_OBJECT

    QList<QByteArray> m_samples;

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"flight/seatview/qv1234.txt", "flight/seatview/qv987.txt"}) {
            const QByteArray s = FuzzSupport::sample(QString::fromLatin1(name));
            QVERIFY2(!s.isEmpty(), name);
            m_samples << s;
        }
        m_samples << QByteArray("HostBusy") << QByteArray(R"([[{"9A,Y,1":"*"},{"_":""},{"X":"E"},{"9C,Y,1":"E"}]])");
    }

    // The samples themselves read as the seat map shows them.
    void samplesRead()
    {
        const SeatMapModel perLeg = SeatViewParser::parse(QString::fromUtf8(m_samples.at(0)), 1);
        QCOMPARE(perLeg.firstCabinData.size(), 3);
        QCOMPARE(perLeg.touristCabinData.size(), 29);
        QCOMPARE(check(perLeg, m_samples.at(0).size()), QString());
        const SeatMapModel wide = SeatViewParser::parse(QString::fromUtf8(m_samples.at(1)), 0);
        QVERIFY(!wide.businessData.isEmpty());
        QCOMPARE(check(wide, m_samples.at(1).size()), QString());
    }

    void damagedSeatViews()
    {
        const quint32 seed = FuzzSupport::seed(20240501);
        const int count = FuzzSupport::iterations(6000);
        qInfo("fuzz seatview: %d inputs, seed %u", count, seed);
        // Stored seat views are a few kilobytes; a quarter megabyte is already far beyond any.
        FuzzSupport::Mutator mutator(seed, 256 * 1024);
        const QByteArrayList tokens =
            FuzzSupport::jsonValues() + QByteArrayList{"\"1A,Y,1\"", "{\"9C,Y,1\":\"E\"}", "{\"X\":\"E\"}"};
        for (int i = 0; i < count; ++i) {
            const QByteArray &sample = m_samples.at(mutator.below(int(m_samples.size())));
            const QByteArray input = mutator.mutate(sample, m_samples, tokens);
            const int leg = mutator.below(5) - 1;
            const QString text = QString::fromUtf8(input);
            SeatMapModel model = SeatViewParser::parse(text, leg);
            QString fault = check(model, text.size());
            // What the seat map then does with the rows: sort them, label them and size their seats.
            for (QList<ColumnInfo> *cabin : {&model.firstCabinData, &model.businessData, &model.touristCabinData}) {
                SeatMapRules::sortRows(*cabin, i % 2 == 0);
                for (ColumnInfo &row : *cabin) {
                    SeatMapRules::sortSeats(row.columnData, i % 2 == 0);
                    const QStringList letters = SeatMapRules::columnLetters(row.columnData);
                    SeatMapRules::rowLabel(row.columnData);
                    const QRectF first = SeatMapRules::getSeatSize(int(row.columnData.size()), 1024);
                    if (fault.isEmpty() && (letters.size() != row.columnData.size() || first.width() < 64))
                        fault = QStringLiteral("row %1 drawn wrongly").arg(row.columnIndex);
                }
            }
            if (!fault.isEmpty()) {
                qWarning("input %d (seed %u, leg %d) kept in %s", i, seed, leg,
                         qPrintable(FuzzSupport::keepFailure(QStringLiteral("seatview"), seed, i, input)));
                QFAIL(qPrintable(fault));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzSeatView)
#include "tst_fuzzseatview.moc"
