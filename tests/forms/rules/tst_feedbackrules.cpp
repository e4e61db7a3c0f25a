// Crew feedback rules: preset texts with and without a current flight, toggling, the record and its key.
#include "forms/feedback/FeedbackRules.h"

#include <QSysInfo>
#include <QTimeZone>
#include <QtTest>

class TestFeedbackRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetTexts_data();
    void presetTexts();
    void toggles();
    void record_data();
    void record();
    void keyIsWholeSeconds();
};

using Context = FeedbackRules::FlightContext;
Q_DECLARE_METATYPE(Context)

void TestFeedbackRules::presetTexts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<Context>("context");
    QTest::addColumn<QString>("text");
    // The context holds the flight number, the date text, counts keyed G, S and A that fill the
    // three numbers of the count text, and the last download time in seconds.
    const Context flight{"QV1234", "20240501", {{"G", "3"}, {"S", "5"}, {"A", "76"}}, 42};
    const Context tomorrow{"QV1234", "20240502", {}, 7};
    // Without a flight, every preset becomes its title followed by a newline.
    for (const QString &t : FeedbackRules::presetTitles())
        QTest::newRow(qPrintable("no flight " + t)) << t << Context{} << t + "\n";
    // Only some titles use the context; "其他建议" gives its bare title even with a flight.
    QTest::newRow("count") << "旅客名单有误差" << flight
                           << "旅客名单有误差\n20240501 QV1234航班,系统显示旅客人数为金卡3人,银卡5人,共76人,"
                              "但实际旅客人数应为:\n";
    QTest::newRow("download") << "下载速度很慢" << flight << "下载速度很慢\n20240501 QV1234航班上一次下载耗时42秒\n";
    QTest::newRow("download tomorrow") << "下载速度很慢" << tomorrow
                                       << "下载速度很慢\n20240502 QV1234航班上一次下载耗时7秒\n";
    // The signal text ends without a newline, so the position can be typed straight after it.
    QTest::newRow("signal") << "没有3G信号" << flight << "没有3G信号\n我现在的大致位置是:";
    QTest::newRow("other title") << "其他建议" << flight << "其他建议\n";
}

void TestFeedbackRules::presetTexts()
{
    QFETCH(QString, title);
    QFETCH(Context, context);
    QFETCH(QString, text);
    QCOMPARE(FeedbackRules::presetText(title, context), text);
}

void TestFeedbackRules::toggles()
{
    const QString preset = "下载速度很慢\n";
    // Selecting appends the preset text to what is already there.
    QString text = FeedbackRules::toggled("座椅坏了\n", preset, true);
    QCOMPARE(text, "座椅坏了\n下载速度很慢\n");
    // The crew typed the same text as well: deselecting removes every copy.
    text += "下载速度很慢\n";
    // Deselecting removes every exact copy of the preset and keeps the rest.
    QCOMPARE(FeedbackRules::toggled(text, preset, false), "座椅坏了\n");
    // A preset whose text changed since it was added leaves the old text.
    QCOMPARE(FeedbackRules::toggled("下载速度很慢\n20240501 QV1234航班上一次下载耗时3秒\n",
                                    "下载速度很慢\n20240501 QV1234航班上一次下载耗时9秒\n", false),
             "下载速度很慢\n20240501 QV1234航班上一次下载耗时3秒\n");
}

void TestFeedbackRules::record_data()
{
    QTest::addColumn<bool>("hasFix");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("lat");
    QTest::newRow("fix") << true << "116.584556"
                         << "40.080111";
    QTest::newRow("none") << false << "0.000000"
                          << "0.000000";
}

void TestFeedbackRules::record()
{
    QFETCH(bool, hasFix);
    QFETCH(QString, lng);
    QFETCH(QString, lat);
    // The save instant is 1714557600123 UTC, and logTime is expected at that plus 28800000 ms,
    // 1714586400123, with milliseconds kept.
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(1714557600123, QTimeZone::utc());
    // With no position given, both coordinates are written as zero.
    std::optional<QGeoCoordinate> fix;
    if (hasFix)
        fix = QGeoCoordinate(40.0801112, 116.5845556);
    const QVariantMap r = FeedbackRules::record(2, "文字", saved, "QV1234", fix);
    QCOMPARE(r.value("fbType").toString(), "2");
    QCOMPARE(r.value("fbDesc").toString(), "文字");
    QCOMPARE(r.value("logTime").toString(), "\\/Date(1714586400123+0800)\\/");
    // appInfo is a v followed by the two build macros, separated by a blank.
    QCOMPARE(r.value("appInfo").toString(), QStringLiteral("v%1 %2").arg(VAKO_SHORT_VERSION, VAKO_BUILD_VERSION));
    // devInfo begins with the host name and ends with the product type and version.
    QVERIFY(r.value("devInfo").toString().startsWith(QSysInfo::machineHostName() + " "));
    QVERIFY(r.value("devInfo").toString().endsWith(" " + QSysInfo::productType() + " " + QSysInfo::productVersion()));
    QCOMPARE(r.value("fltInfo").toString(), "QV1234");
    QCOMPARE(r.value("lng").toString(), lng);
    QCOMPARE(r.value("lat").toString(), lat);
    // There are exactly eight entries and every value is a string, fbType included, though it is
    // passed as the number 2.
    QCOMPARE(r.size(), 8);
    for (const QVariant &v : r)
        QCOMPARE(v.typeId(), QMetaType::QString);
    // An empty flight number gives an empty fltInfo.
    QCOMPARE(FeedbackRules::record(0, "", saved, QString(), std::nullopt).value("fltInfo").toString(), "");
}

void TestFeedbackRules::keyIsWholeSeconds()
{
    // The key is whole epoch seconds with milliseconds dropped, so saves 998 ms apart within one
    // second share the key 1714557600.
    const QDateTime a = QDateTime::fromMSecsSinceEpoch(1714557600001, QTimeZone::utc());
    const QDateTime b = QDateTime::fromMSecsSinceEpoch(1714557600999, QTimeZone::utc());
    QCOMPARE(FeedbackRules::key(a), "1714557600");
    QCOMPARE(FeedbackRules::key(a), FeedbackRules::key(b));
}

QTEST_GUILESS_MAIN(TestFeedbackRules)
#include "tst_feedbackrules.moc"
