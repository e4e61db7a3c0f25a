/*
 * Checks the string and date helpers in Common: blank detection, slash splitting, reading and
 * writing the "/Date(ms±hhmm)/" text form, base-N encoding, '>'-separated lookups in nested maps,
 * and turning an airport's local time into a Beijing date. Each zone-dependent slot runs every row
 * under both UTC and Asia/Shanghai by changing TZ, so its results must not depend on the device
 * zone. initTestCase saves the starting TZ once. cleanup restores it after each slot and removes
 * the FixedClock that dateToPEK installs through Clock::setInstance.
 */
#include "platform/Clock.h"
#include "store/Common.h"

#include <QTimeZone>
#include <QtTest>

#include <ctime>
#include <optional>

// Lets std::optional<quint64> serve as a QTest data column and be read back with QFETCH; without
// it, addColumn cannot register the type.
Q_DECLARE_METATYPE(std::optional<quint64>)

namespace {
// One zone with no offset and one at +8 hours. Each zone-dependent data function emits every row
// once per zone and prefixes the row name with the zone.
const QStringList kZones{"UTC", "Asia/Shanghai"};

// Setting TZ alone is not enough: tzset makes the C runtime reread it, so later local-time
// conversions use the new zone.
void useZone(const QString &zone)
{
    qputenv("TZ", zone.toUtf8());
    tzset();
}

// Builds a time at a fixed +08:00 offset, independent of TZ, at noon by default; beijing(2026, 5,
// 6) is 2026-05-06 04:00 UTC.
QDateTime beijing(int y, int mo, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600));
}
} // namespace

class TestCommon : public QObject
{
    Q_OBJECT

private:
    // Raw TZ value at start. Together with m_hadTz it tells an unset TZ from an empty one, so
    // cleanup can unset TZ rather than set it empty.
    QByteArray m_savedTz;
    bool m_hadTz = false;
    // Shared by all dateToPEK rows; each row sets its own time before installing the clock.
    FixedClock m_clock;

private Q_SLOTS:
    // Runs once before any slot, so it captures TZ before useZone first changes it.
    void initTestCase()
    {
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_savedTz = qgetenv("TZ");
    }
    // Runs after every slot, failed ones included, so a zone or clock set by one slot never leaks
    // into the next.
    void cleanup()
    {
        if (m_hadTz)
            qputenv("TZ", m_savedTz);
        else
            qunsetenv("TZ");
        tzset();
        Clock::setInstance(nullptr);
    }

