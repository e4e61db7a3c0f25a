/*
 * Tests how ImportText turns JSON values into the text that imports store, and its yes/no reading
 * of values. Each case is also fed to the in-place JsonReply reader, which must give the same text
 * and the same truth. Further cases cover the null and apostrophe cleaners, the joining of array
 * elements, and which reply texts count as a usable array reply, checked through both
 * parseArrayReply and scanArrayReply. The helper value() wraps a single JSON literal in brackets
 * so that scalars parse too.
 */
#include "sync/import/ImportText.h"
#include "sync/import/JsonReply.h"

#include <QJsonDocument>
#include <QtTest>

// How reply values become stored text, and the yes/no rule of the passenger system.
class TestImportText : public QObject
{
    Q_OBJECT

    static QJsonValue value(const QByteArray &json)
    {
        // Wrap the literal so any JSON value parses.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + json + "]");
        // A literal that fails to parse leaves an empty array, and at(0) then gives an undefined
        // value.
        return doc.array().at(0);
    }

private Q_SLOTS:
    // The expected texts show the number rules. Whole reals drop ".0", exponents are written out
    // in full, and integers keep every digit. For example, 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, yet it comes back unchanged.
    void textOfValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string as is") << QByteArray("\" a'b \"") << QStringLiteral(" a'b ");
        QTest::newRow("empty string") << QByteArray("\"\"") << QStringLiteral("");
        QTest::newRow("integer") << QByteArray("42") << QStringLiteral("42");
        QTest::newRow("negative") << QByteArray("-7") << QStringLiteral("-7");
        QTest::newRow("zero") << QByteArray("0") << QStringLiteral("0");
        QTest::newRow("whole real") << QByteArray("3.0") << QStringLiteral("3");
        QTest::newRow("real") << QByteArray("12.5") << QStringLiteral("12.5");
        QTest::newRow("small real") << QByteArray("0.0001") << QStringLiteral("0.0001");
        // 1e20 becomes a 1 followed by twenty zeros, with no exponent form.
        QTest::newRow("exponent written plainly") << QByteArray("1e20") << QStringLiteral("100000000000000000000");
        QTest::newRow("large integer exact") << QByteArray("9007199254740993") << QStringLiteral("9007199254740993");
        QTest::newRow("int64 max exact") << QByteArray("9223372036854775807") << QStringLiteral("9223372036854775807");
        QTest::newRow("int64 min exact") << QByteArray("-9223372036854775808")
                                         << QStringLiteral("-9223372036854775808");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("1");
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("0");
        // A JSON null becomes the marker text "<null>", not an empty string. nullCleared removes
        // the marker later.
        QTest::newRow("null") << QByteArray("null") << QStringLiteral("<null>");
        QTest::newRow("array compact") << QByteArray("[1, \"a\"]") << QStringLiteral("[1,\"a\"]");
        // No character that a property list cannot hold, whether escaped or written as it is.
        QTest::newRow("surrogate pair next to a removed control character")
            << QByteArray("\"\\ud842\\udfb7\\u0007x\"") << QStringLiteral("𠮷x");
        QTest::newRow("surrogate pair written as is next to a removed control character")
            << QByteArray("\"𠮷\\u0007x\"") << QStringLiteral("𠮷x");
        QTest::newRow("control character before a surrogate pair")
            << QByteArray("\"\\u001f\\ud842\\udfb7\"") << QStringLiteral("𠮷");
        // An unpaired low surrogate after a valid pair is dropped while the pair itself stays.
        QTest::newRow("lone low surrogate after a pair")
            << QByteArray("\"\\ud842\\udfb7\\udfb7x\"") << QStringLiteral("𠮷x");
        // The literal is split so the \x07 escape ends at 07. Otherwise the following b would be
        // read as another hex digit.
        QTest::newRow("control character written as is") << QByteArray("\"a\x07"
                                                                       "b\"")
                                                         << QStringLiteral("ab");
        // Split for the same reason: \xbf followed directly by b would continue the hex escape.
        QTest::newRow("U+FFFE and U+FFFF written as is") << QByteArray("\"a\xef\xbf\xbe\xef\xbf\xbf"
                                                                       "b\"")
                                                         << QStringLiteral("ab");
    }
    // Each row is checked four ways: ImportText on a QJsonValue, the reader's QString, the
    // reader's UTF-8 bytes, and ImportText on the reader's exactValue.
    void textOfValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const QString t = ImportText::text(value(json));
        QCOMPARE(t, expected);
        // An empty result must still be a non-null QString, so "" and a missing value stay
        // distinct.
        QVERIFY(!t.isNull());
        // The in-place reader's values are the same texts, so that whatever an import decides on them it
        // decides on what it stores.
        JsonReply doc;
        QVERIFY(doc.parse(QByteArray("[" + json + "]")));
        QCOMPARE(doc.root().first().toString(), expected);
        QCOMPARE(doc.root().first().text().toByteArray(), expected.toUtf8());
        QCOMPARE(ImportText::text(ImportText::exactValue(doc.root().first())), expected);
    }

    // The fallback text is used only when the key is absent. A key present with null still gives
    // "<null>". Without a fallback, the result is an empty, non-null string.
    void missingKeyUsesGivenText()
    {
        const QJsonObject obj{{"a", QJsonValue::Null}};
        QCOMPARE(ImportText::text(obj, QLatin1StringView("b")), QStringLiteral(""));
        QVERIFY(!ImportText::text(obj, QLatin1StringView("b")).isNull());
        QCOMPARE(ImportText::text(obj, QLatin1StringView("b"), QStringLiteral("N")), QStringLiteral("N"));
        QCOMPARE(ImportText::text(obj, QLatin1StringView("a"), QStringLiteral("N")), QStringLiteral("<null>"));
    }

    // For strings, these rows make true a leading Y, y or t, or an integer prefix that is not zero
    // after optional blanks, a sign and leading zeros. So "  -0007" is true, while "000" and "0.5"
    // are false. JSON numbers are true when not zero, so the number 0.5 is true.
    void readsAsTrue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Y") << QByteArray("\"Y\"") << true;
        QTest::newRow("y word") << QByteArray("\"yes\"") << true;
        QTest::newRow("T") << QByteArray("\"true\"") << true;
        QTest::newRow("t") << QByteArray("\"t\"") << true;
        QTest::newRow("blank sign zeros digit") << QByteArray("\"  -0007\"") << true;
        QTest::newRow("plus 1") << QByteArray("\"+1\"") << true;
        QTest::newRow("N") << QByteArray("\"N\"") << false;
        QTest::newRow("zeros") << QByteArray("\"000\"") << false;
        QTest::newRow("zero point five") << QByteArray("\"0.5\"") << false;
        QTest::newRow("empty") << QByteArray("\"\"") << false;
        QTest::newRow("letters") << QByteArray("\"abc\"") << false;
        QTest::newRow("json true") << QByteArray("true") << true;
        QTest::newRow("json false") << QByteArray("false") << false;
        QTest::newRow("number 2") << QByteArray("2") << true;
        QTest::newRow("number 0.5") << QByteArray("0.5") << true;
        QTest::newRow("number 0") << QByteArray("0") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("object") << QByteArray("{}") << false;
        // Escapes are resolved before the rule applies, so an escaped Y counts as Y and an escaped
        // tab counts as a blank.
        QTest::newRow("escaped Y") << QByteArray("\"\\u0059es\"") << true;
        QTest::newRow("escaped blank then 1") << QByteArray("\"\\t1\"") << true;
        QTest::newRow("chinese") << QByteArray("\"是\"") << false;
    }
    void readsAsTrue()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        QCOMPARE(ImportText::readsAsTrue(value(json)), expected);
        // The in-place reader's values follow the same rule.
        JsonReply doc;
        // Parses from a QString here, where textOfValue parses bytes, so both parse overloads are
        // exercised.
        QVERIFY(doc.parse(QString::fromUtf8("[" + json + "]")));
        QCOMPARE(ImportText::readsAsTrue(doc.root().first()), expected);
    }

    // nullCleared empties only the exact "<null>" marker. nullWordCleared empties any text that
    // contains "null", which is why "annullment" goes. apostropheReplaced turns each quote into a
    // space.
    void cleanings()
    {
        QCOMPARE(ImportText::nullCleared(QStringLiteral("<null>")), QStringLiteral(""));
        QCOMPARE(ImportText::nullCleared(QStringLiteral("(null)")), QStringLiteral("(null)"));
        QCOMPARE(ImportText::nullWordCleared(QStringLiteral("annullment")), QStringLiteral(""));
        QCOMPARE(ImportText::nullWordCleared(QStringLiteral("(null)")), QStringLiteral(""));
        QCOMPARE(ImportText::nullWordCleared(QStringLiteral("茶")), QStringLiteral("茶"));
        QCOMPARE(ImportText::apostropheReplaced(QStringLiteral("O'Neil's")), QStringLiteral("O Neil s"));
        // Array elements are joined with "/", a null element appears as "<null>", and a value that
        // is not an array joins to "".
        QCOMPARE(ImportText::joined(value("[\"8\", 12, null]")), QStringLiteral("8/12/<null>"));
        QCOMPARE(ImportText::joined(value("\"8/12\"")), QStringLiteral(""));
    }

    // Only a non-empty top-level JSON array counts as a reply. A null or blank text, an empty
    // array, an ERR text, malformed JSON and an object all fail.
    void failedReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("parses");
        QTest::newRow("nil") << QString() << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
        QTest::newRow("blank") << QStringLiteral("  \n") << false;
        QTest::newRow("empty array") << QStringLiteral("[]") << false;
        QTest::newRow("server error") << QStringLiteral("ERR:SimulatedFailure") << false;
        QTest::newRow("malformed") << QStringLiteral("{\"broken\": [1, 2") << false;
        QTest::newRow("object is no array") << QStringLiteral("{\"a\":1}") << false;
        QTest::newRow("array") << QStringLiteral("[{\"a\":1}]") << true;
    }
    void failedReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, parses);
        // parseArrayReply answers with an optional and scanArrayReply with a bool. Both must agree
        // on every row.
        QCOMPARE(ImportText::parseArrayReply(reply).has_value(), parses);
        JsonReply doc;
        QCOMPARE(ImportText::scanArrayReply(reply, doc), parses);
    }
};

QTEST_GUILESS_MAIN(TestImportText)
#include "tst_importtext.moc"
