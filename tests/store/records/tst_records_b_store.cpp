/*
 * Round-trips each record kind through a throwaway SQLite file: a write-side entity is saved
 * through the shared PersistenceLayer, read back with the matching read-side class's Query, and
 * compared property by property by name. init points AppPaths at a fresh temporary directory and
 * opens the database file there before every test, and cleanup closes it, so each test starts with
 * no tables. Further slots pin the column lists of the position-filled read classes, how stored
 * flags and dates are parsed, how meteorological report text is split into fields, how product
 * notices are updated, and what Query answers when a table is absent or a clause is malformed.
 */
#include "platform/AppPaths.h"
#include "store/core/EntityObject.h"
#include "store/core/NamingRule.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"
#include "store/records/AirSupplyItemEntity.h"
#include "store/records/AirportEntity.h"
#include "store/records/CrewEntity.h"
#include "store/records/FlightRecordEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/MeteoEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/SeatUpGradePrice.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/ServiceEvent.h"
#include "store/records/ServiceProductsEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/SupplyInvEntity.h"
#include "store/records/WeatherEntity.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// Fixed local time with milliseconds; makeRow adds n seconds, so the full and sparse rows carry
// different times.
const QDateTime kStamp(QDate(2024, 5, 1), QTime(10, 20, 30, 123), Qt::LocalTime);

// Row "n" of a write-side kind: every property set to a text naming it; with sparse, every other
// property left unset (NULL in the store, "" when read).
template <class W> W makeRow(int n, bool sparse)
{
    W row;
    const QMetaObject &mo = W::staticMetaObject;
    // Starting at propertyOffset visits only the class's own properties, not inherited ones.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        // The index counts from the start of the whole property table, so which properties are
        // skipped depends on the offset.
        if (sparse && i % 2)
            continue;
        switch (p.metaType().id()) {
        // Bool is written true so a stored value can be told from the false an unset column reads
        // back as.
        case QMetaType::Bool:
            p.writeOnGadget(&row, true);
            break;
        case QMetaType::QDateTime:
            p.writeOnGadget(&row, kStamp.addSecs(n));
            break;
        default:
            // The text names the property and the row and holds an apostrophe and a non-ASCII
            // letter, so quoting and encoding are both exercised and each column gets a distinct
            // value; for example, a property named code in row 1 gets "code-1'é".
            p.writeOnGadget(&row, QStringLiteral("%1-%2'é").arg(QString::fromLatin1(p.name())).arg(n));
        }
    }
    return row;
}

// Every read-side property that the write side also has must come back as written ("" for NULL).
template <class W, class R> void compareRecord(const R &got, const W &put)
{
    const QMetaObject &rmo = R::staticMetaObject;
    const QMetaObject &wmo = W::staticMetaObject;
    for (int i = rmo.propertyOffset(); i < rmo.propertyCount(); ++i) {
        const QMetaProperty rp = rmo.property(i);
        const int w = wmo.indexOfProperty(rp.name());
        // Read-side properties the write side lacks have nothing to compare against and are
        // skipped.
        if (w < 0)
            continue;
        const QVariant expected = wmo.property(w).readOnGadget(&put);
        const QVariant actual = rp.readOnGadget(&got);
        // Text properties must never be null, even for a NULL column, and are compared by string
        // form, so an unset write-side value ("") must equal the read side's empty text.
        if (rp.metaType().id() == QMetaType::QString) {
            QVERIFY2(!actual.toString().isNull(), rp.name());
            QVERIFY2(actual.toString() == expected.toString(),
                     qPrintable(QStringLiteral("%1: %2 != %3")
                                    .arg(QString::fromLatin1(rp.name()), actual.toString(), expected.toString())));
        } else {
            // Other types are compared as QVariants, so type and value both have to match.
            QVERIFY2(actual == expected, rp.name());
        }
    }
}

