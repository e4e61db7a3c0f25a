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
};

QTEST_GUILESS_MAIN(TestImportedTexts)
#include "tst_importedtexts.moc"
