/*
 * Tests the home-screen rules: seat and check-in figures from a flight row, the flight title with
 * a date, the route, times and time-left lines built from a list of legs, weather icon frames, how
 * weather reports fill one side, the activity date window and the last-update text. The rules take
 * their clock as a parameter, so each test passes a fixed QDateTime. Rows that depend on local
 * time first set TZ through useZone and then convert one UTC instant with toLocalTime. The default
 * locale is reset to US English so month names are predictable, and cleanupTestCase clears TZ
 * again.
 */
#include "flight/home/HomeRules.h"

#include <QLocale>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

using namespace HomeRules;

namespace
{

// Sets TZ and calls tzset so that local-time conversions made afterwards in the process follow the
// given zone; it has to run before the row calls toLocalTime.
void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Builds a flight row with only the places and the planned start and end text filled, the only
// fields the leg tests set.
_FlightEntity leg(const QString &from, const QString &to, const QString &start, const QString &end)
{
    _FlightEntity f;
    f.departPlace = from;
    f.arrivalPlace = to;
    f.planStartTime = start;
    f.planEndTime = end;
    return f;
}

// Builds a weather report row; the applyReport test varies the type ("1", "2", "3") and leaves the
// fields a kind does not use empty.
_MeteoEntity report(const QString &type, const QString &condition, const QString &low, const QString &high,
                    const QString &city)
{
    _MeteoEntity r;
    r.type = type;
    r.condition = condition;
    r.lowT = low;
    r.highT = high;
    r.city = city;
    return r;
}

// The expected text for a time already passed is a tab then six spaces, and each time still ahead
// is preceded by eight spaces.
const QString kPast = QStringLiteral("\t      ");
const QString kGap = QStringLiteral("        ");

} // namespace

class TestHomeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // US English by default, so month names in the title rows read as written below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase()
    {
        // Clears the zone set by useZone so later tests in the process fall back to the system
        // zone.
        qunsetenv("TZ");
        tzset();
    }

    // Booking is res followed by its share of cap, e.g. 8+20+150=178 of 12+40+200=252 seats is
    // 70.6%, shown as 71%. Check-in is cki over res, padded to two places as " 0%". With nothing
    // booked the check-in line has no share, and with an empty cap the booking line has none. In
    // the last row "1/x/4" sums to 5 because the part "x" adds nothing, so 5 of 5 gives 100%, and
    // res "5" of cap "100" pads to " 5%".
    void figures_data()
    {
        QTest::addColumn<QString>("res");
        QTest::addColumn<QString>("cki");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("booking");
        QTest::addColumn<QString>("checkIn");
        QTest::newRow("71 % booked, none checked in")
            << "8/20/150" << "0/0/0" << "12/40/200" << "8/20/150 (71%)(F/C/Y)" << "0/0/0 ( 0%)";
        QTest::newRow("nobody booked") << "0/0/0" << "0/0/0" << "12/40/200" << "0/0/0 ( 0%)(F/C/Y)" << "0/0/0";
        QTest::newRow("no seats") << "8/20/150" << "8/20/150" << "" << "8/20/150(F/C/Y)" << "8/20/150 (100%)";
        QTest::newRow("one digit pads") << "5" << "1/x/4" << "100" << "5 ( 5%)(F/C/Y)" << "1/x/4 (100%)";
    }
    // The cabin letters are appended right after the share without a space, and checkInStatus
    // joins ckis and the clock part of cit whatever the counts are.
    void figures()
    {
        QFETCH(QString, res);
        QFETCH(QString, cki);
        QFETCH(QString, cap);
        QFETCH(QString, booking);
        QFETCH(QString, checkIn);
        _FlightEntity f;
        f.res = res;
        f.cki = cki;
        f.cap = cap;
        f.cabins = QStringLiteral("F/C/Y");
        f.ckis = QStringLiteral("CI");
        f.cit = QStringLiteral("2024-05-01 07:20");
        const Figures got = HomeRules::figures(f);
        QCOMPARE(got.booking, booking);
        QCOMPARE(got.checkIn, checkIn);
        QCOMPARE(got.checkInStatus, QStringLiteral("CI 07:20"));
    }

    // With no leg, every figure is an empty string. sumOfParts treats an empty string as 0 and
    // adds the slash-separated parts, so 2+10+85=97. A cit of "7:20" is kept as written, and an
    // empty ckis still leaves the separating space.
    void noLegGivesEmptyFigures()
    {
        const Figures got = HomeRules::figures(std::nullopt);
        QCOMPARE(got.booking, QString());
        QCOMPARE(got.checkIn, QString());
        QCOMPARE(got.checkInStatus, QString());
        QCOMPARE(sumOfParts(QString()), 0);
        QCOMPARE(sumOfParts(QStringLiteral("2/10/85")), 97);
        _FlightEntity shortTime;
        shortTime.cit = QStringLiteral("7:20");
        QCOMPARE(HomeRules::figures(shortTime).checkInStatus, QStringLiteral(" 7:20"));
    }

    // Only flight type 0 gets a date, in parentheses with no space, and it is the day before the
    // local now: 30 April in UTC gives April29 and 1 May in Shanghai gives April30. The month name
    // follows the default locale, so zh_CN writes it in Chinese. Types 1 and 2 give the bare
    // number.
    void title_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("flightType");
        QTest::addColumn<QString>("title");
        // 2024-04-30 16:30 UTC is already 1 May in Shanghai.
        QTest::newRow("yesterday UTC") << QByteArray("UTC") << "en_US" << 0 << "QV1234(April29)";
        QTest::newRow("yesterday Shanghai") << QByteArray("Asia/Shanghai") << "en_US" << 0 << "QV1234(April30)";
        QTest::newRow("yesterday Chinese") << QByteArray("Asia/Shanghai") << "zh_CN" << 0 << "QV1234(四月30)";
        QTest::newRow("today") << QByteArray("Asia/Shanghai") << "en_US" << 1 << "QV1234";
        QTest::newRow("tomorrow") << QByteArray("UTC") << "en_US" << 2 << "QV1234";
    }
    void title()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, locale);
        QFETCH(int, flightType);
        QFETCH(QString, title);
        useZone(zone);
        QLocale::setDefault(QLocale(locale));
        // Every row uses the same UTC instant, and only the zone set just before toLocalTime
        // decides its local date.
        const QDateTime now = QDateTime(QDate(2024, 4, 30), QTime(16, 30), Qt::UTC).toLocalTime();
        QCOMPARE(titleText(QStringLiteral("QV1234"), flightType, now), title);
        // Puts the default locale back for the rows and tests that follow, since the zh_CN row
        // changes it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // In Shanghai, 01:00 UTC is 09:00 local, so 08:00 has passed, 10:15 is 1 h 15 min away and
    // 13:00 is 4 h away. In UTC the same instant is 01:00 local, so the three times are 7 h, 9 h
    // 15 min and 12 h ahead. At 06:00 UTC, which is 14:00 in Shanghai, all three have passed. The
    // shared 10:15 connection counts once, giving three entries rather than four.
    void flightTimes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("nowUtc");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("remaining");
        // Shanghai-local schedule 08:00-10:15, connecting 10:15-13:00.
        QTest::newRow("Shanghai, first departure past") << QByteArray("Asia/Shanghai")
                                                        << QDateTime(QDate(2024, 5, 1), QTime(1, 0), Qt::UTC)
                                                        << 0 << kPast + kGap + "1小时15分钟" + kGap + "4小时";
        QTest::newRow("UTC, all ahead") << QByteArray("UTC") << QDateTime(QDate(2024, 5, 1), QTime(1, 0), Qt::UTC)
                                        << 1 << kGap + "7小时" + kGap + "9小时15分钟" + kGap + "12小时";
        QTest::newRow("Shanghai, all past") << QByteArray("Asia/Shanghai")
                                            << QDateTime(QDate(2024, 5, 1), QTime(6, 0), Qt::UTC) << 1
                                            << kPast + kPast + kPast;
    }
    void flightTimes()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, nowUtc);
        QFETCH(int, current);
        QFETCH(QString, remaining);
        useZone(zone);
        const QList<_FlightEntity> legs = {
            leg(QStringLiteral("上海"), QStringLiteral("北京"), QStringLiteral("2024-05-01 08:00"),
                QStringLiteral("2024-05-01 10:15")),
            leg(QStringLiteral("北京"), QStringLiteral("哈尔滨"), QStringLiteral("2024-05-01 10:15"),
                QStringLiteral("2024-05-01 13:00"))};
        const FlightTimes t = HomeRules::flightTimes(legs, current, nowUtc.toLocalTime());
        // current picks which leg's arrow reads ">" instead of "-", and the expected route and
        // times build their arrows the same way.
        const QString a = current == 0 ? QStringLiteral(">") : QStringLiteral("-");
        const QString b = current == 1 ? QStringLiteral(">") : QStringLiteral("-");
        // The connecting city and time are written once.
        QCOMPARE(t.route, QStringLiteral(" 上海     %1     北京     %2     哈尔滨").arg(a, b));
        QCOMPARE(t.times, QStringLiteral(" 08:00      %1     10:15      %2     13:00").arg(a, b));
        QCOMPARE(t.remaining, remaining);
    }

    // The legs do not connect (B is followed by C), so both cities of the second leg are written.
    // Its unreadable start and empty end add nothing to the times line but still add two entries
    // to remaining. A current of 5 matches no leg, so every arrow is "-".
    void separateLegsAndUnreadableTimes()
    {
        useZone("UTC");
        // Built in local time while TZ is UTC, so 10:00 is one hour ahead and 11:00 two.
        const QDateTime now(QDate(2024, 5, 1), QTime(9, 0));
        const QList<_FlightEntity> legs = {
            leg(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2024-05-01 10:00"),
                QStringLiteral("2024-05-01 11:00")),
            leg(QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("later"), QString())};
        const FlightTimes t = HomeRules::flightTimes(legs, 5, now);
        QCOMPARE(t.route, QStringLiteral(" A     -     B C     -     D"));
        QCOMPARE(t.times, QStringLiteral(" 10:00      -     11:00"));
        // A time that does not read counts as now.
        QCOMPARE(t.remaining, kGap + "1小时" + kGap + "2小时" + kGap + "0秒" + kGap + "0秒");
        // An empty list of legs yields an empty route.
        QCOMPARE(HomeRules::flightTimes({}, 0, now).route, QString());
    }

    // The previous arrival city and time start as "": a first leg without a departure city or time adds
    // nothing for it, neither a blank to the route nor a time left to the remaining times.
    void firstLegWithoutValues_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("remaining");
        // At 09:00 local, 10:00 is one hour and 11:00 two hours ahead. Only the rows with a
        // departure time get the first entry, and only the rows with a departure city start the
        // route with that city and its leading space.
        QTest::newRow("no departure time") << "上海"
                                           << ""
                                           << " 上海     >     北京"
                                           << "      >     11:00" << kGap + "2小时";
        QTest::newRow("no departure city") << ""
                                           << "2024-05-01 10:00"
                                           << "     >     北京"
                                           << " 10:00      >     11:00" << kGap + "1小时" + kGap + "2小时";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "     >     北京"
                                 << "      >     11:00" << kGap + "2小时";
        QTest::newRow("both") << "上海"
                              << "2024-05-01 10:00"
                              << " 上海     >     北京"
                              << " 10:00      >     11:00" << kGap + "1小时" + kGap + "2小时";
    }
    // All rows share 09:00 local under UTC and an 11:00 arrival; QTEST compares each result
    // against the data column of the same name.
    void firstLegWithoutValues()
    {
        QFETCH(QString, from);
        QFETCH(QString, start);
        useZone("UTC");
        const QDateTime now(QDate(2024, 5, 1), QTime(9, 0));
        const FlightTimes t =
            HomeRules::flightTimes({leg(from, QStringLiteral("北京"), start, QStringLiteral("2024-05-01 11:00"))}, 0, now);
        QTEST(t.route, "route");
        QTEST(t.times, "times");
        QTEST(t.remaining, "remaining");
    }

    // Each condition text maps to the first frame of its icon, and a text that matches no kind, as
    // in the dust row, falls back to the single weather_na.png. The first row expects the cloudy
    // icon for a text that also names rain.
    void weatherIcons_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("first");
        QTest::newRow("cloudy before rain") << "小雨转多云" << "weather_cloudy001.png";
        QTest::newRow("thunder") << "雷阵雨" << "weather_thunder001.png";
        QTest::newRow("storm") << "暴风雨" << "weather_thunder001.png";
        QTest::newRow("snow") << "阵雪" << "weather_snow001.png";
        QTest::newRow("sunny") << "晴" << "weather_sunny001.png";
        QTest::newRow("overcast") << "阴" << "weather_thick_cloudy001.png";
        QTest::newRow("fog") << "大雾" << "weather_mist001.png";
        QTest::newRow("dust") << "浮尘" << "weather_na.png";
    }
    void weatherIcons()
    {
        QFETCH(QString, condition);
        QFETCH(QString, first);
        const QStringList frames = weatherFrames(condition);
        QCOMPARE(frames.first(), first);
        // Animated icons have nine frames numbered 001 to 009, so the last name is the first with
        // 001 swapped for 009.
        QCOMPARE(frames.size(), first == QLatin1String("weather_na.png") ? 1 : 9);
        if (frames.size() == 9)
            QCOMPARE(frames.last(), QString(first).replace(QStringLiteral("001"), QStringLiteral("009")));
    }

    // A type "3" report sets the text to its condition over "N/A" and records the icon condition.
    // A type "1" report replaces that "N/A" with "low - high°C" and sets the city. So condition
    // then temperature gives both lines, e.g. "1 - 10°C", with the city taken from the temperature
    // report.
    void weatherReportOrder()
    {
        const _MeteoEntity condition = report(QStringLiteral("3"), QStringLiteral("小雪"), {}, {}, QStringLiteral("北京"));
        const _MeteoEntity temperature =
            report(QStringLiteral("1"), {}, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("北京首都"));

        WeatherSide conditionFirst;
        applyReport(conditionFirst, condition);
        applyReport(conditionFirst, temperature);
        QCOMPARE(conditionFirst.text, QStringLiteral("小雪\n1 - 10°C"));
        QCOMPARE(conditionFirst.city, QStringLiteral("北京首都"));
        QCOMPARE(conditionFirst.iconCondition, std::optional<QString>(QStringLiteral("小雪")));
        QVERIFY(conditionFirst.shown);

        // Temperatures first find no "N/A"; the condition then resets the second line.
        WeatherSide temperatureFirst;
        applyReport(temperatureFirst, temperature);
        applyReport(temperatureFirst, condition);
        QCOMPARE(temperatureFirst.text, QStringLiteral("小雪\nN/A"));

        // A condition report without a condition, and kinds that change nothing.
        WeatherSide side{QStringLiteral("x"), QStringLiteral("kept"), std::nullopt, false};
        // A type "2" report leaves the text untouched even though it carries a condition.
        applyReport(side, report(QStringLiteral("2"), QStringLiteral("晴"), {}, {}, {}));
        QCOMPARE(side.text, QStringLiteral("kept"));
        // A condition report with a null condition writes "Unknown" and stores the null string, so
        // iconCondition is set but holds a null QString.
        applyReport(side, report(QStringLiteral("3"), QString(), {}, {}, {}));
        QCOMPARE(side.text, QStringLiteral("Unknown\nN/A"));
        QVERIFY(side.iconCondition && side.iconCondition->isNull());
    }

    // The window runs from 26 July 2012 00:00 through 15 August 2012 00:00 with both ends
    // included. One minute outside either end is out, and so is any later date.
    void activityWindow_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first day") << QDateTime(QDate(2012, 7, 26), QTime(0, 0)) << true;
        QTest::newRow("day before") << QDateTime(QDate(2012, 7, 25), QTime(23, 59)) << false;
        QTest::newRow("last midnight") << QDateTime(QDate(2012, 8, 15), QTime(0, 0)) << true;
        QTest::newRow("after") << QDateTime(QDate(2012, 8, 15), QTime(0, 1)) << false;
        QTest::newRow("today") << QDateTime(QDate(2024, 5, 1), QTime(10, 0)) << false;
    }
    void activityWindow()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, shown);
        QCOMPARE(inActivityWindow(now), shown);
    }

    // ageSeconds is how long before now the update was stored. 7500 s is 2 h 5 min, and a non-zero
    // took appends the duration clause. A stored time 90 s in the future still reads as one minute
    // ago, with the seconds left out. An age of 0 gives empty text whatever took is.
    void lastUpdate_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<int>("took");
        QTest::addColumn<QString>("text");
        QTest::newRow("with duration") << qint64(7500) << 40 << "2小时5分钟前, 耗时40秒";
        QTest::newRow("no duration") << qint64(30) << 0 << "30秒前";
        QTest::newRow("recorded later than now") << qint64(-90) << 0 << "1分钟前";
        QTest::newRow("this very second") << qint64(0) << 5 << QString();
    }
    void lastUpdate()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(int, took);
        QFETCH(QString, text);
        const QDateTime now(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        // The stored value is epoch seconds printed with %f, as text with six decimals, which
        // lastUpdateText reads back.
        const QString stored = QString::asprintf("%f", double(now.toSecsSinceEpoch() - ageSeconds));
        QCOMPARE(lastUpdateText(stored, now, took), text);
        // An empty stored value gives a null string, not just an empty one, for any took.
        QVERIFY(lastUpdateText(QString(), now, took).isNull());
    }
};

QTEST_GUILESS_MAIN(TestHomeRules)
#include "tst_homerules.moc"
