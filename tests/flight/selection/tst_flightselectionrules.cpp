/*
 * Tests, run without a GUI, the selection rules as functions of FlightSelectionRules fed plain
 * values: how a typed flight number becomes the number to load, which action a suggestion field
 * change takes given the last fetched range and a running job, how a flight-list reply becomes
 * suggestion rows, a suggestion's cell text and table height, and the downloaded-flights grid
 * layout. Each data function reads as a table of inputs and expected results.
 */
#include "flight/selection/FlightSelectionRules.h"

#include <QtTest>

using namespace FlightSelectionRules;

// Registering SuggestAction lets it serve as a QTest data column and be fetched and compared like
// any other value.
Q_DECLARE_METATYPE(FlightSelectionRules::SuggestAction)

class TestFlightSelectionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flightNo");
        QTest::newRow("digits get the carrier") << "5101" << "QV5101";
        QTest::newRow("lower case carrier") << "qv5101" << "QV5101";
        QTest::newRow("leading blank kept") << " 5101" << " 5101";
        QTest::newRow("other carrier unchanged") << "mu5101" << "MU5101";
        // An empty field must give a null string, not an empty one; entryRule checks this
        // separately.
        QTest::newRow("empty field loads nothing") << "" << QString();
        // Only a leading Unicode decimal digit earns the QV prefix, whether full-width,
        // Arabic-Indic or a surrogate pair outside the basic plane. A Chinese numeral or any blank
        // does not, and letters, full-width ones too, are only upper-cased.
        QTest::newRow("full-width digits get the carrier")
            << QStringLiteral("５１０１") << QStringLiteral("QV５１０１");
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("٥101") << QStringLiteral("QV٥101");
        QTest::newRow("digit beyond the basic plane") << QStringLiteral("𝟓101") << QStringLiteral("QV𝟓101");
        QTest::newRow("full-width letter unchanged") << QStringLiteral("ｑｖ5101") << QStringLiteral("ＱＶ5101");
        QTest::newRow("Chinese numeral is no digit") << QStringLiteral("五101") << QStringLiteral("五101");
        QTest::newRow("ideographic space kept") << QStringLiteral("\u30005101") << QStringLiteral("\u30005101");
    }
    void entryRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, flightNo);
        const QString got = loadFlightNumber(typed);
        QCOMPARE(got, flightNo);
        // QCOMPARE treats a null and an empty QString as equal, so without this check an empty
        // result would pass the empty-field row.
        QCOMPARE(got.isNull(), flightNo.isNull());
    }

    void suggestionTrigger_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<SuggestAction>("action");
        // Three characters fetch unless they equal the last fetched range, which is searched again
        // locally, as is a fourth character after a fetch. Any other length, four with no earlier
        // fetch, or a busy job hides the list.
        QTest::newRow("three new") << "510" << QString() << false << SuggestAction::Fetch;
        QTest::newRow("three other than last") << "511" << "510" << false << SuggestAction::Fetch;
        QTest::newRow("same three again") << "510" << "510" << false << SuggestAction::Search;
        QTest::newRow("fourth narrows") << "5101" << "510" << false << SuggestAction::Search;
        QTest::newRow("four before any fetch") << "5101" << QString() << false << SuggestAction::Hide;
        QTest::newRow("fifth hides") << "51011" << "510" << false << SuggestAction::Hide;
        QTest::newRow("two hide") << "51" << "510" << false << SuggestAction::Hide;
        QTest::newRow("busy hides") << "510" << QString() << true << SuggestAction::Hide;
        // suggestionText drops an upper-case QV, leaving "510" to fetch; lower-case "qv510" keeps
        // five characters and so hides.
        QTest::newRow("QV removed") << suggestionText("QV510") << QString() << false << SuggestAction::Fetch;
        QTest::newRow("lower qv kept") << suggestionText("qv510") << QString() << false << SuggestAction::Hide;
    }
    void suggestionTrigger()
    {
        QFETCH(QString, typed);
        QFETCH(QString, latest);
        QFETCH(bool, busy);
        QFETCH(SuggestAction, action);
        QCOMPARE(suggestAction(typed, latest, busy), action);
    }

    void replyRows()
    {
        // Non-objects are skipped but still count for the leg position; a leg without "Segments" stores
        // only its transfer and total rows; a flight without a non-empty "Legs" array stores nothing.
        const QString reply = QStringLiteral(R"([
            7, "x", {"FltNbr": "QV1", "Legs": []}, {"FltNbr": "QV2", "Legs": {"a": 1}},
            {"FltNbr": "QV1234", "Legs": [
                3,
                {"DepApt": "PEK", "Segments": [{"ArrApt": "SHA"}, 5, {"ArrApt": "CAN"}],
                 "Transfer": {"ArrApt": "T"}, "Total": {"ArrApt": "S"}},
                {"DepApt": "SHA", "Transfer": {"ArrApt": "T2"}, "Total": "not an object"}
            ]}
        ])");
        // Trace: legs index 1 holds the PEK leg, since the 3 at index 0 still counts. Its segments
        // at indices 0 and 2 give m1/0 with sequence 1 and m1/2 with sequence 3; the non-object 5
        // makes no row. Transfer and total always use 888 and 999. The SHA leg's total is no
        // object, so only m2/888 remains.
        const auto rows = suggestionRows(reply);
        QVERIFY(rows);
        QStringList got;
        for (const SuggestionRow &r : *rows)
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.fltNbr, r.legId)
                       .arg(r.segSeq)
                       .arg(r.segment.value(QStringLiteral("ArrApt")).toString(),
                            r.leg.value(QStringLiteral("DepApt")).toString());
        QCOMPARE(got, (QStringList{"QV1234 m1/0 1 SHA PEK", "QV1234 m1/2 3 CAN PEK", "QV1234 m1/888 888 T PEK",
                                   "QV1234 m1/999 999 S PEK", "QV1234 m2/888 888 T2 SHA"}));
    }

    void replyThatIsNoArray_data()
    {
        QTest::addColumn<QString>("reply");
        // A null reply, error text, malformed JSON, an empty string or a JSON object give no
        // result at all, while an empty array still gives a result holding zero rows.
        QTest::newRow("failed call") << QString();
        QTest::newRow("server error") << "ERR:SimulatedFailure";
        QTest::newRow("malformed") << "{\"broken\": [1, 2";
        QTest::newRow("empty") << "";
        QTest::newRow("object") << "{\"FltNbr\": \"QV1\"}";
    }
    void replyThatIsNoArray()
    {
        QFETCH(QString, reply);
        QVERIFY(!suggestionRows(reply));
        QCOMPARE(suggestionRows(QStringLiteral("[]"))->size(), 0);
    }

    void cellText()
    {
        _FlightEntity row;
        row.qv = QStringLiteral("QV");
        row.flightId = QStringLiteral("1234");
        row.departCode = QStringLiteral("PEK");
        row.arrivalCode = QStringLiteral("SHA");
        row.planStartTime = QStringLiteral("2024-05-01 08:00");
        row.planEndTime = QStringLiteral("2024-05-01");
        // Times come from the hour and minute after the date; an end without a time leaves nothing
        // after the dash. Height is 50 per row, capped at five rows: 4 gives 200, 9 gives 250.
        QCOMPARE(suggestionCellText(row), QStringLiteral("QV1234 (PEK 08:00- SHA)"));
        QCOMPARE(suggestionTableHeight(0), 0);
        QCOMPARE(suggestionTableHeight(4), 200);
        QCOMPARE(suggestionTableHeight(9), 250);
    }

    void grid_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("pitch");
        // Buttons are 110 wide. With n of at least two columns, the pitch is (width − 110) / (n −
        // 1), so the last button ends at the right edge: 600 with 4 columns gives 490/3. One
        // column keeps a pitch of 120.
        QTest::newRow("600") << 600.0 << 4 << 490.0 / 3;
        QTest::newRow("250") << 250.0 << 2 << 140.0;
        QTest::newRow("narrower than a column") << 129.0 << 1 << 120.0;
        QTest::newRow("one column") << 200.0 << 1 << 120.0;
        QTest::newRow("1024") << 1024.0 << 8 << 914.0 / 7;
    }
    void grid()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, pitch);
        const GridLayout g = gridLayout(width);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.pitch, pitch);
        // Entry k: column k mod n, row k div n; the last column touches the right edge when n >= 2.
        const QRectF last = g.buttonRect(columns - 1);
        QCOMPARE(last.top(), 8.0);
        if (columns >= 2)
            QCOMPARE(last.right(), width);
        // Rows start 8 from the top and are 70 apart, so entry n opens the second row at 78. Two
        // rows need 78 + 60 plus an 8 bottom margin.
        QCOMPARE(g.buttonRect(columns), QRectF(0, 78, 110, 60));
        QCOMPARE(g.contentHeight(columns + 1), 78.0 + 60 + 8);
    }
};

QTEST_GUILESS_MAIN(TestFlightSelectionRules)
#include "tst_flightselectionrules.moc"
