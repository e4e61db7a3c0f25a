// The seat-view text read into seat rows of three cabins: gaps, exits, row keys, per-leg texts and shapes
// the parse skips.
#include "flight/seatmap/SeatViewParser.h"

#include <QtTest>

namespace
{

// A cabin's rows as "key(count): elements", elements "seat/type/section/status", gaps by number, exits
// by number with "!".
QString dump(const QList<ColumnInfo> &rows)
{
    QStringList out;
    for (const ColumnInfo &row : rows) {
        QStringList elements;
        for (const SeatInfo &s : row.columnData) {
            // Real seats print all four fields; a number ending in "_" marks a gap, or an exit
            // when its type is "E", and prints only that number.
            if (!s.seatNo.endsWith(u'_'))
                elements << QStringLiteral("%1/%2/%3/%4").arg(s.seatNo, s.seatType, s.flightSection, s.seatStatus);
            else if (s.seatType == QLatin1String("E"))
                elements << s.seatNo + u'!';
            else
                elements << s.seatNo;
        }
        // columnIndex is the row key, and columnCount is printed apart from the elements so rows
        // can show it differing from what survives.
        out << QStringLiteral("%1(%2): %3").arg(row.columnIndex).arg(row.columnCount).arg(elements.join(u' '));
    }
    return out.join(QStringLiteral(" | "));
}

QString dump(const SeatMapModel &m)
{
    // Cabins are printed in the order first, business, economy, each empty when nothing parses
    // into it.
    return QStringLiteral("F[%1] J[%2] Y[%3]")
        .arg(dump(m.firstCabinData), dump(m.businessData), dump(m.touristCabinData));
}

} // namespace

class TestSeatViewParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("expected");
        // A gap takes the number of the seat before it, "1A_"; the row key "01C" is the row's last
        // seat number, zero-padded to three characters.
        QTest::newRow("seat, gap, seat") << R"([[{"1A,F,1":"."},{"_":""},{"1C,F,1":"C"}]])" << 0
                                         << "F[01C(3): 1A/F/1/. 1A_ 1C/F/1/C] J[] Y[]";
        QTest::newRow("first cabin U") << R"([[{"2A,U,1":"."}]])" << 0 << "F[02A(1): 2A/U/1/.] J[] Y[]";
        // The trailing gap leaves the elements, but the count still includes it: 2.
        QTest::newRow("row ending in a gap drops it")
            << R"([[{"1A,Y,1":"*"},{"_":""}]])" << 0 << "F[] J[] Y[01A(2): 1A/Y/1/*]";
        // A gap at the very start has no seat before it, so its number is just "_".
        QTest::newRow("gap at the text's start")
            << R"([[{"_":""},{"1A,Y,1":"*"}]])" << 0 << "F[] J[] Y[01A(2): _ 1A/Y/1/*]";
        // A gap opening a row takes the last seat of the row before, giving "1A_" inside row
        // "02A".
        QTest::newRow("gap at a row's start carries the row before")
            << R"([[{"1A,J,1":"*"}],[{"_":""},{"2A,J,1":"*"}]])" << 0
            << "F[] J[01A(1): 1A/J/1/* | 02A(2): 1A_ 2A/J/1/*] Y[]";
        // A gap next to an exit merges into one exit marker "9A_!" in either order, while the
        // count stays 4.
        QTest::newRow("gap then exit: one exit") << R"([[{"9A,Y,1":"*"},{"_":""},{"X":"E"},{"9C,Y,1":"*"}]])" << 0
                                                 << "F[] J[] Y[09C(4): 9A/Y/1/* 9A_! 9C/Y/1/*]";
        QTest::newRow("exit then gap: one exit") << R"([[{"9A,Y,1":"*"},{"X":"E"},{"_":""},{"9C,Y,1":"*"}]])" << 0
                                                 << "F[] J[] Y[09C(4): 9A/Y/1/* 9A_! 9C/Y/1/*]";
        QTest::newRow("two gaps, equal numbers") << R"([[{"9A,Y,1":"*"},{"_":""},{"_":""},{"9C,Y,1":"*"}]])" << 0
                                                 << "F[] J[] Y[09C(4): 9A/Y/1/* 9A_ 9A_ 9C/Y/1/*]";
        QTest::newRow("two exits: one marker") << R"([[{"9A,Y,1":"*"},{"X":"E"},{"Y":"E"},{"9C,Y,1":"*"}]])" << 0
                                               << "F[] J[] Y[09C(4): 9A/Y/1/* 9A_! 9C/Y/1/*]";
        // An "E" status keeps the seat and adds an exit marker "9C_!" after it; the gap before it
        // is dropped, and the count stays 3.
        QTest::newRow("exit on a seat key keeps the seat, the gap gives way")
            << R"([[{"9A,Y,1":"*"},{"_":""},{"9C,Y,1":"E"}]])" << 0 << "F[] J[] Y[09C(3): 9A/Y/1/* 9C/Y/1/E 9C_!]";
        QTest::newRow("three-character numbers keep their key")
            << R"([[{"12A,Y,1":"*"}],[{"9A,Y,1":"*"}]])" << 0 << "F[] J[] Y[12A(1): 12A/Y/1/* | 09A(1): 9A/Y/1/*]";
        // The row's cabin follows the type of its last seat, so a J row ending in a Y seat goes to
        // economy.
        QTest::newRow("row of J with a last Y seat is economy")
            << R"([[{"5A,J,1":"*"},{"5C,Y,1":"*"}]])" << 0 << "F[] J[] Y[05C(2): 5A/J/1/* 5C/Y/1/*]";
        // A row whose seat has the unknown type "Z" is dropped, and so is a row holding only a gap
        // and an exit.
        QTest::newRow("unknown type and seatless rows dropped")
            << R"([[{"5A,Z,1":"*"}],[{"_":""},{"X":"E"}],[{"6A,Y,1":"*"}]])" << 0 << "F[] J[] Y[06A(1): 6A/Y/1/*]";
        // Statuses become text: 1 and 1.0 give "1", 2.5 gives "2.5", true gives "1" and null gives
        // an empty status.
        QTest::newRow("numbers as their decimal text, mixed types")
            << R"([[{"1A,Y,1":1},{"1B,Y,1":1.0},{"1C,Y,1":2.5},{"1D,Y,1":true},{"1E,Y,1":null}]])" << 0
            << "F[] J[] Y[01E(5): 1A/Y/1/1 1B/Y/1/1 1C/Y/1/2.5 1D/Y/1/1 1E/Y/1/]";
        // Shapes damaged texts gave: a seat of another type inside a row, a seat without a number.
        QTest::newRow("seat typed E inside a row")
            << R"([[{"1A,E,1":"."},{"1B,Y,1":"."}]])" << 0 << "F[] J[] Y[01B(2): 1A/E/1/. 1B/Y/1/.]";
        // With no number, both the seat number and the row key are empty.
        QTest::newRow("seat without a number") << R"([[{",Y,1":"."}]])" << 0 << "F[] J[] Y[(1): /Y/1/.]";
        // "1A,Y" has only two parts and is no seat, but it still counts toward the row's count of
        // 2.
        QTest::newRow("key of two parts is no seat")
            << R"([[{"1A,Y":"*"},{"1B,Y,1":"*"}]])" << 0 << "F[] J[] Y[01B(2): 1B/Y/1/*]";
        // The per-leg form adds one level of nesting: an array with one row list for each leg.
        const QString perLeg = R"([[[{"1A,F,1":"."}]],[[{"2A,Y,1":"."}]]])";
        QTest::newRow("per leg, first") << perLeg << 0 << "F[01A(1): 1A/F/1/.] J[] Y[]";
        QTest::newRow("per leg, second") << perLeg << 1 << "F[] J[] Y[02A(1): 2A/Y/1/.]";
        // An index past the last leg falls back to leg 0.
        QTest::newRow("per leg, past the last falls back to the first") << perLeg << 2 << "F[01A(1): 1A/F/1/.] J[] Y[]";
        QTest::newRow("busy") << "HostBusy" << 0 << "F[] J[] Y[]";
        QTest::newRow("empty") << "" << 0 << "F[] J[] Y[]";
        QTest::newRow("not JSON") << "[[{" << 0 << "F[] J[] Y[]";
        QTest::newRow("object, not array") << R"({"1A,Y,1":"*"})" << 0 << "F[] J[] Y[]";
        QTest::newRow("rows that are not arrays skipped")
            << R"([1, "x", {"a":1}, [{"3A,Y,1":"*"}]])" << 0 << "F[] J[] Y[03A(1): 3A/Y/1/*]";
        // The count 6 covers every raw entry, yet only "3C" survives; the two-member object is
        // skipped whole.
        QTest::newRow("entries that are not one-member objects skipped")
            << R"([[5, "x", [], {}, {"3A,Y,1":"*","3B,Y,1":"*"}, {"3C,Y,1":"*"}]])" << 0
            << "F[] J[] Y[03C(6): 3C/Y/1/*]";
        // Leg 1 exists but is not a row list, so all cabins stay empty, with no fallback to leg 0
        // as for an index past the end.
        QTest::newRow("per-leg element that is not a row list") << R"([[["x"]], 5])" << 1 << "F[] J[] Y[]";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, leg);
        QFETCH(QString, expected);
        QCOMPARE(dump(SeatViewParser::parse(text, leg)), expected);
    }
};

// The parser needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSeatViewParser)
#include "tst_seatviewparser.moc"