    void blankString_data()
    {
        // Blank means no value, a JSON null, or text made only of spaces, tabs and U+3000. A line
        // break alone counts as text, and non-text values such as 0 or an empty map are never
        // blank.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("invalid") << QVariant() << true;
        QTest::newRow("json null") << QVariant::fromValue(nullptr) << true;
        QTest::newRow("null text") << QVariant(QString()) << true;
        QTest::newRow("empty") << QVariant(QString("")) << true;
        QTest::newRow("blanks and tabs") << QVariant(QString(" \t \u3000")) << true;
        QTest::newRow("line break") << QVariant(QString("\n")) << false;
        QTest::newRow("word") << QVariant(QString("  a ")) << false;
        QTest::newRow("number") << QVariant(qint64(0)) << false;
        QTest::newRow("dictionary") << QVariant(QVariantMap()) << false;
    }
    void blankString()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, blank);
        QCOMPARE(Common::isBlankString(value), blank);
    }

    void slashSeparated_data()
    {
        // With a slash, the parts are trimmed and only the first two count: "F / First\n" gives
        // "F" and "First". With no slash, both calls return the whole text untrimmed. A null text
        // gives empty results.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("pair") << "F / First\n" << "F" << "First";
        QTest::newRow("three parts") << "a/b/c" << "a" << "b";
        QTest::newRow("no slash keeps blanks") << " plain " << " plain " << " plain ";
        QTest::newRow("trailing slash") << "M/" << "M" << "";
        QTest::newRow("nil") << QString() << "" << "";
    }
    void slashSeparated()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(Common::getValueFromSlashSeperateString(text, true), first);
        QCOMPARE(Common::getValueFromSlashSeperateString(text, false), second);
        // The second part is an empty, non-null string even for a null input or a trailing slash.
        QVERIFY(!Common::getValueFromSlashSeperateString(text, false).isNull());
    }

    // Expected instants in ms since 1970 UTC; nullopt for no date. Every case runs in both zones.
    void readDateText_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("ms");
        // Text with no zone is read as device local time, so in Asia/Shanghai the instant is 8
        // hours earlier: 1714990830000 - 28800000.
        const qint64 local = 1714990830000; // 2024-05-06 10:20:30 UTC
        for (const QString &z : kZones) {
            // Returns the address of the new row so the chained << calls below keep filling it. An
            // offset is added to the milliseconds: "0+0800" gives 8 * 3600 * 1000 = 28800000, and
            // "1000-0130" gives 1000 - 5400000. An offset must have four digits; fractions,
            // letters, missing slashes and values past 64 bits all read as no date.
            const auto row = [&](const char *name) { return &(QTest::newRow(qPrintable(z + ": " + name)) << z); };
            *row("escaped") << "\\/Date(1000)\\/" << QVariant(qint64(1000));
            *row("plain") << "/Date(1000)/" << QVariant(qint64(1000));
            *row("any case") << "/dATE(0)/" << QVariant(qint64(0));
            *row("before 1970") << "/Date(-1000)/" << QVariant(qint64(-1000));
            *row("zone added") << "\\/Date(0+0800)\\/" << QVariant(qint64(8 * 3600 * 1000));
            *row("negative zone") << "/Date(1000-0130)/" << QVariant(qint64(1000 - 5400 * 1000));
            *row("unicode digits") << QString::fromUtf8("/Date(\u0661\u0660\u0660\u0660)/") << QVariant(qint64(1000));
            *row("local time") << "2024-05-06T10:20:30"
                               << QVariant(z == "UTC" ? local : local - 8 * 3600 * 1000);
            *row("fraction") << "2024-05-06T10:20:30.123" << QVariant();
            *row("letter") << "/Date(12a4)/" << QVariant();
            *row("short zone") << "/Date(0+08)/" << QVariant();
            *row("no slashes") << "Date(0)" << QVariant();
            *row("overflow") << "/Date(99999999999999999999)/" << QVariant();
            *row("nil") << QString() << QVariant();
        }
    }
    void readDateText()
    {
        QFETCH(QString, zone);
        QFETCH(QString, text);
        QFETCH(QVariant, ms);
        useZone(zone);
        const QDateTime d = Common::getDateFromDotNetJSONString(text);
        // An invalid expected value means the text must not yield a valid date.
        if (!ms.isValid()) {
            QVERIFY(!d.isValid());
            return;
        }
        QVERIFY(d.isValid());
        QCOMPARE(d.toMSecsSinceEpoch(), ms.toLongLong());
    }

    void writeDateText_data()
    {
        // Output is always written at +0800, whatever the device zone, with the number shifted by
        // 8 hours. So 0 becomes 28800000, -28800000 becomes 0 and -28800001 becomes -1; likewise
        // 1714990830123 + 28800000 = 1715019630123.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        for (const QString &z : kZones) {
            const auto row = [&](const char *name) { return &(QTest::newRow(qPrintable(z + ": " + name)) << z); };
            *row("epoch") << qint64(0) << "\\/Date(28800000+0800)\\/";
            *row("eight hours before") << qint64(-28800000) << "\\/Date(0+0800)\\/";
            *row("just before") << qint64(-28800001) << "\\/Date(-1+0800)\\/";
            *row("2024") << qint64(1714990830123) << "\\/Date(1715019630123+0800)\\/";
        }
    }
    void writeDateText()
    {
        QFETCH(QString, zone);
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        useZone(zone);
        const QDateTime d = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        QCOMPARE(Common::getDotNetJSONStringFromNsDate(d), text);
        // The same instant given as local time must produce the same text, so only the instant
        // matters, not the QDateTime's time spec.
        QCOMPARE(Common::getDotNetJSONStringFromNsDate(d.toLocalTime()), text);
        // Reading it back adds the zone once more: the service's contract, not a round trip.
        QCOMPARE(Common::getDateFromDotNetJSONString(text).toMSecsSinceEpoch(), ms + 16 * 3600 * 1000);
        // An invalid date gives a null string, not an empty one.
        QVERIFY(Common::getDotNetJSONStringFromNsDate(QDateTime()).isNull());
    }

    void baseEncode_data()
    {
        // Digits run 0-9, A-Z, a-z, so 61 is "z" and hex digits come out uppercase. A base above
        // 62 is treated as 62, so 3843 = 61 * 62 + 61 gives "zz". A base below 2 gives a null
        // string.
        QTest::addColumn<quint64>("n");
        QTest::addColumn<quint64>("base");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << quint64(0) << quint64(62) << "0";
        QTest::newRow("61") << quint64(61) << quint64(62) << "z";
        QTest::newRow("62") << quint64(62) << quint64(62) << "10";
        QTest::newRow("hex") << quint64(255) << quint64(16) << "FF";
        QTest::newRow("binary") << quint64(5) << quint64(2) << "101";
        QTest::newRow("base 100 is 62") << quint64(3843) << quint64(100) << "zz";
        QTest::newRow("max") << std::numeric_limits<quint64>::max() << quint64(62) << "LygHa16AHYF";
        QTest::newRow("base 1") << quint64(5) << quint64(1) << QString();
        QTest::newRow("base 0") << quint64(0) << quint64(0) << QString();
    }
    void baseEncode()
    {
        QFETCH(quint64, n);
        QFETCH(quint64, base);
        QFETCH(QString, text);
        const QString out = Common::baseEncode(n, base);
        QCOMPARE(out, text);
        // Null and empty are told apart: a failed encode must be null, and a successful one must
        // never be.
        QCOMPARE(out.isNull(), text.isNull());
        // Only successful encodings are decoded, and each must round-trip to n.
        if (!text.isNull())
            QCOMPARE(Common::baseDecode(out, base), std::optional<quint64>(n));
    }

    void baseDecode_data()
    {
        // Decoding is case-sensitive: in base 16, 'f' has the value 41, so "ff" is 41 * 16 + 41 =
        // 697. Empty text is 0. "LygHa16AHYG" is one past the largest quint64 and wraps to 0
        // rather than failing. A character outside the alphabet, or a base below 2, gives nullopt.
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("base");
        QTest::addColumn<std::optional<quint64>>("value");
        QTest::newRow("FF") << "FF" << quint64(16) << std::optional<quint64>(255);
        QTest::newRow("ff is not FF") << "ff" << quint64(16) << std::optional<quint64>(697);
        QTest::newRow("empty") << "" << quint64(16) << std::optional<quint64>(0);
        QTest::newRow("wraps") << "LygHa16AHYG" << quint64(62) << std::optional<quint64>(0);
        QTest::newRow("outside alphabet") << "1-2" << quint64(10) << std::optional<quint64>();
        QTest::newRow("base 1") << "11" << quint64(1) << std::optional<quint64>();
        QTest::newRow("base 0") << "11" << quint64(0) << std::optional<quint64>();
    }
    void baseDecode()
    {
        QFETCH(QString, text);
        QFETCH(quint64, base);
        QFETCH(std::optional<quint64>, value);
        QCOMPARE(Common::baseDecode(text, base), value);
    }

    void childFromRoot_data()
    {
        // Paths are split on '>' and each step must land on a map. A missing key, or a step
        // through a list, text or null, gives an invalid QVariant. An empty path is invalid too,
        // while a null path returns the whole root.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("two steps") << "IF02>root" << QVariant(QString("r"));
        QTest::newRow("one step") << "IF02" << QVariant(QVariantMap{{"root", "r"}, {"list", QVariantList{1}}});
        QTest::newRow("missing then more") << "nope>root>x" << QVariant();
        QTest::newRow("through a list") << "IF02>list>0" << QVariant();
        QTest::newRow("through text") << "IF02>root>x" << QVariant();
        QTest::newRow("through null") << "null>x" << QVariant();
        QTest::newRow("empty path") << "" << QVariant();
    }
    void childFromRoot()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        // One nested map holding text and a list, plus a JSON null, so that each kind of dead end
        // can be reached.
        const QVariantMap root{{"IF02", QVariantMap{{"root", "r"}, {"list", QVariantList{1}}}},
                               {"null", QVariant::fromValue(nullptr)}};
        const QVariant got = Common::getChildFromRoot(root, path);
        QCOMPARE(got.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(got, expected);
        QCOMPARE(Common::getChildFromRoot(root, QString()), QVariant(root));
    }

    // "now" decides summer time; it is kept far from any change so both device zones agree.
    void dateToPEK_data()
    {
        // The airport's offset is taken at "now", not at the given time. With a July now, London
        // 16:30 is 15:30 UTC, which is 23:30 on 07-01 in Beijing; with a December now it is 16:30
        // UTC, which is 00:30 on 07-02. An unknown airport keeps the date as written. A null time,
        // a date without a time of day, or unreadable text for an unknown airport gives a null
        // string.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("airport");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("pek");
        for (const QString &z : kZones) {
            const auto row = [&](const char *name) { return &(QTest::newRow(qPrintable(z + ": " + name)) << z); };
            // Each "now" is at noon, +08:00. Tokyo 00:30 is 23:30 of the previous day in Beijing.
            // Sydney 02:30 is 23:30 of the previous day at +11 with a January now, but 00:30 the
            // same day at +10 with a July now.
            const QDateTime may = beijing(2026, 5, 6), jul = beijing(2026, 7, 1), dec = beijing(2026, 12, 1);
            *row("Tokyo") << may << "NRT" << "2026-05-06 00:30" << "2026-05-05";
            *row("Beijing") << may << "PEK" << "2026-05-06 00:30" << "2026-05-06";
            *row("no entry") << may << "XXX" << "2026-05-06 00:30" << "2026-05-06";
            *row("London summer") << jul << "LHR" << "2026-07-01 16:30" << "2026-07-01";
            *row("London winter") << dec << "LHR" << "2026-07-01 16:30" << "2026-07-02";
            *row("London, year without entry") << beijing(2030, 7, 1) << "LHR" << "2030-07-01 16:30" << "2030-07-02";
            *row("Frankfurt winter") << dec << "FRA" << "2026-12-01 17:30" << "2026-12-02";
            *row("Frankfurt summer") << jul << "FRA" << "2026-12-01 17:30" << "2026-12-01";
            *row("New York summer") << jul << "JFK" << "2026-07-01 11:30" << "2026-07-01";
            *row("New York winter") << dec << "JFK" << "2026-07-01 11:30" << "2026-07-02";
            *row("New York 2027 before change") << beijing(2027, 3, 10) << "JFK" << "2027-04-01 11:30" << "2027-04-02";
            *row("New York 2027 after change") << beijing(2027, 4, 1) << "JFK" << "2027-04-01 11:30" << "2027-04-01";
            *row("Sydney summer") << beijing(2026, 1, 20) << "SYD" << "2026-01-15 02:30" << "2026-01-14";
            *row("Sydney winter") << jul << "SYD" << "2026-01-15 02:30" << "2026-01-15";
            *row("nil time") << may << "NRT" << QString() << QString();
            *row("no time of day") << may << "NRT" << "2026-05-06" << QString();
            *row("unreadable, no entry") << may << "XXX" << "soon" << QString();
        }
    }
    void dateToPEK()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, now);
        QFETCH(QString, airport);
        QFETCH(QString, local);
        QFETCH(QString, pek);
        useZone(zone);
        // The clock is set before it is installed, so the helper never sees the previous row's
        // time.
        m_clock.set(now);
        Clock::setInstance(&m_clock);
        const QString got = Common::dateFormatToPEK(local, airport);
        QCOMPARE(got, pek);
        // A null expected string demands a null result, not merely an empty one.
        QCOMPARE(got.isNull(), pek.isNull());
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
