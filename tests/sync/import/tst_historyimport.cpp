/*
 * Drives DataManager::SavePassenger1 with small manifests built from JSON and checks, through
 * ImportFixture queries, what lands in the preference, baggage, complaint and service-event tables
 * and in the four has_ flags of passenger_entity. The static helpers build one passenger (pax),
 * wrap passengers in a one-flight reply (manifest) and read back the newest passenger row's flags
 * (flags). init and cleanup set the fixture up before each test and tear it down after it. The
 * last test calls the standalone savers SavePreferences, SaveBaggage, SaveComplain and
 * SaveServiceEvents directly.
 */
#include "sync/DataManager.h"
#include "tests/sync/import/ImportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

// The customer-profile history stored with the manifest: field rules, per-row flags, and no duplicates
// when a passenger has several segments or the same day is downloaded again.
class TestHistoryImport : public QObject
{
    Q_OBJECT

    ImportFixture m_fx;

    // Segment 0 goes PEK to SHA and every later one SHA to CAN, so segments=3 yields three legs.
    // The history keys are inserted after the base fields, so a history key with the same name
    // would replace that field.
    static QJsonObject pax(const QString &id, const QJsonObject &history, int segments = 1,
                           const QString &withEcif = QStringLiteral("Y"))
    {
        QJsonArray segs;
        for (int i = 0; i < segments; ++i)
            segs.append(QJsonObject{{"DepApt", i == 0 ? "PEK" : "SHA"}, {"ArrApt", i == 0 ? "SHA" : "CAN"},
                                    {"SeatNbr", "1A"}, {"BDS", "B"}});
        QJsonObject p{{"ID", id}, {"Name", "LI/NA"}, {"BnNbr", "BN001"}, {"WithECIF", withEcif}, {"Segments", segs}};
        for (auto it = history.begin(); it != history.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    static QString manifest(const QJsonArray &paxes)
    {
        // A one-element array for flight QV5101, serialised compactly as the text SavePassenger1
        // receives.
        const QJsonArray root{QJsonObject{{"FltNbr", "QV5101"}, {"Paxes", paxes}}};
        return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }
    static QStringList flags(const QString &id)
    {
        // Orders by pk descending and keeps the first row, so after repeated imports it reads the
        // most recently inserted row for that id. An id with no row gives an empty list, and a
        // QCOMPARE against four flags then fails.
        const auto r = ImportFixture::rows("passenger_entity", {"has_prefer", "has_baggage", "has_complain", "has_event"},
                                           "where ID='" + id + "' order by pk desc");
        return r.isEmpty() ? QStringList() : r.first();
    }
    static QJsonObject complaint(const QJsonValue &date, const QString &text)
    {
        // EVENTDATESpecified is a JSON boolean here, while baggagePieces passes its Specified flag
        // as the string "true".
        return QJsonObject{{"EVENTDATE", date}, {"COMPLAINDESCRIPTION", text}, {"CUSTOMERREQUIREMENT", "道歉"},
                           {"EVENTDATESpecified", true}};
    }
    static QJsonObject event(const QString &description)
    {
        // Date and handling result are null; oneRecordPerPassengerWhateverTheSegments expects both
        // stored as empty text.
        return QJsonObject{{"PRMFLIGHTNUMBER", "QV5101"}, {"EVENTDATE", QJsonValue::Null}, {"EVENTTYPE", "PRAISE"},
                           {"EVENTDESCRIPTION", description}, {"HANDLERESULT", QJsonValue::Null}};
    }

private Q_SLOTS:
    void init() { m_fx.setUp(); }
    void cleanup() { m_fx.tearDown(); }

    void preferenceFieldRules()
    {
        // HOTELCLASS and MEDIAENTERTAINMENT are null, FAITH and BEVERAGE are absent, and the
        // apostrophes in TABOO and SPECIALREQUESTS are expected back as spaces.
        const QJsonObject pref{{"SEATLOCATION", "靠窗"}, {"HOTELCLASS", QJsonValue::Null}, {"TABOO", "don't"},
                               {"TOPIC", "annulled talks"}, {"SPECIALREQUESTS", "blanket's"},
                               {"MEDIAENTERTAINMENT", QJsonValue::Null}};
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", {{"Preference", pref}})}), "QV5101", 1);
        QCOMPARE(ImportFixture::rows("passenger_preference_entity",
                                     {"psg_id", "seat_location", "hotel_class", "taboo", "faith", "beverage", "topic",
                                      "special_requests", "media_entertainment", "create_date", "flight_id"}),
                 (QList<QStringList>{{"P1", "靠窗", "", "don t", "(null)", "", "", "blanket s", "", "20240501",
                                      "QV5101"}}));
        // Only has_prefer is set, since this reply carries no baggage, complaint or event part.
        QCOMPARE(flags("P1"), (QStringList{"1", "0", "0", "0"}));
    }

    void blankPreferenceDeletesTheEarlierOne()
    {
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", "中文"}}}})}), "QV5101", 1);
        QCOMPARE(ImportFixture::count("passenger_preference_entity"), 1);
        // Every value is empty, a blank or null. The second import must remove the row the first
        // one stored rather than store an empty one, and it must clear has_prefer.
        const QJsonObject blank{{"LANGUAGE", ""}, {"TOPIC", " "}, {"FAITH", QJsonValue::Null}};
        dm.SavePassenger1(manifest({pax("P1", {{"Preference", blank}})}), "QV5101", 1);
        QCOMPARE(ImportFixture::count("passenger_preference_entity"), 0);
        QCOMPARE(flags("P1"), (QStringList{"0", "0", "0", "0"}));
        // The table was made without a blank row.
        QCOMPARE(ImportFixture::count("passenger_preference_entity", "where psg_id is null"), 0);
    }

    void baggagePieces_data()
    {
        QTest::addColumn<QJsonValue>("pieces");
        QTest::addColumn<QString>("hasBaggage");
        // BAGGAGEPIECES is given as a string, a JSON number, a string with a leading count ("1PC")
        // or null. Only a count above zero is expected to set has_baggage.
        QTest::newRow("0") << QJsonValue("0") << "0";
        QTest::newRow("2") << QJsonValue("2") << "1";
        QTest::newRow("number 3") << QJsonValue(3) << "1";
        QTest::newRow("leading integer") << QJsonValue("1PC") << "1";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0";
    }
    void baggagePieces()
    {
        QFETCH(QJsonValue, pieces);
        QFETCH(QString, hasBaggage);
        // Both forms of the Specified flag are expected to map to 1 and 0: the string "true" in
        // pieces_spec and the boolean false in weight_spec.
        const QJsonObject bag{{"BAGGAGEPIECES", pieces}, {"BAGGAGEPIECESSpecified", "true"},
                              {"BAGGAGEWEIGHTSpecified", false}};
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", {{"Baggage", bag}})}), "QV5101", 1);
        QCOMPARE(ImportFixture::rows("passenger_baggage_entity", {"pieces_spec", "weight_spec"}),
                 (QList<QStringList>{{"1", "0"}}));
        QCOMPARE(flags("P1").at(1), hasBaggage);
    }

    // Whether the history is stored, and what the flags say, is decided on the texts as they are stored: a
    // character that no record can hold counts for nothing, whichever way the reply is read.
    void decidedOnTheStoredTexts_data()
    {
        QTest::addColumn<QString>("withEcif");   // JSON text
        QTest::addColumn<QString>("preference"); // JSON text
        QTest::addColumn<QString>("storedWithEcif");
        QTest::addColumn<QStringList>("expectedFlags");
        QTest::addColumn<QString>("language"); // the preference stored, or none
        const QString full = QStringLiteral(R"({"LANGUAGE":"中文"})");
        const QStringList all{"1", "1", "1", "1"};
        const QStringList none{"0", "0", "0", "0"};
        // A control character before "1" is dropped, so "1" is stored and the passenger counts as
        // in the profile system with all four flags.
        QTest::newRow("in the profile system after a control character")
            << R"("\u00071")" << full << "1" << all << "中文";
        // A lone surrogate cannot be held in a QJsonObject and strict parsing refuses it, so this
        // escape reaches the reply only through the text replacement in the test.
        QTest::newRow("in the profile system after a lone surrogate, read the slower way")
            << R"("\ud8001")" << full << "1" << all << "中文";
        // Every preference text is blank once the unfit characters go, so no preference row is
        // stored and has_prefer stays 0. Baggage, complaint and event still set their flags.
        QTest::newRow("preference of control characters and blanks")
            << R"("Y")"
            << R"({"LANGUAGE":"\u0007","TOPIC":" \u0007","FAITH":null})"
            << "Y" << QStringList{"0", "1", "1", "1"} << QString();
        QTest::newRow("preference of lone surrogates and blanks, read the slower way")
            << R"("Y")"
            << R"({"LANGUAGE":"\udc00","TOPIC":"\ud800 "})"
            << "Y" << QStringList{"0", "1", "1", "1"} << QString();
        QTest::newRow("preference with a control character in a text") << R"("Y")"
                                                                       << R"({"LANGUAGE":"\u0007中文"})"
                                                                       << "Y" << all << "中文";
        // A WithECIF reduced to empty text counts as not in the profile system, so nothing is
        // stored and all flags are 0.
        QTest::newRow("not in the profile system: a control character alone")
            << R"("\u0007")" << full << "" << none << QString();
    }
    void decidedOnTheStoredTexts()
    {
        QFETCH(QString, withEcif);
        QFETCH(QString, preference);
        QFETCH(QString, storedWithEcif);
        QFETCH(QStringList, expectedFlags);
        QFETCH(QString, language);
        // Preference and WithECIF hold placeholders because a QJsonObject cannot carry the raw
        // escapes the rows need. The serialised reply then has each quoted placeholder replaced by
        // the row's JSON text.
        const QJsonObject history{
            {"Preference", "@P@"},
            {"Baggage", QJsonObject{{"BAGGAGEPIECES", "1"}}},
            {"ComplainSummary", QJsonObject{{"COMPLAIN", QJsonArray{complaint("/Date(1)/", "冷餐")}}}},
            {"ServiceEvents", QJsonArray{event("好")}}};
        QString reply = manifest({pax("P1", history, 1, QStringLiteral("@W@"))});
        // Each replacement includes the placeholder's quotes, so the row text becomes the whole
        // JSON value: an object for Preference and a string literal for WithECIF.
        reply.replace(QStringLiteral("\"@P@\""), preference).replace(QStringLiteral("\"@W@\""), withEcif);
        DataManager dm;
        dm.SavePassenger1(reply, "QV5101", 1);
        QCOMPARE(ImportFixture::rows("passenger_entity", {"WithECIF"}), QList<QStringList>{{storedWithEcif}});
        QCOMPARE(flags("P1"), expectedFlags);
        QCOMPARE(ImportFixture::rows("passenger_preference_entity", {"lang"}, "where psg_id='P1'"),
                 language.isNull() ? QList<QStringList>() : QList<QStringList>{{language}});
        // Baggage, complaints and events are stored whenever the passenger counts as in the profile system.
        const bool inProfileSystem = expectedFlags.at(1) == QLatin1String("1");
        for (const char *table : {"passenger_baggage_entity", "passenger_complain_entity", "service_event_entity"})
            QCOMPARE(ImportFixture::count(QString::fromLatin1(table), "where psg_id='P1'") > 0, inProfileSystem);
    }

    void notInProfileSystemTouchesNoHistory()
    {
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", "中文"}}}})}), "QV5101", 1);
        // The second reply has WithECIF "N" and a different language. The first preference must
        // remain, while the newest passenger row shows no flags.
        dm.SavePassenger1(
            manifest({pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", "英文"}}}}, 1, QStringLiteral("N"))}),
            "QV5101", 1);
        QCOMPARE(ImportFixture::rows("passenger_preference_entity", {"lang"}), (QList<QStringList>{{"中文"}}));
        QCOMPARE(flags("P1"), (QStringList{"0", "0", "0", "0"}));
    }

    void oneRecordPerPassengerWhateverTheSegments()
    {
        const QJsonObject history{
            {"Preference", QJsonObject{{"LANGUAGE", "中文"}}},
            {"Baggage", QJsonObject{{"BAGGAGEPIECES", "1"}}},
            {"ComplainSummary", QJsonObject{{"COMPLAIN", QJsonArray{complaint(QJsonValue::Null, "冷餐")}}}},
            {"ServiceEvents", QJsonArray{event("It's great"), event("It's great")}}};
        DataManager dm;
        // Three segments, and the same passenger listed twice.
        dm.SavePassenger1(manifest({pax("P1", history, 3), pax("P1", history, 1)}), "QV5101", 1);
        // There is one passenger_entity row per segment: three from the first entry plus one from
        // the second. Each row carries all four flags, while each history table keeps one record.
        QCOMPARE(ImportFixture::count("passenger_entity"), 4);
        QCOMPARE(ImportFixture::count("passenger_preference_entity"), 1);
        QCOMPARE(ImportFixture::count("passenger_baggage_entity"), 1);
        QCOMPARE(ImportFixture::rows("passenger_complain_entity", {"event_date", "complain_description"}),
                 (QList<QStringList>{{"", "冷餐"}}));
        QCOMPARE(ImportFixture::rows("service_event_entity", {"event_description", "event_date", "handler_result"}),
                 (QList<QStringList>{{"It s great", "", ""}}));
        QCOMPARE(ImportFixture::count("passenger_entity", "where has_prefer='1' and has_baggage='1' and "
                                                          "has_complain='1' and has_event='1'"),
                 4);

        // The same day again: found again, nothing added, flags still set.
        dm.SavePassenger1(manifest({pax("P1", history, 2)}), "QV5101", 1);
        // Same clock and day argument, so the stored complaint and event are matched rather than
        // added again.
        QCOMPARE(ImportFixture::count("passenger_complain_entity"), 1);
        QCOMPARE(ImportFixture::count("service_event_entity"), 1);
        QCOMPARE(flags("P1"), (QStringList{"1", "1", "1", "1"}));
    }

    // A passenger listed again after an entry without the part: one record, the last one.
    void repeatedPassengerKeepsOneRecord()
    {
        DataManager dm;
        // The middle entry has a blank preference and a Baggage value that is not an object. Only
        // the last entry's records are expected to remain.
        dm.SavePassenger1(
            manifest({pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", "中文"}}},
                                 {"Baggage", QJsonObject{{"BAGGAGEPIECES", "1"}}}}),
                      pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", ""}}}, {"Baggage", "none"}}),
                      pax("P1", {{"Preference", QJsonObject{{"LANGUAGE", "英文"}}},
                                 {"Baggage", QJsonObject{{"BAGGAGEPIECES", "2"}}}})}),
            "QV5101", 1);
        QCOMPARE(ImportFixture::rows("passenger_preference_entity", {"lang"}), (QList<QStringList>{{"英文"}}));
        QCOMPARE(ImportFixture::rows("passenger_baggage_entity", {"pieces"}), (QList<QStringList>{{"2"}}));
    }

    void earlierDaysComplaintsAndEventsGo()
    {
        const QJsonObject day1{
            {"ComplainSummary", QJsonObject{{"COMPLAIN", QJsonArray{complaint("/Date(1)/", "A")}}}},
            {"ServiceEvents", QJsonArray{event("E1")}}};
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", day1), pax("P2", day1)}), "QV5101", 1);
        // The same complaint for two passengers gives two rows, so records are kept per passenger.
        QCOMPARE(ImportFixture::count("passenger_complain_entity"), 2);

        // 86400 seconds moves the fixture clock forward one day, so the next import, with the same
        // day argument 1, is expected to stamp create_date 20240502.
        m_fx.clock().advance(86400);
        const QJsonObject day2{
            {"ComplainSummary", QJsonObject{{"COMPLAIN", QJsonArray{complaint("/Date(1)/", "A")}}}},
            {"ServiceEvents", QJsonValue::Null}};
        dm.SavePassenger1(manifest({pax("P1", day2)}), "QV5101", 1);
        // Stored again under the new day; the other passenger's old records went with their day.
        QCOMPARE(ImportFixture::rows("passenger_complain_entity", {"psg_id", "create_date"}),
                 (QList<QStringList>{{"P1", "20240502"}}));
        // A null ServiceEvents part leaves no event row and has_event 0, while the repeated
        // complaint keeps has_complain 1.
        QCOMPARE(ImportFixture::count("service_event_entity"), 0);
        QCOMPARE(flags("P1").mid(2), (QStringList{"1", "0"}));
    }

    void malformedPartsStoreNothing()
    {
        // Each part has the wrong JSON type: text, an array, COMPLAIN as text, and an object
        // instead of an array. None may be stored and no flag set.
        const QJsonObject history{{"Preference", "yes"},
                                  {"Baggage", QJsonArray{1}},
                                  {"ComplainSummary", QJsonObject{{"COMPLAIN", "x"}}},
                                  {"ServiceEvents", QJsonObject{{"a", 1}}}};
        DataManager dm;
        dm.SavePassenger1(manifest({pax("P1", history)}), "QV5101", 1);
        QCOMPARE(flags("P1"), (QStringList{"0", "0", "0", "0"}));
        for (const char *t : {"passenger_preference_entity", "passenger_baggage_entity", "passenger_complain_entity",
                              "service_event_entity"})
            QCOMPARE(ImportFixture::count(QString::fromLatin1(t)), 0);
    }

    void standAloneSavers()
    {
        DataManager dm;
        // The day argument 2 gives a create_date one day later than the 20240501 that the manifest
        // tests expect with 1.
        QVERIFY(dm.SavePreferences(QVariantMap{{"LANGUAGE", "中文"}, {"TABOO", "it's"}}, "P1", "QV5101", 2));
        QCOMPARE(ImportFixture::rows("passenger_preference_entity", {"lang", "taboo", "create_date", "flight_id"}),
                 (QList<QStringList>{{"中文", "it s", "20240502", "QV5101"}}));
        QVERIFY(dm.SaveBaggage(QVariantMap{{"BAGGAGEPIECES", "2"}}, "P1", "QV5101", 1));
        // A second SaveBaggage for the same passenger and day replaces the first, leaving pieces
        // 3.
        QVERIFY(dm.SaveBaggage(QVariantMap{{"BAGGAGEPIECES", "3"}}, "P1", "QV5101", 1));
        QCOMPARE(ImportFixture::rows("passenger_baggage_entity", {"pieces"}), (QList<QStringList>{{"3"}}));
        const QVariantMap complaints{{"COMPLAIN", QVariantList{QVariantMap{{"EVENTDATE", "d1"}},
                                                               QVariantMap{{"EVENTDATE", "d2"}}}}};
        // Two complaints in one call leave a single row holding the last one's date.
        QVERIFY(dm.SaveComplain(complaints, "P1", "QV5101", 1));
        QCOMPARE(ImportFixture::rows("passenger_complain_entity", {"event_date"}), (QList<QStringList>{{"d2"}}));
        QVERIFY(dm.SaveServiceEvents(QVariantList{QVariantMap{{"EVENTDESCRIPTION", "x"}}}, "P1", "QV5101", 1));
        // An identical event for the same passenger and day is expected to be refused with false.
        QVERIFY(!dm.SaveServiceEvents(QVariantList{QVariantMap{{"EVENTDESCRIPTION", "x"}}}, "P1", "QV5101", 1));
    }
};

QTEST_GUILESS_MAIN(TestHistoryImport)
#include "tst_historyimport.moc"
