/*
 * Checks the in-place JsonReply reader against QJsonDocument. qtType maps the reader's types onto
 * Qt's, and fitted rewrites every string in Qt's tree through ImportText::text. difference then
 * walks both trees together and reports the path of the first mismatch, such as $[1].n.
 * compareReaders runs both readers on one text and must return "" for the test to pass, which the
 * hand-picked rows, the shipped replies, the depth probe and the random mutations all rely on.
 * Further tests cover reading inside a caller's padded buffer, the exact digits of wide integers,
 * and texts that must outlive later or earlier parsers.
 */
#include "sync/import/ImportText.h"
#include "sync/import/JsonReply.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// The in-place JSON reader against QJsonDocument: the same documents accepted and refused, and every
// value, key and text the same, except that no string holds a character that a property list cannot hold (as
// ImportText::text() leaves them out), on hand-picked edge cases, shipped replies and mutated documents.
class TestJsonReply : public QObject
{
    Q_OBJECT

    static QJsonValue::Type qtType(JsonReply::Type t)
    {
        // False and True both map to Bool, and every number maps to Double, the single type
        // QJsonValue uses for numbers.
        switch (t) {
        case JsonReply::Type::Null:
            return QJsonValue::Null;
        case JsonReply::Type::False:
        case JsonReply::Type::True:
            return QJsonValue::Bool;
        case JsonReply::Type::Number:
            return QJsonValue::Double;
        case JsonReply::Type::String:
            return QJsonValue::String;
        case JsonReply::Type::Array:
            return QJsonValue::Array;
        case JsonReply::Type::Object:
            return QJsonValue::Object;
        case JsonReply::Type::Undefined:
            break;
        }
        return QJsonValue::Undefined;
    }

    // A whole number beyond 64 bits, which QJsonDocument holds as a double and the reader as its digits.
    static bool wideInteger(const QJsonValue &q, const JsonReply::Value &s)
    {
        // Built once. For example, 123456789012345678901234567890 passes all four tests: the
        // reader holds a Number whose text is only digits, Qt holds a double, and the digits
        // parsed as a double equal Qt's value.
        static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
        return s.type() == JsonReply::Type::Number && q.toVariant().typeId() == QMetaType::Double &&
               digits.match(s.toString()).hasMatch() && s.toString().toDouble() == q.toDouble();
    }

    // QJsonDocument's reading with every string as an import stores it; keys as they are.
    static QJsonValue fitted(const QJsonValue &q)
    {
        // Only values are rewritten, through the object iterator, so keys keep any characters that
        // ImportText would drop.
        switch (q.type()) {
        case QJsonValue::String:
            return ImportText::text(q);
        case QJsonValue::Array: {
            QJsonArray a;
            for (const QJsonValue &e : q.toArray())
                a.append(fitted(e));
            return a;
        }
        case QJsonValue::Object: {
            QJsonObject o = q.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                *it = fitted(it.value());
            return o;
        }
        default:
            return q;
        }
    }