template <class W, class R> void roundTrip()
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    const W full = makeRow<W>(1, false);
    const W sparse = makeRow<W>(2, true);
    QVERIFY(layer.save(full));
    QVERIFY(layer.save(sparse));
    // The write type must land in the very table the read class queries, or the reads below would
    // look elsewhere.
    QCOMPARE(PersistenceLayer::tableName<W>(), R::TableName());

    // The clause decides the order.
    const QList<R> rows = R::Query(QStringLiteral("order by pk desc"));
    QCOMPARE(rows.size(), 2);
    // Rows come newest first, so index 0 is the sparse row saved second.
    compareRecord(rows.at(0), sparse);
    // A failed QVERIFY only returns from the helper, so the failure is checked here to stop before
    // reading further rows.
    if (QTest::currentTestFailed())
        return;
    compareRecord(rows.at(1), full);
    if (QTest::currentTestFailed())
        return;

    // A clause on the first column, with a value holding an apostrophe, finds exactly its row.
    const QMetaProperty first = W::staticMetaObject.property(W::staticMetaObject.propertyOffset());
    // The key is the full row's first text, which contains an apostrophe, so Sql::quote must
    // double it for the clause to match.
    const QString key = first.readOnGadget(&full).toString();
    // This relies on the read class's first column being the column of the write type's first
    // property.
    const QList<R> one = R::Query(QStringLiteral("where %1=%2").arg(R::Columns().first(), Sql::quote(key)));
    QCOMPARE(one.size(), 1);
    compareRecord(one.at(0), full);
    // A null clause returns every row, here both saved ones.
    QCOMPARE(R::Query(QString()).size(), 2);
}

// Maps each row name to the round trip of one write/read pair; the function-local static is built
// once, on first use.
const QMap<QString, std::function<void()>> &kinds()
{
    static const QMap<QString, std::function<void()>> map = {
        {"preference", roundTrip<PassengerPreferenceEntity, _PsgPreference>},
        {"baggage", roundTrip<PassengerBaggageEntity, _PsgBaggage>},
        {"complain", roundTrip<PassengerComplainEntity, _PsgComplain>},
        {"service event", roundTrip<ServiceEventEntity, _ServiceEvent>},
        {"airport", roundTrip<AirportEntity, _AirportEntity>},
        {"station contact", roundTrip<StationContactEntity, _StationContactEntity>},
        {"weather", roundTrip<WeatherEntity, _WeatherEntity>},
        {"meteo", roundTrip<MeteoEntity, _MeteoEntity>},
        {"flight record", roundTrip<FlightRecordEntity, _FlightRecordEntity>},
        {"crew", roundTrip<CrewEntity, _CrewEntity>},
        {"upgrade price", roundTrip<SeatUpGradePrice, _SeatUpGradePrice>},
        {"product", roundTrip<ProductEntity, _ProductEntity>},
        {"meal", roundTrip<MealEntity, _MealEntity>},
        {"supply sheet", roundTrip<SupplyInvEntity, _SupplyInvEntity>},
        {"supply item", roundTrip<AirSupplyItemEntity, _AirSupplyItemEntity>},
        {"seat view", roundTrip<SeatViewEntity, _SeatViewEntity>},
    };
    return map;
}

// Applies NamingRule to each own property in declaration order, giving the list a position-filled
// class's Columns must equal.
template <class R> QStringList namedColumns()
{
    QStringList out;
    const QMetaObject &mo = R::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        out << NamingRule::apply(QString::fromLatin1(mo.property(i).name()));
    return out;
}

// Puts one stored report through the reader.
_MeteoEntity storedReport(const QString &type, const QString &desc)
{
    // Only the airport code, type and description are set; the fields checked later are derived
    // when the row is read.
    MeteoEntity row;
    row.cde3 = QStringLiteral("PEK");
    row.type = type;
    row.desc = desc;
    PersistenceLayer::shared().save(row);
    // The newest row is the one just saved; value(0) gives a default-constructed record if the
    // query returns nothing.
    return _MeteoEntity::Query(QStringLiteral("order by pk desc")).value(0);
}
} // namespace

