// Order numbers as both order kinds make them: time under two zones, carrier and flight, seat row and
// letter, minimum widths and the check digit.
#include "sales/order/OrderNumber.h"

#include <QtTest>

#include <ctime>

namespace
{
// Sets TZ and calls tzset so the C library's local-time conversion picks up the new zone at once;
// the change is process-wide and outlasts the test that made it.
void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}
} // namespace

class tst_OrderNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Leaves the process in UTC once the tests are done.
    void cleanupTestCase() { useZone("UTC"); }

    void number_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("expected");
        // Saved at 14:05:09 on 12 March local time (time part 0312140509).
        QTest::newRow("example") << "QV5101"
                                 << "12C" << true << "03121405091510112036";
        // The instant is the same in every row; only flight, seat and trim vary, so the rows
        // differ only in the digits after the time part.
        QTest::newRow("three-digit flight") << "QV501"
                                            << "12C" << true << "03121405091050112035";
        // A lower-case carrier must give the same number as QV501 in the row above.
        QTest::newRow("carrier upper-cased") << "qv501"
                                             << "12C" << true << "03121405091050112035";
        QTest::newRow("QK") << "QK888"
                            << "5B" << true << "03121405092088805022";
        QTest::newRow("QJ, seat untrimmed") << "QJ77"
                                            << "30K" << false << "03121405093007730114";
        QTest::newRow("another carrier") << "CA1234"
                                         << "12C" << true << "03121405090123412034";
        QTest::newRow("two-character flight") << "QV"
                                              << "12C" << true << "03121405090000012033";
        // With a leading blank, the number is the same whether or not the seat is trimmed.
        QTest::newRow("blank-led seat trimmed") << "QV1234"
                                                << " 3A" << true << "03121405091123403015";
        QTest::newRow("blank-led seat as stored") << "QV1234"
                                                  << " 3A" << false << "03121405091123403015";
        QTest::newRow("tab trimmed") << "QV1234"
                                     << "12A\t" << true << "03121405091123412016";
        // Keeping the tab puts a minus sign into the expected number, as does the seat without a
        // letter below.
        QTest::newRow("tab kept") << "QV1234"
                                  << "12A\t" << false << "03121405091123412-555";
        QTest::newRow("one-character seat") << "QV1234"
                                            << "A" << true << "03121405091123400004";
        // A one-character seat and an empty seat give the same number.
        QTest::newRow("no seat") << "QV1234"
                                 << "" << true << "03121405091123400004";
        QTest::newRow("seat without letter") << "QV1234"
                                             << "12" << true << "03121405091123401-146";
        // Five flight digits make a 21-character number where the other rows have 20, so the
        // widths are minimums only.
        QTest::newRow("five-digit flight") << "QV12345"
                                           << "12C" << true << "031214050911234512035";
    }

    void number()
    {
        QFETCH(QString, flight);
        QFETCH(QString, seat);
        QFETCH(bool, trim);
        QFETCH(QString, expected);
        // Set in every row, since timeZones and cleanupTestCase change the zone for the whole
        // process.
        useZone("Asia/Shanghai");
        // 06:05:09 UTC is 14:05:09 in Shanghai, eight hours ahead, which gives the time part
        // 0312140509.
        const QDateTime when(QDate(2024, 3, 12), QTime(6, 5, 9), Qt::UTC);
        QCOMPARE(OrderNumber::make(when, flight, seat, trim), expected);
    }

    // The time part is the device's local time of the save instant.
    void timeZones_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("timePart");
        QTest::newRow("UTC") << QByteArray("UTC") << "0312060509";
        QTest::newRow("Asia/Shanghai") << QByteArray("Asia/Shanghai") << "0312140509";
        // Kiritimati is fourteen hours ahead of UTC, so 06:05:09 UTC becomes 20:05:09, still on 12
        // March.
        QTest::newRow("day boundary") << QByteArray("Pacific/Kiritimati") << "0312200509";
    }

    void timeZones()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, timePart);
        useZone(zone);
        const QDateTime when(QDate(2024, 3, 12), QTime(6, 5, 9), Qt::UTC);
        const QString number = OrderNumber::make(when, QStringLiteral("QV5101"), QStringLiteral("12C"), true);
        QCOMPARE(number.left(10), timePart);
        // The nine digits after the time part must be the same under every zone.
        QCOMPARE(number.mid(10, 9), QStringLiteral("151011203"));
    }

    // The body is always 19 digits, the given number of ones followed by zeros; nine, ten and
    // nineteen ones all give 0, while eleven gives 1.
    void checkDigit_data()
    {
        QTest::addColumn<int>("ones");
        QTest::addColumn<int>("digit");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("six") << 6 << 6;
        QTest::newRow("nine") << 9 << 0;
        QTest::newRow("ten") << 10 << 0;
        QTest::newRow("eleven") << 11 << 1;
        QTest::newRow("nineteen") << 19 << 0;
    }

    void checkDigit()
    {
        QFETCH(int, ones);
        QFETCH(int, digit);
        const QString body = QString(ones, u'1') + QString(19 - ones, u'0');
        QCOMPARE(OrderNumber::checkDigit(body), digit);
    }

    // Leading blanks are skipped, a sign is read, reading stops at the first non-digit, and text
    // with no leading digits gives 0.
    void readInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "1234" << qint64(1234);
        QTest::newRow("leading blanks") << "  42x" << qint64(42);
        QTest::newRow("sign") << "-7" << qint64(-7);
        QTest::newRow("no digits") << "A12" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("stops at decimal point") << "99.5" << qint64(99);
    }

    void readInt()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(OrderNumber::readInt(text), value);
    }
};

QTEST_GUILESS_MAIN(tst_OrderNumber)
#include "tst_ordernumber.moc"
