#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

// What the imports store of a reply's values, whichever reader took the reply: a whole number beyond 64 bits
// keeps the digits the reply wrote, and a text keeps no character that a property list cannot hold (the
// store's texts go into the crew's records and the user defaults).
class TestImportedTexts : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    // A lone surrogate escape: strict JSON refuses the reply, so it is read the slower way.
    static QString fallback() { return QStringLiteral("\\ud800"); }

    // One reply of each kind, with `value` (JSON text) in one place and `other` (the text of a string) in
    // another.
    static QString reply(const QString &kind, const QString &value, const QString &other)
    {
        if (kind == QLatin1String("flight"))
            return QStringLiteral(R"([{"FltNbr":"QV5101","Legs":[{"Tail":"%2","DepApt":"PEK","ArrApt":"SHA",
                                     "Segments":[{"DepApt":"PEK","ArrApt":"SHA","BWT":%1}]}]}])")
                .arg(value, other);
        if (kind == QLatin1String("contacts"))
            return QStringLiteral(R"([{"apt":"首都","aptcode":"PEK","tele0":%1,"comment":"%2"}])").arg(value, other);
        if (kind == QLatin1String("manifest"))
            return QStringLiteral(R"([{"FltNbr":"QV5101","FltDate":"2024-05-01","Paxes":[{"ID":"P1","Name":"ZHANG/WEI",
                                     "CNIN":"张伟","PNR":%1,"Remark":"%2","WithECIF":"Y","Preference":{"TABOO":%1},
                                     "Segments":[{"DepApt":"PEK","ArrApt":"SHA","SeatNbr":"1A","BDS":"B"}]}]}])")
                .arg(value, other);
        if (kind == QLatin1String("products"))
            return QStringLiteral(R"([{"id":"1","name":%1,"dsc":"%2"}])").arg(value, other);
        return QString();
    }

    static void import(const QString &kind, const QString &text)
    {
        DataManager dm;
        if (kind == QLatin1String("flight"))
            QVERIFY(dm.SaveFlight1(text, QStringLiteral("QV5101")));
        else if (kind == QLatin1String("contacts"))
            QVERIFY(dm.SaveStationContact(text));
        else if (kind == QLatin1String("manifest"))
            QVERIFY(dm.SavePassenger1(text, QStringLiteral("QV5101"), 1));
        else if (kind == QLatin1String("products"))
            QVERIFY(dm.SaveProduct(text));
        else
            QFAIL("no such import");
    }

    // Every kind reply() makes, each also with a reply that is read the slower way.
    static void importRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("other");
        auto add = [](const char *name, const char *kind, const char *table, const char *column) {
            QTest::addRow("%s", name) << kind << table << column << QStringLiteral("x");
            QTest::addRow("%s, read the slower way", name) << kind << table << column << fallback();
        };
        add("flight information", "flight", "flight_entity", "bwt");
        add("station contact", "contacts", "station_contact_entity", "tel");
        add("manifest", "manifest", "passenger_entity", "PNR");
        add("passenger history", "manifest", "passenger_preference_entity", "taboo");
        add("product notice", "products", "product_entity", "title");
    }

private Q_SLOTS:
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    void wholeNumbersBeyond64BitsKeepTheirDigits_data() { importRows(); }
    void wholeNumbersBeyond64BitsKeepTheirDigits()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, other);
        for (const QString &digits :
             {QStringLiteral("12345678901234567890"), QStringLiteral("-98765432109876543210")}) {
            import(kind, reply(kind, digits, other));
            QCOMPARE(ImportFixture::rows(table, {column}), QList<QStringList>{{digits}});
        }
    }

    void textsKeepNoCharacterAPropertyListCannotHold_data() { importRows(); }
    void textsKeepNoCharacterAPropertyListCannotHold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, other);
        // Each such character is left out; tab, line feed and carriage return stay.
        import(kind, reply(kind, QStringLiteral(R"("张\u001f伟\u0007 \u0000a\tb\r\nc\ufffe\uffff")"), other));
        QCOMPARE(ImportFixture::rows(table, {column}), QList<QStringList>{{QStringLiteral("张伟 a\tb\r\nc")}});
    }

    // Each such character alone, in each text an import takes it from, read strictly and the slower way
    // (a lone surrogate escape is read only the slower way): it is left out, and the text is the same
    // whichever way the reply was read.
    void eachUnfitCharacterIsLeftOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("stored");
        // %1: the character's escape; %2: a text elsewhere in the reply.
        auto passenger = [](const char *name, const char *taboo, const char *seat) {
            return QStringLiteral(R"([{"FltNbr":"QV5101","FltDate":"2024-05-01","Paxes":[{"ID":"P1","Name":"@N",
                                     "Remark":"%2","WithECIF":"Y","Preference":{"TABOO":"@T"},
                                     "Segments":[{"DepApt":"PEK","ArrApt":"SHA","SeatNbr":"@S","BDS":"B"}]}]}])")
                .replace(QStringLiteral("@N"), QString::fromUtf8(name))
                .replace(QStringLiteral("@T"), QString::fromUtf8(taboo))
                .replace(QStringLiteral("@S"), QString::fromUtf8(seat));
        };
        struct Place {
            const char *name;
            const char *kind;
            QString text;
            const char *table;
            QStringList columns;
            QStringList stored;
        };
        const QList<Place> places = {
            {"seat number",
             "manifest",
             passenger("ZHANG/WEI", "不吃", "1%1A"),
             "passenger_entity",
             {"SeatNbr"},
             {"1A"}},
            {"passenger name",
             "manifest",
             passenger("ZHANG%1/WEI", "不吃", "1A"),
             "passenger_entity",
             {"Name"},
             {"ZHANG/WEI"}},
            {"history text",
             "manifest",
             passenger("ZHANG/WEI", "不%1吃", "1A"),
             "passenger_preference_entity",
             {"taboo"},
             {"不吃"}},
            {"flight number",
             "flight",
             QStringLiteral(R"([{"FltNbr":"Q%1V5101","Legs":[{"Tail":"%2","DepApt":"PEK","ArrApt":"SHA",
                              "Segments":[{"DepApt":"PEK","ArrApt":"SHA"}]}]}])"),
             "flight_entity",
             {"qv", "flight_id"},
             {"QV", "5101"}},
        };
        const struct {
            const char *name;
            const char *escape;
            bool strictJson;
        } characters[] = {{"a C0 control", "\\u0007", true},
                          {"U+FFFE", "\\ufffe", true},
                          {"U+FFFF", "\\uffff", true},
                          {"a lone high surrogate", "\\ud800", false},
                          {"a lone low surrogate", "\\udc00", false}};
        for (const Place &p : places) {
            for (const auto &c : characters) {
                const QString escape = QString::fromLatin1(c.escape);
                if (c.strictJson)
                    QTest::addRow("%s: %s", p.name, c.name)
                        << p.kind << p.text.arg(escape, u"x") << p.table << p.columns << p.stored;
                QTest::addRow("%s: %s, read the slower way", p.name, c.name)
                    << p.kind << p.text.arg(escape, fallback()) << p.table << p.columns << p.stored;
            }
        }
    }
    void eachUnfitCharacterIsLeftOut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, stored);
        import(kind, text);
        QCOMPARE(ImportFixture::rows(table, columns), QList<QStringList>{stored});
    }
};

QTEST_GUILESS_MAIN(TestImportedTexts)
#include "tst_importedtexts.moc"