    // The first difference between the two readings of a value (q fitted), or "" when they agree.
    static QString difference(const QJsonValue &q, const JsonReply::Value &s, const QString &path)
    {
        // Types are compared first, so the text checks below always compare values of the same
        // kind.
        if (qtType(s.type()) != q.type())
            return path + QStringLiteral(": type %1 vs %2").arg(int(s.type())).arg(int(q.type()));
        // For wide integers the expected text is the reader's own digits. wideInteger has already
        // tied those digits to Qt's double.
        const QString expected = wideInteger(q, s) ? s.toString() : ImportText::text(q);
        // A null QString also fails here, so an empty value must still come back as an empty,
        // non-null string.
        if (s.toString() != expected || s.toString().isNull())
            return path + QStringLiteral(": text ") + s.toString() + QStringLiteral(" vs ") + expected;
        if (s.text() != expected.toUtf8())
            return path + QStringLiteral(": UTF-8 text differs");
        if (s.toJsonValue() != q)
            return path + QStringLiteral(": value differs");
        if (q.isArray()) {
            const QJsonArray a = q.toArray();
            if (s.size() != a.size())
                return path + QStringLiteral(": size %1 vs %2").arg(s.size()).arg(a.size());
            qsizetype i = 0;
            // Elements are walked with first() and next() until an undefined value, with the index
            // counted alongside for Qt's array.
            for (JsonReply::Value e = s.first(); !e.isUndefined(); e = e.next(), ++i) {
                const QString d = difference(a.at(i), e, path + QStringLiteral("[%1]").arg(i));
                if (!d.isEmpty())
                    return d;
            }
        } else if (q.isObject()) {
            const QJsonObject o = q.toObject();
            if (s.size() != o.size())
                return path + QStringLiteral(": size %1 vs %2").arg(s.size()).arg(o.size());
            for (JsonReply::Value m = s.first(); !m.isUndefined(); m = m.next()) {
                // Members the reader marks as overridden are skipped, so a repeated key is
                // compared once against Qt's single value.
                if (m.isOverridden())
                    continue;
                const QString key = m.keyString();
                if (m.key() != key.toUtf8())
                    return path + QStringLiteral(": UTF-8 key of ") + key;
                if (!o.contains(key))
                    return path + QStringLiteral(": no key ") + key;
                const QString d = difference(o.value(key), m, path + u'.' + key);
                if (!d.isEmpty())
                    return d;
                const QByteArray latin1 = key.toLatin1();
                // Lookup by name is checked only for keys that survive a round trip through
                // Latin-1, because value() takes a QLatin1StringView.
                if (QString::fromLatin1(latin1) == key &&
                    qtType(s.value(QLatin1StringView(latin1)).type()) != o.value(key).type())
                    return path + QStringLiteral(": lookup of ") + key;
            }
        }
        return QString();
    }

    // Both readers on one text: the same answer, and the same values when it parses.
    static QString compareReaders(const QString &text)
    {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
        // Qt counts as accepting only with no parse error and a non-null document.
        const bool qtAccepts = err.error == QJsonParseError::NoError && !doc.isNull();
        JsonReply scan;
        const bool scanAccepts = scan.parse(text);
        if (qtAccepts != scanAccepts)
            return QStringLiteral("accepted %1 vs %2").arg(scanAccepts).arg(qtAccepts);
        // After a refusal, the reader must also leave no root behind.
        if (!qtAccepts)
            return scan.root().isUndefined() ? QString() : QStringLiteral("root after a refusal");
        return difference(fitted(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object())), scan.root(),
                          QStringLiteral("$"));
    }

    // Every value of a document as "key=text" lines, in document order.
    static void flatten(const JsonReply::Value &v, QByteArrayList &out)
    {
        // Array elements have an empty key, so their lines start with "=". Children follow their
        // parent depth-first, in document order.
        out << v.key().toByteArray() + '=' + v.text().toByteArray();
        for (JsonReply::Value c = v.first(); !c.isUndefined(); c = c.next())
            flatten(c, out);
    }

