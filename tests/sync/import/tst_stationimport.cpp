/*
 * Calls DataManager's station and catalogue imports with JSON reply texts, then checks the stored
 * rows, the return value and the log line of each import. The imports cover seat views, station
 * contacts, weather, meteo reports, airports, products, meals, flight records and supply sheets.
 * The fixture fixes the clock at 20240501 (advance moves it a day), resets the database for each
 * test, and reads tables back with rows, count, isNull and dump. Some imports replace all their
 * rows on each call; others replace only the rows of one flight or day. Failure replies are
 * checked to leave every table unchanged. Log lines come newest first, so the last call's line
 * leads.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include <functional>

// Station and catalogue imports: what each stores, its success check and its log line.
class TestStationImport : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

private Q_SLOTS:
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    void seatViewReplacedPerFlightAndDay()
    {
        DataManager dm;
        // A non-JSON text such as "HostBusy" is stored and logged as a success; it becomes a
        // QV5101 row for 20240501.
        QVERIFY(dm.SaveSeatView(QStringLiteral("HostBusy"), 1, QStringLiteral("QV5101")));
        // With 2 as the second argument the row's create_date is 20240502, against 20240501 for 1,
        // so this row stands beside the first one.
        QVERIFY(dm.SaveSeatView(QStringLiteral("[[{\"1A,F,1\":\"C\"}]]"), 2, QStringLiteral("QV5101")));
        // Without the carrier the identifier also finds the rows stored with "QV".
        QVERIFY(dm.SaveSeatView(QStringLiteral("[[{\"2A,F,1\":\"*\"}]]"), 1, QStringLiteral("5101")));
        // The third call replaced the "HostBusy" row of 20240501 and left the 20240502 row. Its
        // own row keeps the identifier "5101" as given.
        QCOMPARE(ImportFixture::rows("seat_view_entity", {"flight_id", "seat_view", "create_date"}, "order by pk"),
                 (QList<QStringList>{{"QV5101", "[[{\"1A,F,1\":\"C\"}]]", "20240502"},
                                     {"5101", "[[{\"2A,F,1\":\"*\"}]]", "20240501"}}));
        // Each of the three calls logs a success line with count 1, including the "HostBusy" one.
        QCOMPARE(dm.logMessage().count(QStringLiteral("[座位视图]资料[1]条下载成功.")), 3);
    }

    // The seat view is kept as the reply's JSON text, but without what no crew's record could hold: a seat
    // number read from it goes into an upgrade order.
    void seatViewKeepsNoUnstorableCharacter_data()
    {
        // Each "\\" of the literals below is one backslash of the JSON text.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("stored");
        // The lambda adds one data row; C escapes in the literals mean a backslash in the stored
        // text is written "\\".
        const auto row = [](const char *name, const char *reply, const char *stored) {
            QTest::newRow(name) << QString::fromUtf8(reply) << QString::fromUtf8(stored);
        };
        // Characters outside the JSON escapes that are allowed to stay are dropped from both keys
        // and values. The text that remains is still valid JSON.
        row("control character escaped", "[[{\"1A\\u0007,F,1\":\"C\\u001f\"}]]", "[[{\"1A,F,1\":\"C\"}]]");
        row("backspace and form feed", "[[{\"1A\\b,F,1\":\"\\fC\"}]]", "[[{\"1A,F,1\":\"C\"}]]");
        // "\\\\b" is an escaped backslash followed by the letter b, not a backspace, so it stays.
        // Tab, line feed and quote stay as escapes.
        row("tab, line feed, quote and backslash stay", "[[{\"1A\\t,F,1\":\"C\\n\\\"\\\\b\"}]]",
            "[[{\"1A\\t,F,1\":\"C\\n\\\"\\\\b\"}]]");
        // Dropping a lone high or low surrogate and U+FFFF leaves "1A,F,1" and "C".
        row("lone surrogate and noncharacter", "[[{\"1A\\uD800,F,1\":\"\\uFFFFC\\uDC00\"}]]",
            "[[{\"1A,F,1\":\"C\"}]]");
        // A complete surrogate pair forms one valid character, so it stays in its escaped form.
        row("surrogate pair stays", "[[{\"1A,F,1\":\"\\uD83D\\uDE00\"}]]", "[[{\"1A,F,1\":\"\\uD83D\\uDE00\"}]]");
        // A character written directly in the text, not as an escape, is removed just as its
        // escaped form is.
        row("written as it is", "[[{\"1A,F,1\":\"C\xef\xbf\xbf\"}]]", "[[{\"1A,F,1\":\"C\"}]]");
    }

    void seatViewKeepsNoUnstorableCharacter()
    {
        QFETCH(QString, reply);
        QFETCH(QString, stored);
        DataManager dm;
        QVERIFY(dm.SaveSeatView(reply, 1, QStringLiteral("QV5101")));
        // Exactly one row: each reply is stored once for QV5101 on the fixture's day.
        QCOMPARE(ImportFixture::rows("seat_view_entity", {"seat_view"}), (QList<QStringList>{{stored}}));
    }

    void stationContactsReplaceEveryDay()
    {
        DataManager dm;
        // A JSON null "comment" reads "<null>", while a missing key reads "(null)" as rows() gives
        // it; the two stay apart.
        QVERIFY(dm.SaveStationContact(QStringLiteral(
            R"([{"apt":"首都","aptcode":"PEK","region":"华北","contact0":"张三","tele0":"010-1","comment":null},
                {"apt":"虹桥","aptcode":"SHA"}])")));
        QCOMPARE(ImportFixture::rows("station_contact_entity", {"airport_code", "linkman", "area", "comment",
                                                                "create_date"}, "order by pk"),
                 (QList<QStringList>{{"PEK", "张三", "(null)", "<null>", "20240501"},
                                     {"SHA", "(null)", "(null)", "(null)", "20240501"}}));
        // A day later, the whole table is replaced.
        m_fx.clock().advance(86400);
        QVERIFY(dm.SaveStationContact(QStringLiteral(R"([{"apt":"O\u0027Hare","aptcode":"ORD"}])")));
        QCOMPARE(ImportFixture::rows("station_contact_entity", {"airport_name", "create_date"}),
                 (QList<QStringList>{{"O'Hare", "20240502"}}));
        // Newest first: the day-2 download's single contact, then the first download's two.
        QCOMPARE(dm.logMessage(),
                 QStringLiteral("[外站站长通讯录]资料[1]条下载成功.\n[外站站长通讯录]资料[2]条下载成功.\n"));
    }

    // A table that an import creates holds only the rows of the reply: no blank row that a later
    // "any rows?" check or a search could take for data.
    void createdTablesHoldNoBlankRow()
    {
        DataManager dm;
        dm.SaveStationContact(QStringLiteral(R"([{"apt":"首都"}])"));
        dm.SaveWeather(QStringLiteral(R"([{"id":"1","foreday":"20240501"}])"));
        dm.SaveMeteo(QStringLiteral(R"([{"cde3":"PEK"}])"));
        // An upgrade-price reply whose cabin array is empty must create no row at all.
        dm.SaveSeatUpGradePrice(QStringLiteral(R"({"resCode":"10000","flightSegICabinArray":[]})"), "QV5101",
                                "2024-05-01");
        dm.SaveCrewGroup(QStringLiteral(R"([{"stewardName":"王芳"}])"), "QV5101", "2024-05-01", "PEK", "SHA");
        // Each import received exactly one element and so stores exactly one row, none of them
        // blank.
        for (const char *table : {"station_contact_entity", "weather_entity", "meteo_entity", "crew_entity"})
            QCOMPARE(ImportFixture::count(QString::fromLatin1(table)), 1);
        QCOMPARE(ImportFixture::count("seat_up_grade_price"), 0);
    }

    void noElementsKeepsContactsAndSucceeds()
    {
        DataManager dm;
        dm.SaveStationContact(QStringLiteral(R"([{"apt":"首都"}])"));
        dm.ResetLog();
        // An empty array succeeds with count 0 and keeps the contacts. It does not empty the table
        // the way a passenger list does.
        QVERIFY(dm.SaveStationContact(QStringLiteral("[]")));
        QCOMPARE(ImportFixture::count("station_contact_entity"), 1);
        QCOMPARE(dm.logMessage(), QStringLiteral("[外站站长通讯录]资料[0]条下载成功.\n"));
    }

    void weatherOfTheFlightDay()
    {
        DataManager dm;
        // Only ids 1, 2 and 4 are expected to be stored. Id 3 ("2024-"), id 5 (null foreday) and
        // id 6 (no foreday) are left out; id 4's six-digit "202405" is kept.
        const QString reply = QStringLiteral(
            R"([{"id":"1","cde3":"PEK","foreday":"20240501","city_chinese":"北京","condition":"晴","t_low":12,"t_high":25},
                {"id":"2","cde3":"PEK","foreday":"20240502","city_chinese":"北京","condition":"多云"},
                {"id":"3","cde3":"SHA","foreday":"2024-","city_chinese":"上海"},
                {"id":"4","cde3":"SHA","foreday":"202405","city_chinese":"上海"},
                {"id":"5","cde3":"CAN","foreday":null},
                {"id":"6","cde3":"CAN"}])");
        QVERIFY(dm.SaveWeather(reply));
        QCOMPARE(ImportFixture::rows("weather_entity", {"weather_id", "low_t", "high_t", "create_date"}, "order by pk"),
                 (QList<QStringList>{{"1", "12", "25", "20240501"},
                                     {"2", "(null)", "(null)", "20240501"},
                                     {"4", "(null)", "(null)", "20240501"}}));
        // Again: the flight day's forecasts are replaced, the other days' ones added once more.
        QVERIFY(dm.SaveWeather(reply));
        // Replaying the reply gives 5 rows: the one row of 20240501 is replaced, while ids 2 and 4
        // are added a second time (1 + 2 + 2).
        QCOMPARE(ImportFixture::count("weather_entity", "where weather_date='20240501'"), 1);
        QCOMPARE(ImportFixture::count("weather_entity"), 5);
        // The count is 6: all elements of the reply, not the 3 stored.
        QVERIFY(dm.logMessage().startsWith(QStringLiteral("[天气]资料[6]条下载成功.\n")));
    }

    void weatherWithoutTheFlightDayFails()
    {
        DataManager dm;
        // Without a forecast for the clock's day the import fails, and the failure line is logged.
        QVERIFY(!dm.SaveWeather(QStringLiteral(R"([{"id":"2","foreday":"20240502"}])")));
        QCOMPARE(dm.logMessage(), QStringLiteral("[天气]资料下载失败!\n"));
    }

    void meteoReports()
    {
        DataManager dm;
        QVERIFY(dm.SaveMeteo(QStringLiteral(R"([{"cde3":"PEK","type":"3","desc":"北京；；；；；晴；；"},{"cde3":"SHA"}])")));
        // The "desc" text does not fill alter_msg. A missing "type" reads "(null)".
        QCOMPARE(ImportFixture::rows("meteo_entity", {"cde_3", "type", "alter_msg"}, "order by pk"),
                 (QList<QStringList>{{"PEK", "3", "(null)"}, {"SHA", "(null)", "(null)"}}));
        // Each meteo download replaces the whole table: only CAN is left.
        QVERIFY(dm.SaveMeteo(QStringLiteral(R"([{"cde3":"CAN"}])")));
        QCOMPARE(ImportFixture::rows("meteo_entity", {"cde_3"}), (QList<QStringList>{{"CAN"}}));
    }

    void airportsAndProductsReplaceAll()
    {
        DataManager dm;
        QVERIFY(dm.SaveAirport(QStringLiteral(R"([{"aptname":"首都","aptcode3":"PEK","aptcode4":"ZBAA","info":"T3"}])")));
        // The second airport reply replaces the first, and the missing "aptcode4" reads "(null)".
        QVERIFY(dm.SaveAirport(QStringLiteral(R"([{"aptname":"虹桥","aptcode3":"SHA"}])")));
        QCOMPARE(ImportFixture::rows("airport_entity", {"apt_name", "code_3", "code_4", "create_date"}),
                 (QList<QStringList>{{"虹桥", "SHA", "(null)", "20240501"}}));
        // "vfrom" fills start_date, and end_date stays "(null)" because the reply has no end date.
        QVERIFY(dm.SaveProduct(QStringLiteral(R"([{"id":"7","name":"新品","dsc":"说明","vfrom":"2024-05-01"}])")));
        QCOMPARE(ImportFixture::rows("product_entity", {"product_id", "title", "description", "start_date", "end_date"}),
                 (QList<QStringList>{{"7", "新品", "说明", "2024-05-01", "(null)"}}));
        // Newest first: products, then airports, then the older airport download's line.
        QVERIFY(dm.logMessage().startsWith(QStringLiteral("[产品]资料[1]条下载成功.\n[机场资料]资料[1]条下载成功.\n")));
    }

    void mealLoadings()
    {
        DataManager dm;
        QVERIFY(dm.SaveMeal(QStringLiteral(R"([{"fltn":"QV5101","nme0":"鸡肉饭","cnt0":80},{"fltn":"QV5102"}])")));
        QVERIFY(dm.SaveMeal(QStringLiteral(R"([{"fltn":"QV5101","nme0":"牛肉面"}])")));
        // The second download replaced only QV5101's row, which is why it now comes after
        // QV5102's. Its cnt0 was not carried over.
        QCOMPARE(ImportFixture::rows("meal_entity", {"flight_id", "food_name_0", "food_count_0"}, "order by pk"),
                 (QList<QStringList>{{"QV5102", "(null)", "(null)"}, {"QV5101", "牛肉面", "(null)"}}));
        // A non-JSON reply still returns true, with count 0.
        QVERIFY(dm.SaveMeal(QStringLiteral("not json")));
        QVERIFY(dm.logMessage().startsWith(QStringLiteral("[配餐]资料[0]条下载成功.\n")));
    }

    void flightRecordCountsOneMore()
    {
        DataManager dm;
        // Each record is added, not replaced, and no log line is written.
        QVERIFY(dm.SaveFlightRecord(QStringLiteral("起飞"), QStringLiteral("QV5101")));
        QVERIFY(dm.SaveFlightRecord(QStringLiteral("落地"), QStringLiteral("QV5101")));
        QCOMPARE(ImportFixture::rows("flight_record_entity", {"content", "flight_no", "create_date"}, "order by pk"),
                 (QList<QStringList>{{"起飞", "QV5101", "20240501"}, {"落地", "QV5101", "20240501"}}));
        QCOMPARE(dm.logMessage(), QString());
        // Passing "1" removes the first stored record, "起飞", and keeps the second.
        dm.RemoveFlightRecord(QStringLiteral("1"));
        QCOMPARE(ImportFixture::rows("flight_record_entity", {"content"}), (QList<QStringList>{{"落地"}}));
    }

    void supplySheetsAndItems()
    {
        // Supply sheets take their flight_nbr from the current flight number and not from the
        // reply.
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV5101"));
        const QString reply = QStringLiteral(R"({"IF01Result":{"root":{"List":[
            {"ID":"S1","CmpCode":"C1","CmpName":null,"ProCode":"P1","Segment":"PEK-SHA","Item":[
              {"MatCode":"M1","MatName":"矿泉水","MatNum":24,"ProNum":{"F":2,"Y":20}},
              {"MatCode":"M2","MatName":"毛毯","ProNum":"5"}]},
            {"ID":"S2","Segment":"SHA-CAN"},
            {"ID":null,"Segment":"PEK-SHA","Item":[{"MatCode":"M9"}]}],
          "matType":{"a":"b"}}}})");
        DataManager dm;
        // The sheet with a null ID is still stored with an empty dbid, and its item M9 gets no
        // row.
        QVERIFY(!dm.SaveAirSupply(reply)); // the sheet without an ID is not found again
        QCOMPARE(ImportFixture::rows("supply_inv_entity", {"dbid", "cmp_code", "cmp_name", "flight_nbr", "create_date"},
                                     "order by pk"),
                 (QList<QStringList>{{"S1", "C1", "", "QV5101", "20240501"},
                                     {"S2", "", "", "QV5101", "20240501"},
                                     {"", "", "", "QV5101", "20240501"}}));
        QVERIFY(ImportFixture::isNull("supply_inv_entity", "depict", "where dbid='S1'"));
        QVERIFY(!ImportFixture::isNull("supply_inv_entity", "cmp_name", "where dbid='S1'"));
        // Only S1 has item rows. An object ProNum is kept as compact JSON text, and a string
        // ProNum ("5") leaves the column NULL.
        QCOMPARE(ImportFixture::rows("air_supply_item_entity", {"inv_id", "mat_code", "mat_num", "pro_num"}, "order by pk"),
                 (QList<QStringList>{{"S1", "M1", "24", "{\"F\":2,\"Y\":20}"}, {"S1", "M2", "", ""}}));
        QVERIFY(ImportFixture::isNull("air_supply_item_entity", "pro_num", "where mat_code='M2'"));
        // Newest first: the failure line, then S2's line (count 0) and S1's line (count 2).
        QCOMPARE(dm.logMessage(), QStringLiteral("[机供品配备单]资料下载失败!\n[机供品配备]资料[0]条下载成功.\n"
                                                 "[机供品配备]资料[2]条下载成功.\n"));
        // "matType" is not stored when "List" is an array.
        QVERIFY(!UserDefaults::standardUserDefaults().hasKey(QStringLiteral("airsupply"))); // list was an array

        // Again with "List" as one object: replaced, not added; its "matType" is kept.
        const QString single = QStringLiteral(R"({"IF01Result":{"root":{"List":
            {"ID":"S1","Segment":"PEK-SHA","Item":{"MatCode":"M3"}},"matType":{"a":"b"}}}})");
        // "List" and "Item" may each be a single object. S1's sheet and items are replaced, and
        // "matType" is copied to "airsupply".
        QVERIFY(dm.SaveAirSupply(single));
        QCOMPARE(ImportFixture::count("supply_inv_entity", "where dbid='S1'"), 1);
        QCOMPARE(ImportFixture::rows("air_supply_item_entity", {"mat_code"}, "where inv_id='S1'"),
                 (QList<QStringList>{{"M3"}}));
        QCOMPARE(UserDefaults::standardUserDefaults().objectForKey("airsupply").toMap(), (QVariantMap{{"a", "b"}}));
    }

    void supplyReplyWithoutSheetsGivesNoAndNoLine_data()
    {
        QTest::addColumn<QString>("reply");
        // None of these replies reaches a sheet list. Each returns false and logs no line, not
        // even the failure line.
        QTest::newRow("not json") << QStringLiteral("ERR:x");
        QTest::newRow("no result") << QStringLiteral("{}");
        QTest::newRow("no root") << QStringLiteral(R"({"IF01Result":{}})");
        QTest::newRow("no list") << QStringLiteral(R"({"IF01Result":{"root":{}}})");
    }
    void supplyReplyWithoutSheetsGivesNoAndNoLine()
    {
        QFETCH(QString, reply);
        DataManager dm;
        QVERIFY(!dm.SaveAirSupply(reply));
        QCOMPARE(dm.logMessage(), QString());
    }

    // Every failure reply leaves each kind's stored rows as they were.
    void failedRepliesKeepStoredRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reply");
        // Five failure replies for each of eight kinds make 40 data rows, named "kind, reply".
        const QList<QPair<const char *, QString>> replies = {{"nil", QString()},
                                                             {"empty", QStringLiteral("")},
                                                             {"no data", QStringLiteral("[]")},
                                                             {"server error", QStringLiteral("ERR:SimulatedFailure")},
                                                             {"malformed", QStringLiteral("{\"broken\": [1, 2")}};
        for (const char *kind : {"seat view", "contacts", "weather", "meteo", "airports", "products", "meals",
                                 "supplies"}) {
            for (const auto &[name, reply] : replies)
                QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << reply;
        }
    }
    void failedRepliesKeepStoredRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reply);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV5101"));
        DataManager dm;
        // Maps each kind to its import so the test can pick one by name; the lambdas capture dm by
        // reference and are used only within this test.
        const QMap<QString, std::function<bool(const QString &)>> imports = {
            {"seat view", [&dm](const QString &r) { return dm.SaveSeatView(r, 1, QStringLiteral("QV5101")); }},
            {"contacts", [&dm](const QString &r) { return dm.SaveStationContact(r); }},
            {"weather", [&dm](const QString &r) { return dm.SaveWeather(r); }},
            {"meteo", [&dm](const QString &r) { return dm.SaveMeteo(r); }},
            {"airports", [&dm](const QString &r) { return dm.SaveAirport(r); }},
            {"products", [&dm](const QString &r) { return dm.SaveProduct(r); }},
            {"meals", [&dm](const QString &r) { return dm.SaveMeal(r); }},
            {"supplies", [&dm](const QString &r) { return dm.SaveAirSupply(r); }},
        };
        // A reply known to succeed for each kind, stored first so the failure reply has rows it
        // could change.
        const QMap<QString, QString> good = {
            {"seat view", "[[{\"1A,F,1\":\"C\"}]]"},
            {"contacts", R"([{"apt":"首都","aptcode":"PEK"}])"},
            {"weather", R"([{"id":"1","foreday":"20240501"}])"},
            {"meteo", R"([{"cde3":"PEK"}])"},
            {"airports", R"([{"aptname":"首都"}])"},
            {"products", R"([{"id":"7","name":"新品"}])"},
            {"meals", R"([{"fltn":"QV5101"}])"},
            {"supplies", R"({"IF01Result":{"root":{"List":[{"ID":"S1","Segment":"PEK-SHA","Item":[{"MatCode":"M"}]}]}}})"},
        };
        QVERIFY(imports.value(kind)(good.value(kind)));
        const QString before = ImportFixture::dump();
        // The return value is not checked here; only the unchanged dump counts.
        imports.value(kind)(reply);
        QCOMPARE(ImportFixture::dump(), before);
    }

    void emptySheetListSucceeds()
    {
        DataManager dm;
        // An empty sheet list succeeds with count 0, which differs from a missing list.
        QVERIFY(dm.SaveAirSupply(QStringLiteral(R"({"IF01Result":{"root":{"List":[]}}})")));
        QCOMPARE(dm.logMessage(), QStringLiteral("[机供品配备单]资料[0]条下载成功.\n"));
    }
};

QTEST_GUILESS_MAIN(TestStationImport)
#include "tst_stationimport.moc"
