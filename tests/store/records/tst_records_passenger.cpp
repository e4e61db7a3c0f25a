/*
 * Tests passenger manifest records against a SQLite table built from the entity's own create
 * statement, in a fresh temporary home for each test. Rows are inserted directly as text through
 * SqliteManager, bypassing the entity, and read back through _PassengerEntity's static queries.
 * This pins how columns reach fields by position, how NULL turns into an empty string, which
 * values are aliases or derived flags, and how seats and boarding numbers are read. init also
 * resets the process-wide globals so a selected passenger cannot carry over between tests. Several
 * checks confirm that quotes in filter and update arguments stay inside their SQL literals.
 */
#include "platform/AppPaths.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteManager.h"
#include "store/records/PassengerEntity.h"

#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestRecordsPassenger : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // One manifest row as the import writes it: every listed column as text.
    static bool insert(const SqlValues &values)
    {
        // The defaults give every row the same day, flight, name and code P1, a boarding number
        // and one bag. Keys in values replace them, so a caller sets only what its check is about.
        SqlValues row{
            {"create_date", "20240105"}, {"flight_id", "QV1234"}, {"Name", "ZHANG/SAN"}, {"Code", "P1"}, {"ID", "P1"},
            {"BnNbr", "BN001"},          {"BAG_PC", "1"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        // The insert result is returned so callers can QVERIFY it.
        return SqliteManager().Insert("passenger_entity", row);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setHome(m_dir->path());
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        // The table comes from CreateTableSql, so the statement pinned below is the one these
        // tests actually run against.
        QVERIFY(PersistenceLayer::shared().executeSql(_PassengerEntity::CreateTableSql()));
        // Clears any passenger selected by an earlier test.
        AppGlobals::instance().reset();
    }
    void cleanup() { PersistenceLayer::shared().close(); }

    void tableAndColumnList()
    {
        SqliteManager db;
        const SqlRows info = db.Select("pragma_table_info('passenger_entity')", {"name", "type"}, "");
        // 133 table columns are pk, create_date and the 131 listed ones. That puts pk at index 0
        // and PA at 132, and leaves Columns() without pk or create_date.
        QCOMPARE(info.size(), 133);
        QCOMPARE(info.at(0).value("name"), "pk");
        QCOMPARE(info.at(132).value("name"), "PA");
        const QStringList cols = _PassengerEntity::Columns();
        QCOMPARE(cols.size(), 131);
        // Columns() has its own order, with Name and Code before flight_id, unlike the table's
        // order. Positions in this list are the ones Query reads by.
        QCOMPARE(cols.mid(0, 5), (QStringList{"Name", "Code", "flight_id", "flight_date", "CNIN"}));
        // The list spells "is_recommended" in lower case while the table declares
        // "is_Recommended", which is why the membership check below lower-cases both sides.
        QCOMPARE(cols.mid(cols.indexOf("ArrCity"), 7),
                 (QStringList{"ArrCity", "has_prefer", "has_baggage", "has_complain", "has_event", "is_recommended",
                              "PsgCTC"}));
        QCOMPARE(cols.mid(cols.size() - 5), (QStringList{"IsWEB", "IsMOB", "IsRFW", "IsMAAS", "PA"}));
        QVERIFY(!cols.contains("create_date"));
        // Every listed column exists in the table (names compare without case, as SQLite does).
        QStringList tableCols;
        for (const SqlRow &r : info)
            tableCols << r.value("name").toLower();
        for (const QString &c : cols)
            QVERIFY2(tableCols.contains(c.toLower()), qPrintable(c));
    }

    // Stores in use hold the table as this statement made it: the text, column order and declarations
    // included, stay as they are whatever the field list looks like.
    void createStatementKeepsTheStoresTable()
    {
        // Only SeatNbr and the five has_/is_ flags carry a TEXT declaration, and "is_Recommended"
        // keeps its mixed case. Changing either alters the text compared here.
        QCOMPARE(
            _PassengerEntity::CreateTableSql(),
            QStringLiteral(
                "create table passenger_entity(pk INTEGER PRIMARY "
                "KEY,create_date,flight_id,flight_date,Name,Code,CNIN,PartyNbr,BnNbr,CkiApt,PNR,PNR_CRS,Gender,FOID,"
                "FOID_Type,TKNE,PSPT,PSPT_Nation,PSPT_Birth,IsFF,FFNo,FFAirline,FFPoint,FFType,FFFlag,IsFR,FRNo,"
                "FRAirline,FRType,FRFlag,BAG_PC,BAG_WT,AVIH_PC,AVIH_WT,FBA,FBAUnit,BAGTAG,IsCUSS,IsSTSP,IsCIP,IsVIP,"
                "IsVIPAcp,IsWithINF,IsINF,IsINFS,INFName,INFTKNE,INFAge,INFNbr,IsCHD,IsUM,IsSTCR,IsACS,IsADSR,IsAPI,"
                "IsASR,IsBLND,IsBSCT,IsCBBG,IsDEAF,IsDEPA,IsDEPU,IsWEAP,IsFIM,IsEDI,EXST,IsNREC,IsNRS,PAD,IsURES,"
                "IsIDOCS,R,OSR,SNR,UPG,PUPG,DNG,PDNG,MCO,WCH,IsSA,SIP,PETC_PC,PETC_WT,SP,SP_Airline,SPML,SPML_RES,"
                "SPML_CNT,MFltNbr,MClass,CTC,PSM,MSG,PIL,PCTC,Inbound,XInbound,Outbound,XOutbound,AcceptAgent,"
                "AcceptPID,AcceptTime,UpdateTime,Remark,DCP,DepApt,ArrApt,SeatNbr TEXT,Class,BDS,IsBDay,WithECIF,"
                "DepCity,ArrCity,has_prefer TEXT,has_baggage TEXT,has_complain TEXT,has_event TEXT,"
                "is_Recommended TEXT,PsgCTC,IsDCP,email,STSP,STSPOwner,queryFltNbr,ID,TS,IsWEB,IsRFW,IsMOB,IsMAAS,"
                "PA);"));
    }

    void queryFillsFieldsAliasesAndFlags()
    {
        // The first segment fills the columns that aliases and flags read: FOID, PA, Outbound,
        // AcceptTime and has_prefer.
        QVERIFY(insert({{"DepApt", "PEK"},
                        {"ArrApt", "SHA"},
                        {"SeatNbr", " 12A"},
                        {"Class", "F"},
                        {"BDS", "x/0"},
                        {"FOID", "110101"},
                        {"PA", "HV"},
                        {"Outbound", "QV55"},
                        {"AcceptTime", "08:00"},
                        {"has_prefer", "1"},
                        {"IsMOB", "N"},
                        {"IsRFW", "Y"}}));
        // A second segment with the same code P1.
        QVERIFY(insert({{"DepApt", "SHA"}, {"ArrApt", "CAN"}, {"SeatNbr", "3C"}, {"Class", "Y"}, {"BDS", "x/1"}}));
        const QList<_PassengerEntity> ps = _PassengerEntity::Query(QString());
        // Rows are not merged by passenger code: two rows give two records.
        QCOMPARE(ps.size(), 2); // one record per segment
        const _PassengerEntity &p = ps.at(0);
        QCOMPARE(p.Name, "ZHANG/SAN");
        // The leading space is kept here; only QuerySeats trims.
        QCOMPARE(p.SeatNbr, " 12A");
        // The PA column is read into the lower-case field pa.
        QCOMPARE(p.pa, "HV");
        QCOMPARE(p.IsMOB, "N");
        QCOMPARE(p.IsRFW, "Y");
        // CNIN was never inserted, so it is NULL in the row and reads as an empty, non-null
        // string.
        QCOMPARE(p.CNIN, QStringLiteral("")); // NULL -> ""
        QVERIFY(!p.CNIN.isNull());
        // create_date is not in Columns(), so neither the field nor its accessor is filled.
        QVERIFY(p.create_date.isNull()); // not read
        QVERIFY(p.createDate().isNull());
        // code() returns FOID "110101", not the Code column "P1".
        QCOMPARE(p.code(), "110101"); // the document number, not Code
        QCOMPARE(p.seatNo(), " 12A");
        QCOMPARE(p.cabin(), "F");
        QCOMPARE(p.dtime(), "08:00");
        QCOMPARE(p.passengerId(), "P1");
        // transit holds the Outbound column.
        QCOMPARE(p.transit, "QV55");
        QVERIFY(p.hasPrefer);
        QCOMPARE(ps.at(1).DepApt, "SHA");
        QCOMPARE(ps.at(1).BDS, "x/1");
        // The names the screens sort by.
        for (const char *name : {"seatNo", "boardingNo", "stsp", "pa", "passengerName"}) {
            const int idx = _PassengerEntity::staticMetaObject.indexOfProperty(name);
            QVERIFY2(idx >= 0, name);
            QVERIFY(_PassengerEntity::staticMetaObject.property(idx).readOnGadget(&p).typeId() == QMetaType::QString);
        }
        // Aliases are copies taken at read time.
        _PassengerEntity changed = p;
        changed.FFNo = QStringLiteral("QV999");
        QCOMPARE(changed.ffNo(), QStringLiteral(""));
        // The filter text is passed through as SQL, quotes included.
        QCOMPARE(_PassengerEntity::Query("where DepApt=" + QStringLiteral("'SHA'")).size(), 1);
        // The record can be shared process-wide.
        AppGlobals::instance().setSelectedPassenger(std::make_shared<const _PassengerEntity>(p));
        QCOMPARE(AppGlobals::instance().selectedPassenger()->Name, "ZHANG/SAN");
    }

    // Query reads rows by position: each listed column must reach the field named like it, NULL as "".
    void everyListedColumnReachesItsField()
    {
        // The flags read as bools, so they get "1" and are checked apart from the text columns.
        const QStringList flags{"has_prefer", "has_baggage", "has_complain", "has_event", "is_recommended"};
        const QStringList cols = _PassengerEntity::Columns();
        // Each listed column gets "v" plus its index in Columns(), so a field read from the wrong
        // position shows the wrong number; SeatNbr, for example, must give "v" plus SeatNbr's own
        // index.
        SqlValues full{{"create_date", "20240105"}};
        for (qsizetype i = 0; i < cols.size(); ++i)
            full.insert(cols.at(i), flags.contains(cols.at(i)) ? QStringLiteral("1") : QStringLiteral("v%1").arg(i));
        QVERIFY(SqliteManager().Insert("passenger_entity", full));
        // The second row sets only create_date, which leaves every listed column NULL.
        QVERIFY(SqliteManager().Insert("passenger_entity", {{"create_date", "20240105"}})); // NULL elsewhere

        const QList<_PassengerEntity> ps = _PassengerEntity::Query("order by pk");
        QCOMPARE(ps.size(), 2);
        // The same columns are read raw so that each field of the NULL row can be compared with
        // what the store returns.
        const SqlRows rows = SqliteManager().Select("passenger_entity", cols, "order by pk");
        const QMetaObject &mo = _PassengerEntity::staticMetaObject;
        for (qsizetype i = 0; i < cols.size(); ++i) {
            if (flags.contains(cols.at(i)))
                continue;
            // PA is the one column whose field is named differently; every other field has the
            // column's exact name.
            const QByteArray name = cols.at(i) == QLatin1String("PA") ? QByteArray("pa") : cols.at(i).toLatin1();
            const int idx = mo.indexOfProperty(name.constData());
            QVERIFY2(idx >= 0, name.constData());
            QCOMPARE(mo.property(idx).readOnGadget(&ps.at(0)).toString(), QStringLiteral("v%1").arg(i));
            const QString empty = mo.property(idx).readOnGadget(&ps.at(1)).toString();
            QCOMPARE(empty, rows.at(1).value(cols.at(i)));
            QVERIFY2(empty.isEmpty() && !empty.isNull(), name.constData());
        }
        // hasBaggage is left out because, as derivedFlags shows, it follows BAG_PC rather than
        // has_baggage.
        QVERIFY(ps.at(0).hasPrefer && ps.at(0).hasComplain && ps.at(0).hasEvent && ps.at(0).isRecommended);
        // NULL flag columns read as false.
        QVERIFY(!ps.at(1).hasPrefer && !ps.at(1).hasComplain && !ps.at(1).hasEvent && !ps.at(1).isRecommended);
        QCOMPARE(ps.at(0).seatNo(), QStringLiteral("v%1").arg(cols.indexOf("SeatNbr")));
        QCOMPARE(ps.at(0).transit, QStringLiteral("v%1").arg(cols.indexOf("Outbound")));
    }

    // The list filters sort by seat in the records rather than in SQLite: the order must be the one
    // "order by SeatNbr" gives, NULL before "", texts by their bytes, ties in row order.
    void seatOrderIsTheStoresOwn()
    {
        // "NULL" marks a row with no SeatNbr inserted. The sixteen rows get codes P0 to P15 in
        // list order.
        const QStringList seats{"12A", "",   "10C", "1C", "NULL", "12A", "1",    "b2",
                                "B2",  "é1", "e9",  " 3", "12A",  "",    "NULL", "1C0"};
        for (qsizetype i = 0; i < seats.size(); ++i) {
            SqlValues row{{"Code", QStringLiteral("P%1").arg(i)}};
            if (seats.at(i) != QLatin1String("NULL"))
                row.insert("SeatNbr", seats.at(i));
            QVERIFY(insert(row));
        }
        // A seat on another flight that would sort first if the filter were dropped.
        QVERIFY(insert({{"Code", "other"}, {"SeatNbr", "0A"}, {"flight_id", "QV9"}}));
        const auto codes = [](const QList<_PassengerEntity> &ps) {
            QStringList c;
            for (const _PassengerEntity &p : ps)
                c << p.Code;
            return c;
        };
        const QString where = QStringLiteral("where flight_id='QV1234'");
        const QStringList bySeat = codes(_PassengerEntity::QueryBySeat(where));
        // QueryBySeat must return exactly what SQLite's "order by SeatNbr" gives for the same
        // filter.
        QCOMPARE(bySeat, codes(_PassengerEntity::Query(where + " order by SeatNbr")));
        // NULL seats come first (P4, P14, in row order), then empty ones (P1, P13); " 3" follows,
        // since a space sorts below digits.
        QCOMPARE(bySeat.mid(0, 4), (QStringList{"P4", "P14", "P1", "P13"}));
        // The three "12A" rows keep their row order: P0, P5, P12.
        QCOMPARE(bySeat.mid(bySeat.indexOf("P0"), 3), (QStringList{"P0", "P5", "P12"}));
        // "é1" is last because its first UTF-8 byte is above every ASCII byte, so it sorts after
        // "e9" and "b2"; upper-case "B2" sorts before "b2".
        QCOMPARE(bySeat.last(), "P9");
        QCOMPARE(_PassengerEntity::QueryBySeat("where flight_id='QV9'").value(0).Code, "other");
        QVERIFY(_PassengerEntity::QueryBySeat("where flight_id='none'").isEmpty());
    }

    // Each source column has its own encoding: IsCIP, IsUM and IsDCP count only "1"; IsCHD and
    // IsBDay count only upper-case "Y". hasBaggage is false only when BAG_PC is "0", so an empty
    // count reads as true. The has_ and is_ flags count only "1".
    void derivedFlags_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("expected");
        QTest::newRow("cip 1") << "IsCIP"
                               << "1"
                               << "isCip" << true;
        QTest::newRow("cip Y") << "IsCIP"
                               << "Y"
                               << "isCip" << false;
        QTest::newRow("child Y") << "IsCHD"
                                 << "Y"
                                 << "isChild" << true;
        QTest::newRow("child 1") << "IsCHD"
                                 << "1"
                                 << "isChild" << false;
        QTest::newRow("child y") << "IsCHD"
                                 << "y"
                                 << "isChild" << false;
        QTest::newRow("unaccompanied 1") << "IsUM"
                                         << "1"
                                         << "isSingle" << true;
        QTest::newRow("unaccompanied Y") << "IsUM"
                                         << "Y"
                                         << "isSingle" << false;
        // isSingle comes from IsUM alone; IsSTCR does not set it.
        QTest::newRow("stretcher 1 is not unaccompanied") << "IsSTCR"
                                                          << "1"
                                                          << "isSingle" << false;
        QTest::newRow("infant Y") << "IsINF"
                                  << "Y"
                                  << "isBaby" << true;
        QTest::newRow("birthday Y") << "IsBDay"
                                    << "Y"
                                    << "isBirthday" << true;
        QTest::newRow("birthday N") << "IsBDay"
                                    << "N"
                                    << "isBirthday" << false;
        QTest::newRow("dcp 1") << "IsDCP"
                               << "1"
                               << "isDcp" << true;
        QTest::newRow("bags 0") << "BAG_PC"
                                << "0"
                                << "hasBaggage" << false;
        QTest::newRow("bags empty") << "BAG_PC"
                                    << ""
                                    << "hasBaggage" << true;
        QTest::newRow("bags 2") << "BAG_PC"
                                << "2"
                                << "hasBaggage" << true;
        // The inserted row keeps the default BAG_PC "1", so hasBaggage is true whatever
        // has_baggage holds.
        QTest::newRow("has_baggage column ignored") << "has_baggage"
                                                    << "0"
                                                    << "hasBaggage" << true;
        QTest::newRow("prefer 1") << "has_prefer"
                                  << "1"
                                  << "hasPrefer" << true;
        QTest::newRow("prefer 0") << "has_prefer"
                                  << "0"
                                  << "hasPrefer" << false;
        QTest::newRow("prefer empty") << "has_prefer"
                                      << ""
                                      << "hasPrefer" << false;
        QTest::newRow("complain 1") << "has_complain"
                                    << "1"
                                    << "hasComplain" << true;
        QTest::newRow("event 1") << "has_event"
                                 << "1"
                                 << "hasEvent" << true;
        // The column is spelled as the table declares it.
        QTest::newRow("recommended 1") << "is_Recommended"
                                       << "1"
                                       << "isRecommended" << true;
    }
    void derivedFlags()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, flag);
        QFETCH(bool, expected);
        // One row per case; every other column keeps insert()'s defaults.
        QVERIFY(insert({{column, value}}));
        const QList<_PassengerEntity> ps = _PassengerEntity::Query();
        QCOMPARE(ps.size(), 1);
        const QMetaObject &mo = _PassengerEntity::staticMetaObject;
        QCOMPARE(mo.property(mo.indexOfProperty(flag.toLatin1())).readOnGadget(&ps.at(0)).toBool(), expected);
    }

    void defaultRecordIsUnsetAndNo()
    {
        // A record not read from the store has null strings, false flags and a null seat alias.
        const _PassengerEntity p;
        QVERIFY(p.Name.isNull());
        QVERIFY(!p.isCip && !p.hasBaggage && !p.hasPrefer);
        QVERIFY(p.seatNo().isNull());
    }

    // The maximum is taken over the digits after "BN", read as a number: "BN012" counts as 12, and
    // "BN10" beats "BN9" although "BN9" is larger as text. Reading stops at the first non-digit
    // ("BN1A" gives 1); no digits, or no rows, gives 0.
    void maxBoardingNumber_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("expected");
        QTest::newRow("leading zeros") << QStringList{"BN007", "BN012", "BN009"} << 12;
        QTest::newRow("compared as numbers, not texts") << QStringList{"BN9", "BN10", "BN2"} << 10;
        QTest::newRow("unpadded beside padded") << QStringList{"BN099", "BN100", "BN98"} << 100;
        QTest::newRow("no rows") << QStringList{} << 0;
        QTest::newRow("digits then letters") << QStringList{"BN1A"} << 1;
        QTest::newRow("no digits") << QStringList{"BNX"} << 0;
    }
    void maxBoardingNumber()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, expected);
        for (const QString &bn : numbers)
            QVERIFY(insert({{"BnNbr", bn}}));
        // This boarding number is larger than all the others, so it must be kept out by the flight
        // filter.
        QVERIFY(insert({{"BnNbr", "BN999"}, {"flight_id", "QV9"}})); // another flight
        QCOMPARE(_PassengerEntity::getMaxBn("where create_date='20240105' and flight_id='QV1234'"), expected);
    }

    void maxBoardingNumberWithoutStoreIsZero()
    {
        // With the table gone, each reader returns 0 or an empty list rather than failing.
        QVERIFY(PersistenceLayer::shared().executeSql("drop table passenger_entity"));
        QCOMPARE(_PassengerEntity::getMaxBn(QString()), 0);
        QCOMPARE(_PassengerEntity::Query().size(), 0);
        QCOMPARE(_PassengerEntity::QuerySeats().size(), 0);
    }

    void seatsAreTrimmed()
    {
        QVERIFY(insert({{"SeatNbr", " 12A"}}));
        QVERIFY(insert({{"SeatNbr", "3C "}}));
        QVERIFY(insert({{"SeatNbr", "40K"}}));
        // Stored seats keep their spaces, so the filter trims in SQL, and the results come back
        // trimmed.
        QCOMPARE(_PassengerEntity::QuerySeats("where trim(SeatNbr) in ('12A','3C')"), (QStringList{"12A", "3C"}));
        QCOMPARE(_PassengerEntity::QuerySeats(QString()).size(), 3);
    }

    void updateInfoRewritesEveryRowOfTheCode()
    {
        // Two rows of P1 on different days, and one row of P2.
        QVERIFY(insert({{"SeatNbr", "30A"}, {"Class", "Y"}}));
        QVERIFY(insert({{"SeatNbr", "31A"}, {"Class", "Y"}, {"create_date", "20240104"}}));
        QVERIFY(insert({{"Code", "P2"}, {"ID", "P2"}, {"SeatNbr", "32A"}}));
        const _PassengerEntity p = _PassengerEntity::Query().value(0);
        // Every row with Code P1 is rewritten, on both days. The written " 2A" reads back as "2A"
        // through QuerySeats.
        QVERIFY(p.UpdateInfo({{"SeatNbr", " 2A"}, {"Class", "J"}}, "P1"));
        // p keeps the values it was read with; UpdateInfo does not refresh it.
        QCOMPARE(p.SeatNbr, "30A"); // the record is a snapshot
        QCOMPARE(_PassengerEntity::QuerySeats("where Code='P1'"), (QStringList{"2A", "2A"}));
        QCOMPARE(_PassengerEntity::QuerySeats("where Code='P2'"), QStringList{"32A"});
        // An empty set of values reports failure, while a code that matches no row (next line)
        // still reports success.
        QVERIFY(!p.UpdateInfo({}, "P1"));
        QVERIFY(p.UpdateInfo({{"Class", "F"}}, "nobody"));
        // Apostrophes stay inside their literals.
        QVERIFY(p.UpdateInfo({{"Remark", "it's"}}, "P2' or '1'='1"));
        QVERIFY(p.UpdateInfo({{"Remark", "x' where 1=1 --"}}, "P2"));
        const QList<_PassengerEntity> all = _PassengerEntity::Query("order by pk");
        QCOMPARE(all.at(0).Remark, QStringLiteral(""));
        // all.at(2) is the P2 row: its Remark holds the quoted text word for word, and the other
        // rows are unchanged.
        QCOMPARE(all.at(2).Remark, "x' where 1=1 --");
    }
};

QTEST_GUILESS_MAIN(TestRecordsPassenger)
#include "tst_records_passenger.moc"