private Q_SLOTS:
    // A reply made with room to spare is read where it is: whatever the room holds, the reading is the
    // one of a copy, and its texts outlive the caller's array.
    void readsInPlace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("short") << QByteArray("[\"a\",1]");
        QTest::newRow("escapes and nesting")
            << QByteArray("[\"x\",{\"k\\u00e9\":\"\\u4e2d\\\"\",\"n\":[12.5e1,-0,true,null]},\"\"]");
        QTest::newRow("number last") << QByteArray("[\"b\",{\"n\":123}]");
        QFile f(QStringLiteral(":/TestPsgs.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The shipped passenger resource, read whole.
        QTest::newRow("shipped manifest") << f.readAll();
    }

    void readsInPlace()
    {
        QFETCH(QByteArray, text);
        JsonReply copied;
        QVERIFY(copied.parse(QByteArrayView(text)));
        QByteArrayList expected;
        flatten(copied.root(), expected);
        // Each filler is a character that, if read past the end, could extend a string or an
        // escape, lengthen a number, or close a structure. Any of them would change the reading.
        for (const char filler : {'"', '\\', '7', ' ', '}'}) {
            JsonReply inPlace;
            {
                QByteArray reply;
                // Reserve, then append the padding, then chop it off again. The size returns to
                // the text's size, while the spare capacity still holds the filler.
                reply.reserve(text.size() + JsonReply::kReadPadding);
                reply.append(text).append(QByteArray(JsonReply::kReadPadding, filler));
                reply.chop(JsonReply::kReadPadding);
                QVERIFY(reply.capacity() - reply.size() >= JsonReply::kReadPadding);
                // Parses the caller's QByteArray itself, not a copy made with room.
                QVERIFY(inPlace.parse(reply));
                // Taken in place, not copied: the first string's text is in the caller's bytes.
                const char *first = inPlace.root().first().text().data();
                // Only rows whose first element is a string have a text that must point inside the
                // caller's bytes.
                if (text.startsWith("[\""))
                    QVERIFY(first > reply.constData() && first < reply.constData() + reply.size());
            }
            // The reply array has gone out of scope by now, so reading the texts shows they
            // outlive it.
            QByteArrayList read;
            flatten(inPlace.root(), read);
            QCOMPARE(read, expected);
        }
    }

    void sameReading_data()
    {
        QTest::addColumn<QString>("text");
        auto row = [](const char *name, const char *json) { QTest::newRow(name) << QString::fromUtf8(json); };
        row("empty array", "[]");
        row("empty object", " { } ");
        row("strings", "[\"\", \" a'b \", \"中文\", \"é\", \"😀\", \"tab	raw\"]");
        row("escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"\\u0041\\u4e2d\", \"\\ud83d\\ude00\", \"\\x\", "
                       "\"\\ud800\", \"a\\u0000b\"]");
        // The literals are split so that each \x escape stops after two hex digits.
        row("characters no property list holds, written as they are",
            "[\"a\x07"
            "b\", \"c\xef\xbf\xbe"
            "d\xef\xbf\xbf\", {\"k\x01\": \"v\x02\", \"n\": [\"\x1f\"]}]");
        row("characters no property list holds, escaped",
            "[\"\\u0007\\ufffe\\uffff\", {\"k\\u0001\": \"v\\u0002\", \"\\uffff\": [\"\\u001f\"]}]");
        // Mixes zeros, reals written as whole numbers, exponents, values at and past the 64-bit
        // limits, and a trailing dot. Each one must get the same acceptance and text from both
        // readers.
        row("numbers", "[0, -0, 42, -7, 3.0, 12.5, 0.0001, 1e20, 1E-3, -0.0, 1.000, 9007199254740993, "
                       "9007199254740993.0, 9223372036854775807, 9223372036854775808, -9223372036854775808, 1.]");
        row("wide integers", "[123456789012345678901234567890, -98765432109876543210, {\"a\": 18446744073709551616}]");
        row("literals", "[true, false, null]");
        row("nested as text", "{\"a\": [1, {\"z\": 1, \"b\": [true]}], \"o\": {\"y\": \"x\", \"a\": null}}");
        // The fourth key is an escaped "a", so it repeats "a" as well.
        row("repeated keys", "{\"a\": 1, \"b\": 2, \"a\": \"last\", \"\\u0061\": \"escaped last\"}");
        row("escaped keys", "{\"Na\\u006de\": \"x\", \"\\\"q\\\"\": 1}");
        row("byte order mark", "\xEF\xBB\xBF[1]");
        row("blanks", " \t\n\r[ 1 ,\n 2 ] \r\n");
        // 32 levels of nesting.
        row("deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]");
        // Refused by both.
        row("scalar root", "\"x\"");
        row("number root", "1");
        row("blank", "  ");
        row("trailing comma", "[1,]");
        row("comma in object", "{\"a\":1,}");
        row("missing colon", "{\"a\" 1}");
        row("leading zero", "[01]");
        row("wide integer with a leading zero", "[0123456789012345678901]");
        row("wide integer run into letters", "[123456789012345678901x]");
        row("lone minus", "[-]");
        // 1e400 overflows a double.
        row("huge exponent", "[1e400]");
        row("number at end", "[1");
        row("bad literal", "[nul]");
        row("short literal", "[tru");
        row("bad escape", "[\"\\u12G4\"]");
        row("unterminated string", "[\"abc");
        row("garbage after", "[1] x");
        row("two roots", "[1][2]");
        row("single quotes", "['a']");
        row("key without quotes", "{a:1}");
    }
    void sameReading()
    {
        QFETCH(QString, text);
        QCOMPARE(compareReaders(text), QString());
    }

    // Whole numbers keep the digits the reply wrote, where a double would round them; others read as before.
    void wideIntegersKeepTheirDigits_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("20 digits") << QByteArray("12345678901234567890") << QByteArray("12345678901234567890");
        QTest::newRow("negative") << QByteArray("-98765432109876543210") << QByteArray("-98765432109876543210");
        QTest::newRow("beyond 64 bits unsigned")
            << QByteArray("123456789012345678901234567890") << QByteArray("123456789012345678901234567890");
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << QByteArray("9223372036854775808");
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << QByteArray("9223372036854775807");
        QTest::newRow("int64 min") << QByteArray("-9223372036854775808") << QByteArray("-9223372036854775808");
        QTest::newRow("minus zero") << QByteArray("-0") << QByteArray("0");
        QTest::newRow("exponent") << QByteArray("1e20") << QByteArray("100000000000000000000");
    }
    void wideIntegersKeepTheirDigits()
    {
        QFETCH(QByteArray, literal);
        QFETCH(QByteArray, text);
        // Read strictly, and through QJsonDocument when a lone surrogate escape anywhere makes the text one
        // that strict JSON refuses: the same digits either way.
        for (const QByteArray &before : {QByteArray(), QByteArray("\"\\ud800\", ")}) {
            JsonReply doc;
            // The literal appears three times: as an array element, as an object value after a
            // newline, and inside a nested array.
            QVERIFY(doc.parse("[" + before + literal + ",{\"k\":\n " + literal + ", \"z\": [" + literal + "]}]"));
            // In the second pass the number under test is reached through next().
            JsonReply::Value first = before.isEmpty() ? doc.root().first() : doc.root().first().next();
            QCOMPARE(first.text().toByteArray(), text);
            QCOMPARE(first.toString(), QString::fromLatin1(text));
            QCOMPARE(first.next().value(QLatin1StringView("k")).text().toByteArray(), text);
            QCOMPARE(first.next().value(QLatin1StringView("z")).first().text().toByteArray(), text);
            // The value handed to Qt is still the double the literal parses to.
            QCOMPARE(first.toJsonValue().toDouble(), literal.toDouble());
        }
    }

    // Texts with escapes live in the parser's buffers, and parsers are reused between replies: replies
    // alive at the same time keep their own texts whatever the others read or free.
    void repliesAliveTogetherKeepTheirTexts()
    {
        auto escaped = [](int i) { return QByteArray("[\"\\u4e2d") + QByteArray::number(i) + "\\\"\"]"; };
        auto expected = [](int i) { return QByteArray("\xe4\xb8\xad") + QByteArray::number(i) + '"'; };
        // Held on the heap so it can be destroyed in the middle of the test.
        auto first = std::make_unique<JsonReply>();
        QVERIFY(first->parse(escaped(1)));
        {
            JsonReply second;
            QVERIFY(second.parse(escaped(2)));
            QCOMPARE(second.root().first().text().toByteArray(), expected(2));
        }
        JsonReply third;
        QVERIFY(third.parse(escaped(3)));
        QCOMPARE(first->root().first().text().toByteArray(), expected(1));
        // Freeing first before fourth parses lets fourth reuse whatever first gave back, while
        // third is still alive and must keep its text.
        first.reset();
        JsonReply fourth;
        QVERIFY(fourth.parse(escaped(4)));
        QCOMPARE(third.root().first().text().toByteArray(), expected(3));
        QCOMPARE(fourth.root().first().text().toByteArray(), expected(4));
    }

    void tooDeepIsRefusedLikeQt()
    {
        // One level either side of the depth these rows probe. compareReaders only asks that both
        // readers give the same answer at each depth.
        QCOMPARE(compareReaders(QString(1025, u'[') + QString(1025, u']')), QString());
        QCOMPARE(compareReaders(QString(1024, u'[') + QString(1024, u']')), QString());
    }

    void shippedReplies()
    {
        // Both shipped resource replies must read the same in both readers.
        for (const QString &name : {QStringLiteral(":/TestPsgs.json"), QStringLiteral(":/TestFlight.json")}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(compareReaders(QString::fromUtf8(f.readAll())), QString());
        }
    }

    // Random edits of a small reply: whatever comes out, both readers agree.
    void mutatedDocuments()
    {
        const QString seed =
            QString::fromUtf8("[{\"FltNbr\":\"QV5101\",\"Paxes\":[{\"ID\":\"P1\",\"Name\":\"O'NEIL/"
                              "J\",\"BAG_PC\":2,\"WT\":12.5,\"IsCIP\":true,"
                              "\"R\":null,\"Segments\":[{\"SeatNbr\":\" "
                              "1A\",\"BDS\":\"B\"}],\"Preference\":{\"TABOO\":\"\\u4e2d\\u0022x\",\"A\":[]}}]}]");
        // The pieces are structural characters, number parts, literal fragments, escapes,
        // multibyte characters, a raw unpaired surrogate and U+FFFE.
        const QStringList pieces = {"\"",
                                    "\\",
                                    "{",
                                    "}",
                                    "[",
                                    "]",
                                    ",",
                                    ":",
                                    "0",
                                    "1",
                                    "-",
                                    ".",
                                    "e",
                                    "+",
                                    "n",
                                    "t",
                                    "null",
                                    "true",
                                    " ",
                                    "\t",
                                    "é",
                                    "中",
                                    "\\u",
                                    "\\ud800",
                                    "\\n",
                                    "😀",
                                    QString(QChar(0xd800)),
                                    QString(QChar(0xfffe))};
        // A fixed seed makes every run produce the same texts, so a failure can be reproduced.
        QRandomGenerator rng(20240501);
        int accepted = 0;
        for (int round = 0; round < 3000; ++round) {
            QString text = seed;
            // One to three edits per round.
            const int edits = 1 + int(rng.bounded(3));
            for (int e = 0; e < edits; ++e) {
                // The position is bounded by the current length. Edits remove at most nine
                // characters, far fewer than the seed holds, so the text never empties.
                const qsizetype at = rng.bounded(int(text.size()));
                switch (rng.bounded(3)) {
                case 0:
                    text.remove(at, 1 + rng.bounded(3));
                    break;
                case 1:
                    text.insert(at, pieces.at(rng.bounded(int(pieces.size()))));
                    break;
                default:
                    text.replace(at, 1, pieces.at(rng.bounded(int(pieces.size()))));
                    break;
                }
            }
            const QString d = compareReaders(text);
            // A failure prints the mutated text and the first difference found.
            if (!d.isEmpty())
                QFAIL(qPrintable(text + QStringLiteral(" -> ") + d));
            JsonReply scan;
            // Parsed again only to count how many rounds were accepted.
            accepted += scan.parse(text) ? 1 : 0;
        }
        // The edits leave both kinds of document in good numbers.
        QVERIFY(accepted > 300);
        QVERIFY(accepted < 2700);
    }
};

QTEST_GUILESS_MAIN(TestJsonReply)
#include "tst_jsonreply.moc"
