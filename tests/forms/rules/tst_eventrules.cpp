// Service-event form rules: the checks, the day options, the source mark and the record.
#include "forms/event/EventRules.h"
#include "store/records/PassengerEntity.h"

#include <QTimeZone>
#include <QtTest>

class TestEventRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checks_data();
    void checks();
    void dayOptions_data();
    void dayOptions();
    void sourceMark_data();
    void sourceMark();
    void recordLeavesOutMissingPicks();
    void otherTagsHaveNoOptions();
};

void TestEventRules::checks_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("day");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("marked");
    // An empty description and no day give two messages in this order, but only the description
    // widget is marked; the missing day adds a message without a mark.
    QTest::newRow("empty, no day") << "" << false << QStringList{"事件说明未填写", "请输入事件日期"}
                                   << QStringList{"txtEventDescription"};
    // The description limit is 250 characters; 251 fails.
    QTest::newRow("250 with day") << QString(250, u'字') << true << QStringList{} << QStringList{};
    QTest::newRow("251") << QString(251, u'字') << true << QStringList{"事件说明内容太长"}
                         << QStringList{"txtEventDescription"};
    QTest::newRow("no day") << "x" << false << QStringList{"请输入事件日期"} << QStringList{};
}

void TestEventRules::checks()
{
    QFETCH(QString, description);
    QFETCH(bool, day);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, marked);
    // check takes the description text and whether a day has been picked.
    const FormCheck result = EventRules::check(description, day);
    QCOMPARE(result.messages, messages);
    QCOMPARE(result.marked, marked);
}

void TestEventRules::dayOptions_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Asia/Shanghai") << QByteArray("Asia/Shanghai");
}

void TestEventRules::dayOptions()
{
    QFETCH(QByteArray, zone);
    qputenv("TZ", zone);
    // 2024-05-01 10:00:00.250 in the device's zone; the texts carry the service's +8 h.
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0, 0, 250));
    // The expected code is the instant plus eight hours. Under UTC, 10:00 is 1714557600000, and
    // adding 28800000 and 250 gives 1714586400250. In Asia/Shanghai the same wall time is 02:00
    // UTC, which gives 1714557600250.
    const qint64 ms = now.toMSecsSinceEpoch() + 8 * 3600 * 1000;
    // The day tag yields exactly three entries: today, yesterday and the day before, in that
    // order.
    const QVariantList days = EventRules::optionsOfTag(EventRules::kDayTag, now);
    QCOMPARE(days.size(), 3);
    const QStringList names{"今日", "昨日", "前日"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap d = days.at(i).toMap();
        QCOMPARE(d.value("chn").toString(), names.at(i));
        // Each code is the backslash-escaped Date text with a +0800 suffix, one day of 86400000 ms
        // earlier per entry, with milliseconds kept.
        QCOMPARE(d.value("code").toString(), QStringLiteral("\\/Date(%1+0800)\\/").arg(ms - qint64(i) * 86400000));
    }
    // The literals pin the arithmetic above to fixed numbers for each zone.
    if (zone == "UTC")
        QCOMPARE(days.at(0).toMap().value("code").toString(), "\\/Date(1714586400250+0800)\\/");
    else
        QCOMPARE(days.at(0).toMap().value("code").toString(), "\\/Date(1714557600250+0800)\\/");
    qunsetenv("TZ");
}

void TestEventRules::sourceMark_data()
{
    QTest::addColumn<QString>("withEcif");
    QTest::addColumn<QString>("stored");
    // Only the exact text "1" gives the ECIF mark; "0", "Y" and empty all give DCS. The mark
    // follows a blank and ends with one.
    QTest::newRow("profile") << "1"
                             << "abc DS[ECIF] ";
    QTest::newRow("none") << "0"
                          << "abc DS[DCS] ";
    QTest::newRow("Y is not 1") << "Y"
                                << "abc DS[DCS] ";
    QTest::newRow("empty") << ""
                           << "abc DS[DCS] ";
}

void TestEventRules::sourceMark()
{
    QFETCH(QString, withEcif);
    QFETCH(QString, stored);
    QCOMPARE(EventRules::storedDescription("abc", withEcif), stored);
}

void TestEventRules::recordLeavesOutMissingPicks()
{
    _PassengerEntity p;
    p.flight_id = "QV1234";
    p.flight_date = "2024-05-01";
    p.DepApt = "PEK";
    p.ArrApt = "SHA";
    p.PSPT = "E1234";
    p.PsgCTC = "13800001111";
    p.WithECIF = "1";
    // makeAlias runs after the fields are set and before record reads the passenger.
    p.makeAlias();
    // The save instant is 1714557600000 UTC; EVENTRECORDDATE is expected at eight hours later,
    // 1714586400000.
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(1714557600000, QTimeZone::utc());
    const QString day = "\\/Date(1714500000000+0800)\\/";
    // Only pick "2", the day, is given. The exact map comparison below shows that no type,
    // severity or status keys are written for missing picks.
    const QVariantMap r = EventRules::record(p, {{"2", day}}, "abc", saved);
    QCOMPARE(r.value("FLIGHTINFO").toMap(), (QVariantMap{{"FLIGHTNUMBER", "QV1234"},
                                                         {"FNPOSTFIX", ""},
                                                         {"DEPARTUREDATE", "2024-05-01"},
                                                         {"DEPARTUREAIRPORT", "PEK"},
                                                         {"ARRIVEAIRPORT", "SHA"}}));
    const QVariantMap info = r.value("PASSENGERSERVICEEVENTINFO").toMap();
    const QVariantMap individual = info.value("INDIVIDUAL").toMap();
    // With a passport and no FOID the registration type is PP; no e-mail is set, so EMAIL is left
    // out.
    QCOMPARE(individual.value("REGISTRATIONTYPE").toString(), "PP");
    QCOMPARE(individual.value("TELEPHONENO").toString(), "13800001111");
    QVERIFY(!individual.contains("EMAIL"));
    const QVariantList events = info.value("SERVICEEVENT").toList();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().toMap(), (QVariantMap{{"EVENTREFERENCE", ""},
                                                  {"EVENTDATE", day},
                                                  {"EVENTRECORDDATE", "\\/Date(1714586400000+0800)\\/"},
                                                  {"PRMFLIGHTNUMBER", "QV1234"},
                                                  {"EVENTDESCRIPTION", "abc DS[ECIF] "}}));

    const QVariantMap all =
        EventRules::record(p, {{"0", "1041000101"}, {"1", "1042000102"}, {"2", day}, {"3", "1043000101"}}, "x", saved);
    const QVariantMap e = all.value("PASSENGERSERVICEEVENTINFO").toMap().value("SERVICEEVENT").toList().first().toMap();
    QCOMPARE(e.value("EVENTTYPE").toString(), "1041000101");
    QCOMPARE(e.value("EVENTSEVERITY").toString(), "1042000102");
    QCOMPARE(e.value("EVENTSTATUS").toString(), "1043000101");
}

void TestEventRules::otherTagsHaveNoOptions()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Tags 4 and -1 give no options, while tags 0, 1 and 3 each give a list, tag 0 with seven
    // entries.
    QVERIFY(EventRules::optionsOfTag(4, now).isEmpty());
    QVERIFY(EventRules::optionsOfTag(-1, now).isEmpty());
    for (int tag : {0, 1, 3})
        QVERIFY(!EventRules::optionsOfTag(tag, now).isEmpty());
    QCOMPARE(EventRules::optionsOfTag(0, now).size(), 7);
}

QTEST_GUILESS_MAIN(TestEventRules)
#include "tst_eventrules.moc"
