// The supplies rules on a store synchronised from vako-sim (QV1234 both legs, QV987, QV1231) and on
// hand-made sheets: cabin lists, sheets and tabs per leg, search, marks, smart filter, template, edit record
// and the sheet's QR text (decoded back from the image).
#include "forms/supply/SupplyModel.h"
#include "forms/supply/SupplyResources.h"
#include "platform/ui/QrCode.h"
#include "store/records/FlightEntity.h"
#include "tests/forms/supply/QrDecode.h"
#include "tests/support/SyncFixture.h"

using Item = SupplyModel::Item;

namespace
{
// Builds an Item with only the material code and proNum set. In itemLists, proNum carries a JSON
// text of per-cabin quantities, which appendItems splits into one copy per cabin. The default code
// lets every row check that the code reaches each copy.
Item itemWith(const QString &proNum, const QString &code = QStringLiteral("10001"))
{
    Item item;
    item.matCode = code;
    item.proNum = proNum;
    return item;
}

// Looks up the store column that an entity property maps to, so the raw SQL in handMadeSheets
// follows the entity mapping. A property that is not in the mapping gives an empty string, which
// is QMap::value's default.
QString column(const QMap<QString, QString> &mapping, const char *property)
{
    return mapping.value(QString::fromLatin1(property));
}

// A model holding items of the given codes under "Y", as a stored sheet brings them.
SupplyModel modelOfCodes(const QStringList &codes)
{
    QVariantList rows;
    for (const QString &code : codes)
        rows.append(QVariantMap{{"MatCode", code}, {"RecNum", "0"}});
    SupplyModel model;
    model.applyRecord({{"Cabin", "Y"}, {"Item", rows}});
    // applyRecord leaves every item marked, as editRecord checks, so the marks are cleared here to
    // let smartFilter start from none.
    model.resetSelection();
    return model;
}

// Collects names in display order, so a search result can be compared as one list.
QStringList namesOf(const QList<Item> &items)
{
    QStringList out;
    for (const Item &i : items)
        out << i.matName;
    return out;
}
} // namespace

// All slots share one SyncFixture. initTestCase synchronises the three flights once, every test
// reads that store, and only handMadeSheets writes to it, restoring it before it returns.
class TstSupplyModel : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;