class TestRecordsBStore : public QObject
{
    Q_OBJECT

private:
    // Replacing this in init destroys the previous directory, which removes it with its database
    // file.
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The home is pointed at the new directory before DataBasePath is read for the file to
        // open.
        AppPaths::setHome(m_dir->path());
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
    }
    // Closing after each test releases the file before the next init removes its directory.
    void cleanup() { PersistenceLayer::shared().close(); }

    void saveAndQueryBack_data()
    {
        QTest::addColumn<QString>("kind");
        // One row per map entry, named by its key.
        for (const QString &k : kinds().keys())
            QTest::newRow(qPrintable(k)) << k;
    }
    void saveAndQueryBack()
    {
        QFETCH(QString, kind);
        // Each key came from the same map, so the lookup always finds a function to call.
        kinds().value(kind)();
    }

    // Position-filled classes: the i-th column must name the property it fills.
    void columnsFollowTheProperties()
    {
        QCOMPARE(_PsgPreference::Columns(), namedColumns<_PsgPreference>());
        QCOMPARE(_PsgBaggage::Columns(), namedColumns<_PsgBaggage>());
        QCOMPARE(_PsgComplain::Columns(), namedColumns<_PsgComplain>());
        QCOMPARE(_ServiceEvent::Columns(), namedColumns<_ServiceEvent>());
        QCOMPARE(_AirportEntity::Columns(), namedColumns<_AirportEntity>());
        QCOMPARE(_StationContactEntity::Columns(), namedColumns<_StationContactEntity>());
        QCOMPARE(_WeatherEntity::Columns(), namedColumns<_WeatherEntity>());
        QCOMPARE(_FlightRecordEntity::Columns(), namedColumns<_FlightRecordEntity>());
        QCOMPARE(_CrewEntity::Columns(), namedColumns<_CrewEntity>());
        QCOMPARE(_SeatUpGradePrice::Columns(), namedColumns<_SeatUpGradePrice>());
        QCOMPARE(_ProductEntity::Columns(), namedColumns<_ProductEntity>());
        QCOMPARE(_SeatViewEntity::Columns(), namedColumns<_SeatViewEntity>());
        // The two lists that differ from their properties' order.
        QCOMPARE(_MeteoEntity::Columns(),
                 (QStringList{"cde_3", "ldte", "temp", "type", "alter_msg", "desc", "create_date"}));
        // Only these positions and the meal list's size of 27 are pinned for the two lists whose
        // order differs.
        QCOMPARE(_MealEntity::Columns().at(8), QStringLiteral("create_date"));
        QCOMPARE(_MealEntity::Columns().size(), 27);
        QCOMPARE(_AirSupplyItemEntity::Columns().at(13), QStringLiteral("rec_num_od"));
    }

    // An import creates a history table by saving one empty row, which every "" query returns.
    void emptyCreationRowStays()
    {
        PersistenceLayer &layer = PersistenceLayer::shared();
        // A default-constructed row is stored first and must stay as a row of its own.
        QVERIFY(layer.save(PassengerBaggageEntity()));
        PassengerBaggageEntity bag;
        bag.psgId = QStringLiteral("C1");
        bag.pieces = QStringLiteral("2");
        bag.piecesSpec = true;
        QVERIFY(layer.save(bag));
        // With an empty clause rows come back in save order, the empty creation row first.
        const QList<_PsgBaggage> all = _PsgBaggage::Query(QStringLiteral(""));
        QCOMPARE(all.size(), 2);
        // Unset text columns read back as empty strings and the unset flag as false.
        QCOMPARE(all.at(0).psgId, QStringLiteral(""));
        QCOMPARE(all.at(0).createDate, QStringLiteral(""));
        QVERIFY(!all.at(0).piecesSpec);
        QVERIFY(all.at(1).piecesSpec);
        QCOMPARE(_PsgBaggage::Query(QStringLiteral("where psg_id='C1'")).size(), 1);
    }

    void historyFlagIsOnlyTheTextOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("flag");
        // Only the exact text "1" reads as true; "true", "Y", "2", "0", empty and NULL all read as
        // false.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("Y") << "Y" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("null") << QString() << false;
    }
    void historyFlagIsOnlyTheTextOne()
    {
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        PersistenceLayer &layer = PersistenceLayer::shared();
        // Saving an empty entity creates the table so the raw insert below has somewhere to write;
        // that row has no psg_id of C, so the query finds one row.
        QVERIFY(layer.save(PassengerComplainEntity()));
        // NULL is written unquoted so the column is truly NULL, not the four-letter text.
        const QString value = stored.isNull() ? QStringLiteral("NULL") : Sql::quote(stored);
        QVERIFY(layer.executeSql(
            QStringLiteral("insert into passenger_complain_entity (psg_id, event_date_specified) values ('C', %1)")
                .arg(value)));
        const QList<_PsgComplain> rows = _PsgComplain::Query(QStringLiteral("where psg_id='C'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).eventDateSpecified, flag);
    }

    void meteoReportText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("desc");
        // Expected condition, lowT, highT, city; "-" for a field that must stay null.
        QTest::addColumn<QStringList>("expected");

        const QString place = QStringLiteral("机场实况：北京(首都)机场");
        const QString temps = QStringLiteral("气温为25℃，露点温度为-3℃");
        // Type 1 is split on the fullwidth semicolon; five parts are enough. The city is the text
        // after the colon up to the last opening parenthesis, and in the fifth part the air
        // temperature (25) becomes highT while the dew point (-3) becomes lowT.
        QTest::newRow("type 1") << "1" << QStringList{place, "b", "c", "d", temps}.join(QChar(0xFF1B))
                                << QStringList{"-", "-3", "25", "北京"};
        // With two temperature pairs in the fifth part, the last pair gives both values: 7 and
        // 1.5.
        QTest::newRow("type 1, last temperature wins")
            << "1"
            << QStringList{place, "", "", "", temps + QStringLiteral(" 气温为7℃，露点温度为1.5℃")}.join(QChar(0xFF1B))
            << QStringList{"-", "1.5", "7", "北京"};
        // The city stops at the last opening parenthesis, so an earlier parenthesis stays inside
        // it.
        QTest::newRow("type 1, greedy place")
            << "1" << QStringList{QStringLiteral("报：上海(虹桥)国际(T2)机场"), "", "", "", ""}.join(QChar(0xFF1B))
            << QStringList{"-", "-", "-", QStringLiteral("上海(虹桥)国际")};
        // Four parts are too few for type 1, so every field stays null.
        QTest::newRow("type 1, four parts")
            << "1" << QStringList{place, "b", "c", temps}.join(QChar(0xFF1B)) << QStringList{"-", "-", "-", "-"};
        // ASCII semicolons do not split the text, so the parts are not found.
        QTest::newRow("type 1, ascii semicolons")
            << "1" << QStringList{place, "b", "c", "d", temps}.join(';') << QStringList{"-", "-", "-", "-"};
        const QStringList seven{"广州", "a", "b", "c", "d", "小雨", "f"};
        // Type 3 needs seven parts: the first is the city and the sixth the condition, with
        // temperatures left null.
        QTest::newRow("type 3") << "3" << seven.join(QChar(0xFF1B)) << QStringList{"小雨", "-", "-", "广州"};
        // Empty parts give empty, not null, city and condition.
        QTest::newRow("type 3, empty parts kept")
            << "3" << QStringList{"", "", "", "", "", "", ""}.join(QChar(0xFF1B)) << QStringList{"", "-", "-", ""};
        QTest::newRow("type 3, six parts")
            << "3" << seven.mid(0, 6).join(QChar(0xFF1B)) << QStringList{"-", "-", "-", "-"};
        QTest::newRow("type 3, ascii semicolons") << "3" << seven.join(';') << QStringList{"-", "-", "-", "-"};
        // Any other type leaves all four fields null.
        QTest::newRow("other type") << "2" << QStringList{place, "b", "c", "d", temps, "x", "y"}.join(QChar(0xFF1B))
                                    << QStringList{"-", "-", "-", "-"};
    }
    void meteoReportText()
    {
        QFETCH(QString, type);
        QFETCH(QString, desc);
        QFETCH(QStringList, expected);
        const _MeteoEntity r = storedReport(type, desc);
        // desc itself must come back unchanged while the four fields are derived from it.
        QCOMPARE(r.desc, desc);
        const QStringList got{r.condition, r.lowT, r.highT, r.city};
        // "-" marks a field that must be null, which QCOMPARE against "" could not prove.
        for (int i = 0; i < 4; ++i) {
            if (expected.at(i) == QLatin1String("-"))
                QVERIFY2(got.at(i).isNull(), qPrintable(QString::number(i) + ": " + got.at(i)));
            else
                QCOMPARE(got.at(i), expected.at(i));
        }
    }

    void flightRecordTimeAndKey()
    {
        PersistenceLayer &layer = PersistenceLayer::shared();
        FlightRecordEntity entry;
        entry.content = QStringLiteral("log");
        entry.createDateTime = kStamp;
        QVERIFY(layer.save(entry));
        // The raw insert stores text that is not a date, so reading it must give an invalid
        // QDateTime rather than drop the row.
        QVERIFY(layer.executeSql(QStringLiteral(
            "insert into flight_record_entity (content, create_date_time) values ('bad', 'yesterday')")));
        const QList<_FlightRecordEntity> rows = _FlightRecordEntity::Query(QStringLiteral("order by pk"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).createDateTime, kStamp);
        // pk is read as text and counts from 1 in save order.
        QCOMPARE(rows.at(0).pk, QStringLiteral("1"));
        QVERIFY(!rows.at(1).createDateTime.isValid());
        QCOMPARE(rows.at(1).pk, QStringLiteral("2"));
    }

    void updateContentChangesOnlyItsNotices_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "P1"
                               << "新的说明";
        QTest::newRow("comment in text") << "P1"
                                         << "x' --";
        // Texts and keys carrying apostrophes, comment markers or a whole statement must be stored
        // as literal text and match only their own key.
        QTest::newRow("statement in text") << "P1"
                                           << "'; delete from product_entity; --";
        QTest::newRow("hostile key") << "P1' or '1'='1"
                                     << "x";
    }
    void updateContentChangesOnlyItsNotices()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        PersistenceLayer &layer = PersistenceLayer::shared();
        // Two rows share the key and a third has another, so the update's reach by productId can
        // be seen.
        for (const QString &id : {key, key, QStringLiteral("P2")}) {
            ProductEntity p;
            p.productId = id;
            p.description = QStringLiteral("old");
            QVERIFY(layer.save(p));
        }
        _ProductEntity notice = _ProductEntity::Query(QStringLiteral("order by pk")).value(0);
        // updateContent changes the in-memory description as well as every stored row with the
        // same productId.
        notice.updateContent(text);
        QCOMPARE(notice.description, text);

        const QList<_ProductEntity> rows = _ProductEntity::Query(QStringLiteral("order by pk"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).description, text);
        QCOMPARE(rows.at(1).description, text); // same productId: both notices
        // The other key's row keeps its text and the table still holds three rows, so the text
        // never ran as a statement.
        QCOMPARE(rows.at(2).description, QStringLiteral("old"));
    }

    void serviceProductsAnswerNothing()
    {
        // With no table name this kind's Query answers with no value at all, unlike the empty
        // lists of the other kinds.
        QVERIFY(!_ServiceProductsEntity::Query(QStringLiteral("")).has_value());
        QVERIFY(_ServiceProductsEntity::TableName().isNull());
    }

    void missingTableGivesEmpty()
    {
        // No row of these kinds has been saved in this test's fresh database, so the tables are
        // absent and Query gives an empty list; a malformed clause also gives an empty list rather
        // than a failure.
        QCOMPARE(_CrewEntity::Query(QString()).size(), 0);
        QCOMPARE(_SupplyInvEntity::Query(QStringLiteral("where nonsense(")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordsBStore)
#include "tst_records_b_store.moc"