private slots:
    void initTestCase()
    {
        // A failed QVERIFY in initTestCase makes QtTest skip every test slot, so nothing runs
        // against a store without the simulator.
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        // Each flight is synchronised with the same 1 that every loadLeg call below passes as its
        // second argument.
        for (const QString &flight : {QStringLiteral("QV1234"), QStringLiteral("QV987"), QStringLiteral("QV1231")})
            SyncFixture::sync(flight, 1);
    }

    // Runs after every slot, including handMadeSheets, whose scope guard has already put the
    // synchronised tables back.
    void cleanupTestCase() { m_fx.tearDown(); }

    void itemLists_data()
    {
        QTest::addColumn<QString>("proNum");
        QTest::addColumn<QStringList>("selector");
        QTest::addColumn<QStringList>("quantities"); // per selector cabin
        // The quantities column holds the proNum each cabin's copy ends up with, listed in
        // selector order.
        QTest::newRow("two cabins") << R"({"F":2,"Y":30})" << QStringList{"F", "Y"} << QStringList{"2", "30"};
        // The cabins come out in the selector's fixed order, whatever the JSON key order. So
        // {"Y":1,"C":3,"F":2} yields F, C, Y with quantities 2, 3, 1.
        QTest::newRow("selector order, not JSON order")
            << R"({"Y":1,"C":3,"F":2})" << QStringList{"F", "C", "Y"} << QStringList{"2", "3", "1"};
        // J is dropped while Y1 is kept: only cabins that the selector knows get a list.
        QTest::newRow("unknown cabin never shown") << R"({"J":5,"Y1":4})" << QStringList{"Y1"} << QStringList{"4"};
        // A quantity written as a JSON string stays that same text in the copy's proNum.
        QTest::newRow("text quantity unchanged") << R"({"Y2":"12"})" << QStringList{"Y2"} << QStringList{"12"};
        // A JSON array, or a bare number as in the next row, yields no cabin. Both expected lists
        // are then empty and the loop below checks nothing.
        QTest::newRow("not an object") << "[1,2]" << QStringList{} << QStringList{};
        QTest::newRow("not JSON") << "12" << QStringList{} << QStringList{};
    }

    void itemLists()
    {
        QFETCH(QString, proNum);
        QFETCH(QStringList, selector);
        QFETCH(QStringList, quantities);
        SupplyModel::CabinLists lists;
        // appendItems is static and fills the lists it is given, one entry per cabin of the item.
        SupplyModel::appendItems(lists, {itemWith(proNum)});
        // This is the static selectorCabins over given lists; legs uses the member form, which
        // reads the model's own lists.
        QCOMPARE(SupplyModel::selectorCabins(lists), selector);
        for (int i = 0; i < selector.size(); ++i) {
            QCOMPARE(lists.value(selector.at(i)).size(), 1);
            QCOMPARE(lists.value(selector.at(i)).first().proNum, quantities.at(i));
            QCOMPARE(lists.value(selector.at(i)).first().matCode, QStringLiteral("10001"));
        }
    }

    void legs_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("leg");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("band");
        QTest::addColumn<QStringList>("cabins");
        QTest::addColumn<int>("itemsInFirstCabin");
        QTest::addColumn<QString>("button");
        // LegLoad is cast to int so the enum can sit in a data column of type int.
        const auto loaded = int(SupplyModel::LegLoad::Loaded);
        // band tells whether the two sheet tabs are shown; itemsInFirstCabin counts the items of
        // the first selector cabin.
        QTest::newRow("QV1234 first leg") << "QV1234" << 0 << loaded << "PEK-SHA"
                                          << "20240501101234" << true << QStringList{"F", "Y"} << 14 << "PEK-SHA";
        QTest::newRow("QV1234 second leg") << "QV1234" << 1 << loaded << "SHA-CAN"
                                           << "20240501201234" << true << QStringList{"F", "Y"} << 14 << "SHA-CAN";
        // Two sheets of the leg's segment: the last one is active, and the items are its own.
        QTest::newRow("QV987 shared segment")
            << "QV987" << 0 << loaded << "PEK-LAX"
            << "20240501400987" << true << QStringList{"F", "C", "Y"} << 7 << "PEK-LAX";
        // QV1231 has one sheet, so there is no band, and the button shows the pro code instead of
        // the segment.
        QTest::newRow("QV1231 one sheet")
            << "QV1231" << 0 << loaded << "CAN-PEK"
            << "20240501501231" << false << QStringList{"F", "Y"} << 7 << "20240501501231";
        // A leg index beyond the flight's legs gives NoLegSheet. An unknown flight gives NoSheets,
        // whose button title is not checked.
        QTest::newRow("no such leg") << "QV1234" << 5 << int(SupplyModel::LegLoad::NoLegSheet) << ""
                                     << "" << true << QStringList{} << 0 << "";
        QTest::newRow("no sheet that day") << "QV5555" << 0 << int(SupplyModel::LegLoad::NoSheets) << ""
                                           << "" << false << QStringList{} << 0 << "";
    }

    void legs()
    {
        QFETCH(QString, flight);
        QFETCH(int, leg);
        QFETCH(int, result);
        QFETCH(QString, segment);
        QFETCH(QString, active);
        QFETCH(bool, band);
        QFETCH(QStringList, cabins);
        QFETCH(int, itemsInFirstCabin);
        QFETCH(QString, button);
        SupplyModel model;
        // Each row uses a fresh model, so nothing from an earlier row can leak into the result.
        QCOMPARE(int(model.loadLeg(flight, 1, leg)), result);
        QCOMPARE(model.fltSegment(), segment);
        QCOMPARE(model.activeProNum(), active);
        QCOMPARE(model.needsBand(), band);
        QCOMPARE(model.tabTitles().size(), band ? 2 : 0);
        QCOMPARE(model.selectorCabins(), cabins);
        // cabins.value(0) is an empty string when there are no cabins, so the chosen cabin is the
        // first one or nothing.
        QCOMPARE(model.cabinChoiced(), cabins.value(0));
        QCOMPARE(model.itemsInCabin().size(), itemsInFirstCabin);
        // The button title is only checked when the flight has some sheet that day.
        if (result != int(SupplyModel::LegLoad::NoSheets))
            QCOMPARE(model.sheetButtonTitle(), button);
        // A sheet is present exactly when the row expects an active pro number.
        QCOMPARE(model.supplySheet().has_value(), !active.isEmpty());
        if (model.supplySheet()) {
            QCOMPARE(model.supplySheet()->proCode, active);
            // Every item listed belongs to the active sheet.
            for (const Item &item : model.itemsInCabin())
                QCOMPARE(item.invId, model.supplySheet()->dbid);
        }
    }

    void legChangeLeavesNothingBehind()
    {
        SupplyModel model;
        // The first leg is fully marked before the second is loaded, so any mark left over would
        // show up.
        QCOMPARE(model.loadLeg(QStringLiteral("QV1234"), 1, 0), SupplyModel::LegLoad::Loaded);
        model.toggleAll();
        QCOMPARE(model.loadLeg(QStringLiteral("QV1234"), 1, 1), SupplyModel::LegLoad::Loaded);
        QVERIFY(model.marks().isEmpty());
        // The first item's quantity and the sheet's segment both come from the second leg, not
        // from the first.
        QCOMPARE(model.itemsInCabin().first().proNum, QStringLiteral("6"));
        QCOMPARE(model.supplySheet()->segment, QStringLiteral("SHA-CAN"));
    }

    void switchSheet()
    {
        SupplyModel model;
        model.loadLeg(QStringLiteral("QV987"), 1, 0);
        model.toggleAll();
        // Switching by pro code returns true when the sheet exists. The earlier sheet sits at
        // index 0 and brings four cabins with 18 items in F. The marks made on the other sheet are
        // dropped.
        QVERIFY(model.switchSheet(QStringLiteral("20240501300987")));
        QCOMPARE(model.activeProNum(), QStringLiteral("20240501300987"));
        QCOMPARE(model.activeIndex(), 0);
        QCOMPARE(model.selectorCabins(), QStringList({"F", "C", "Y", "Y1"}));
        QCOMPARE(model.itemsInCabin().size(), 18);
        QVERIFY(model.marks().isEmpty());
        QCOMPARE(model.sheetButtonTitle(), QStringLiteral("PEK-LAX"));

        // An unknown pro code returns false and leaves the active sheet and its items as they
        // were.
        QVERIFY(!model.switchSheet(QStringLiteral("99999999999999")));
        QCOMPARE(model.activeProNum(), QStringLiteral("20240501300987"));
        QCOMPARE(model.itemsInCabin().size(), 18);
    }

    void searchMarksAndToggleAll()
    {
        SupplyModel model;
        model.loadLeg(QStringLiteral("QV1234"), 1, 0);
        model.selectCabin(QStringLiteral("Y"));
        // The search narrows displayItems only: "1000" leaves 6 of the Y cabin's 14 items.
        model.search(QStringLiteral("1000"));
        QCOMPARE(model.displayItems().size(), 6);
        model.search(QStringLiteral("纸"));
        QCOMPARE(namesOf(model.displayItems()), QStringList({"纸杯", "餐巾纸", "报纸"}));
        // A row of the result marks the item's own position.
        QVERIFY(model.toggleRow(1));
        QCOMPARE(model.realRow(1), 7);
        QCOMPARE(model.marks(), QList<int>{7});
        // An empty search ends searching just as endSearch does, and the mark on position 7 stays.
        model.search(QStringLiteral(""));
        QVERIFY(!model.isSearching());
        QCOMPARE(model.marks(), QList<int>{7});
        QVERIFY(model.isMarked(7));
        // Case matters; nothing found is an empty grid.
        model.search(QStringLiteral("x"));
        QVERIFY(model.displayItems().isEmpty());
        model.endSearch();

        // With no marks, toggleAll marks all 14 items and sets the tag to 1. A second call clears
        // them and sets it to 0.
        model.toggleAll();
        QCOMPARE(model.toggleAllTag(), 1);
        QCOMPARE(model.marks().size(), 14);
        model.toggleAll();
        QCOMPARE(model.toggleAllTag(), 0);
        QVERIFY(model.marks().isEmpty());

        QVERIFY(model.toggleRow(3));
        // Choosing another cabin clears the marks made in the previous one.
        model.selectCabin(QStringLiteral("F"));
        QVERIFY(model.marks().isEmpty());
    }

    void smartFilter_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<QList<int>>("marked");
        // Codes made only of digits compare as numbers, so 0042 matches preset 42 while 43 matches
        // nothing.
        QTest::newRow("leading zeros") << QStringList{"0042", "43"} << QStringList{"42"} << QList<int>{0};
        QTest::newRow("both ways") << QStringList{"42", "0043"} << QStringList{"0042", "043"} << QList<int>{0, 1};
        // A code with letters matches only the same text, so A42 does not match 42, while abc
        // matches abc.
        QTest::newRow("letters compare as text")
            << QStringList{"A42", "B7", "abc"} << QStringList{"42", "abc"} << QList<int>{2};
        // Non-digit codes that differ never match, so the preset Z marks neither X nor Y.
        QTest::newRow("non-numeric codes are not all equal")
            << QStringList{"X", "Y"} << QStringList{"Z"} << QList<int>{};
        QTest::newRow("no presets") << QStringList{"10001"} << QStringList{} << QList<int>{};
        // The code has 24 digits, more than a 64-bit integer holds, yet it still matches its
        // preset with a leading zero.
        QTest::newRow("long digits") << QStringList{"123456789012345678901234"}
                                     << QStringList{"0123456789012345678901234"} << QList<int>{0};
    }

    void smartFilter()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, presets);
        QFETCH(QList<int>, marked);
        SupplyModel model = modelOfCodes(codes);
        // The last row is marked first, and it shows up in the result only when a preset matches
        // it. The "no presets" row ends with no marks, so smartFilter replaces the marks rather
        // than adding to them.
        model.toggleRow(int(codes.size()) - 1);
        model.smartFilter(presets);
        QCOMPARE(model.marks(), marked);
    }

    void shippedPresetsMarkSyncedItems()
    {
        SupplyModel model;
        model.loadLeg(QStringLiteral("QV987"), 1, 0);
        model.switchSheet(QStringLiteral("20240501300987"));
        // markedItems pairs each position with its item. The expected codes are in the order
        // markedItems yields them.
        model.smartFilter(SupplyResources::recyclePresetCodes());
        QStringList codes;
        for (const auto &[position, item] : model.markedItems())
            codes << item.matCode;
        QCOMPARE(codes, QStringList({"10001", "10006", "10007", "20004", "20005", "20006", "30004"}));
    }

    void templateMaterials()
    {
        SupplyModel model;
        // An empty template gives one Y cabin of 18 template items, each with quantity text "0"
        // and a null recNum, and no sheet.
        model.startWithEmptyTemplete();
        QCOMPARE(model.selectorCabins(), QStringList{"Y"});
        QCOMPARE(model.cabinChoiced(), QStringLiteral("Y"));
        QCOMPARE(model.itemsInCabin().size(), 18);
        const Item first = model.itemsInCabin().first();
        QCOMPARE(first.matCode, QStringLiteral("10001"));
        QCOMPARE(first.matName, QStringLiteral("矿泉水"));
        // A null recNum shows as "0". In editRecord a recNum of "12" shows as "*12", and the
        // number 0 shows as "0".
        QCOMPARE(SupplyModel::quantityText(first), QStringLiteral("0"));
        QVERIFY(first.recNum.isNull());
        QVERIFY(!model.supplySheet().has_value());
        // Every code of a hand-written sheet has a name when it is reopened.
        const QVariantMap names = SupplyResources::offlineMaterialNames();
        for (const Item &item : model.itemsInCabin())
            QCOMPARE(names.value(item.matCode).toString(), item.matName);
    }

    void editRecord()
    {
        SupplyModel model;
        // The second leg's sheet is loaded; the record is of the first leg's.
        model.loadLeg(QStringLiteral("QV1234"), 1, 1);
        // The record replaces everything the second leg loaded. Items of the record come in
        // marked, and code 99999, which has no known name, gets a null name.
        model.applyRecord({{"ID", "88202405010101"},
                           {"CmpCode", "YLHS"},
                           {"ProCode", "20240501101234"},
                           {"DisDate", "2024-05-01"},
                           {"Depict", "%E5%89%A9%E4%BD%99%20a%2525"},
                           {"RecUser", "31207"},
                           {"Flight", "QV1234"},
                           {"Cabin", "Y"},
                           {"Item", QVariantList{QVariantMap{{"MatCode", "10001"}, {"RecNum", "12"}},
                                                 QVariantMap{{"MatCode", "99999"}, {"RecNum", 0}}}}});
        const SupplyModel::Sheet sheet = *model.supplySheet();
        QCOMPARE(sheet.dbid, QStringLiteral("88202405010101"));
        // Depict is percent-decoded exactly once, so "%2525" becomes "%25", not "%".
        QCOMPARE(sheet.depict, QStringLiteral("剩余 a%25"));
        // cmpName is not filled from CmpCode; it stays null.
        QVERIFY(sheet.cmpName.isNull());
        QCOMPARE(model.cabinChoiced(), QStringLiteral("Y"));
        QCOMPARE(model.itemsInCabin().size(), 2);
        QCOMPARE(model.marks(), QList<int>({0, 1}));
        QCOMPARE(SupplyModel::quantityText(model.itemsInCabin().at(0)), QStringLiteral("*12"));
        QCOMPARE(model.itemsInCabin().at(0).matName, QStringLiteral("矿泉水"));
        QVERIFY(model.itemsInCabin().at(1).matName.isNull());
        QCOMPARE(SupplyModel::quantityText(model.itemsInCabin().at(1)), QStringLiteral("0"));
        // Nothing of the loaded sheet stays: the record's sheet, its segment from the store, its cabin alone.
        QCOMPARE(model.supplyItemLists().keys(), QStringList{"Y"});
        QCOMPARE(model.sheetLists(), QStringList{"20240501101234"});
        QCOMPARE(model.activeProNum(), QStringLiteral("20240501101234"));
        // The segment is looked up in the store by the record's ProCode, giving the first leg's
        // PEK-SHA. With one sheet listed there is no band, and the button shows the pro code.
        QCOMPARE(model.fltSegment(), QStringLiteral("PEK-SHA"));
        QVERIFY(!model.needsBand());
        QCOMPARE(model.sheetButtonTitle(), QStringLiteral("20240501101234"));

        // A hand-written sheet the store does not know has no segment.
        model.applyRecord({{"ProCode", "20240501999999"}, {"Cabin", "F"}});
        QVERIFY(model.fltSegment().isEmpty());
        QCOMPARE(model.supplyItemLists().keys(), QStringList{"F"});
    }

    void qrText_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<QString>("proCode");
        QTest::addColumn<QString>("cmpCode");
        QTest::addColumn<QString>("recUser");
        QTest::addColumn<QString>("text");
        // qrText joins flight, pro code, company and user with "-".
        QTest::newRow("all parts") << "QV1234"
                                   << "20240501101234"
                                   << "YLHS"
                                   << "31207"
                                   << "QV1234-20240501101234-YLHS-31207";
        // A null flight still keeps its place as an empty leading field, while the empty user at
        // the end is dropped.
        QTest::newRow("no flight") << QString() << "20240501101234"
                                   << "YLHS"
                                   << ""
                                   << "-20240501101234-YLHS";
        // An empty company is left out together with its dash, so the user follows the pro code
        // directly.
        QTest::newRow("empty company left out") << "QV1234"
                                                << "20240501101234"
                                                << ""
                                                << "刘师傅"
                                                << "QV1234-20240501101234-刘师傅";
        // A single part stands alone, with no dash.
        QTest::newRow("flight only") << "QV1234" << QString() << QString() << QString() << "QV1234";
        QTest::newRow("nothing") << QString() << QString() << QString() << QString() << "";
    }

    void qrText()
    {
        QFETCH(QString, flight);
        QFETCH(QString, proCode);
        QFETCH(QString, cmpCode);
        QFETCH(QString, recUser);
        QFETCH(QString, text);
        SupplyModel::Sheet sheet;
        sheet.flightNbr = flight;
        sheet.proCode = proCode;
        sheet.cmpCode = cmpCode;
        sheet.recUser = recUser;
        QCOMPARE(SupplyModel::qrText(sheet), text);
        // An empty text has nothing to encode, so no image is made.
        if (text.isEmpty())
            return;
        // The image is decoded back as UTF-8, which checks that the Chinese user text survives the
        // round trip at 360 pixels with Medium error correction.
        const QImage image = QrCode::image(text, QrCode::ErrorCorrection::Medium, 360);
        QCOMPARE(image.size(), QSize(360, 360));
        QCOMPARE(QString::fromUtf8(decodeQr(image)), text);
    }

    // Last, as it changes the store: sheets written by hand.
    void handMadeSheets()
    {
        const QString flights = _FlightEntity::TableName();
        const QString sheets = _SupplyInvEntity::TableName();
        const auto f = _FlightEntity::Mapping();
        const auto s = _SupplyInvEntity::Mapping();
        // The flights and sheets as synchronised come back afterwards, so the other tests, in any order,
        // read the store as synchronised.
        for (const QString &table : {flights, sheets})
            SyncFixture::exec(QStringLiteral("create table kept_%1 as select * from %1").arg(table));
        // The guard also runs when a failing QCOMPARE returns early from the slot. For each table
        // it empties the table, copies the kept rows back and drops the copy.
        const auto restore = qScopeGuard([flights, sheets] {
            for (const QString &table : {flights, sheets}) {
                SyncFixture::exec(QStringLiteral("delete from %1").arg(table));
                SyncFixture::exec(QStringLiteral("insert into %1 select * from kept_%1").arg(table));
                SyncFixture::exec(QStringLiteral("drop table kept_%1").arg(table));
            }
        });
        SupplyModel model;
        // A sheet is loaded first so that the NoLegSheet load below can be seen to drop it.
        QCOMPARE(model.loadLeg(QStringLiteral("QV1231"), 1, 0), SupplyModel::LegLoad::Loaded);
        // A leg LHW-CSX: the supplies system writes it ZGC-HHA, and no sheet has that segment yet. Nothing of
        // the sheet loaded before stays.
        SyncFixture::exec(QStringLiteral("update %1 set %2='LHW', %3='CSX' where %4 like '%1231'")
                              .arg(flights, column(f, "departCode"), column(f, "arrivalCode"), column(f, "flightId")));
        // The model's segment is ZGC-HHA rather than the flight's own LHW and CSX codes.
        QCOMPARE(model.loadLeg(QStringLiteral("QV1231"), 1, 0), SupplyModel::LegLoad::NoLegSheet);
        QCOMPARE(model.fltSegment(), QStringLiteral("ZGC-HHA"));
        QVERIFY(model.supplyItemLists().isEmpty());
        QVERIFY(!model.supplySheet().has_value());
        // qrText of an empty sheet is an empty string.
        QCOMPARE(SupplyModel::qrText(model.supplySheet()), QString());
        // Renaming the segment of every QV1231 sheet lets the leg find its sheet again.
        SyncFixture::exec(QStringLiteral("update %1 set %2='ZGC-HHA' where %3='QV1231'")
                              .arg(sheets, column(s, "segment"), column(s, "flightNbr")));
        QCOMPARE(model.loadLeg(QStringLiteral("QV1231"), 1, 0), SupplyModel::LegLoad::Loaded);
        QCOMPARE(model.activeProNum(), QStringLiteral("20240501501231"));

        // A second sheet of the same number: no band, but the button lists the sheets.
        SyncFixture::exec(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) select 'HAND1', %3, 'CAN-PEK', %5, %6 "
                                         "from %1 where %5='QV1231'")
                              .arg(sheets, column(s, "dbid"), column(s, "proCode"), column(s, "segment"),
                                   column(s, "flightNbr"), column(s, "createDate")));
        // HAND1 copies the pro code, flight and creation time of the existing sheet but keeps the
        // old segment CAN-PEK. The leg lists both sheets, the band stays off, and the button title
        // is the leg's segment.
        QCOMPARE(model.loadLeg(QStringLiteral("QV1231"), 1, 0), SupplyModel::LegLoad::Loaded);
        QVERIFY(!model.needsBand());
        QCOMPARE(model.sheetLists().size(), 2);
        QVERIFY(model.sheetButtonShowsList());
        QCOMPARE(model.sheetButtonTitle(), QStringLiteral("ZGC-HHA"));
    }
};

// QtTest runs the slots in the order they are declared, so handMadeSheets runs last.
QTEST_GUILESS_MAIN(TstSupplyModel)
#include "tst_supplymodel.moc"
