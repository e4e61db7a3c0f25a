/*
 * Checks Config's settings plist: seeding it from the bundled resource, recording the last update
 * time, version upgrades, leaving an unreadable file untouched, and formatting durations. init
 * gives every slot a fresh home folder inside one temporary directory, so each slot starts with no
 * settings file. init also installs a FixedClock, which cleanup removes.
 */
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "store/Config.h"
#include "platform/PlistIO.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestConfig : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_run = 0;
    FixedClock m_clock;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // ++m_run produces home1, home2 and so on, so no slot sees a file written by an earlier
        // one.
        AppPaths::setHome(m_dir.path() + "/home" + QString::number(++m_run));
        Clock::setInstance(&m_clock);
    }
    void cleanup() { Clock::setInstance(nullptr); }

    // Only full reads seed the file. The single-key read leaves no file, while GetDBVersion
    // creates one with version 1.0 (equal to the app version), an empty upgrade list and no last
    // update time.
    void firstReadSeedsFromResource()
    {
        QVERIFY(!QFile::exists(Config::settingsPath()));
        QVERIFY(Config::getPlistValueForKey("DBVersion").isNull()); // reading one key never seeds
        QVERIFY(!QFile::exists(Config::settingsPath()));

        QCOMPARE(Config::GetDBVersion(), QString("1.0"));
        QCOMPARE(Config::GetDBVersion(), Config::GetAppVersion());
        QVERIFY(QFile::exists(Config::settingsPath()));
        QVERIFY(Config::settingsPath().endsWith("/Library/Config.plist"));
        QVERIFY(Config::GetDBUpdate().isEmpty());
        QVERIFY(Config::GetLastUpdate().isNull());
    }

    // SaveLastUpdate refuses to create the file. Once GetConfig has seeded it, SaveLastUpdate
    // stores the clock time as Unix seconds with six decimals: 2026-03-01 00:00:00.250 UTC becomes
    // 1772323200.250000.
    void lastUpdateOnlyAfterSeed()
    {
        m_clock.set(QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0, 250), Qt::UTC));
        QVERIFY(!Config::SaveLastUpdate());
        QVERIFY(!QFile::exists(Config::settingsPath()));

        QVERIFY(Config::GetConfig().has_value());
        QVERIFY(Config::SaveLastUpdate());
        QCOMPARE(Config::GetLastUpdate(), QString("1772323200.250000"));
    }

    void versionChangeAndRebuildList()
    {
        // A settings file left by an older release.
        QVERIFY(PlistIO::writeFile(Config::settingsPath(),
                                   QVariantMap{{"DBVersion", "0.9"},
                                               {"TablesNeedUpgrade", QVariantList{"Weather", "Meal"}},
                                               {"LastUpdateTime", "12.000000"}}));
        // A file from an older release is read as it is. DBVersionUpdate raises the version to the
        // app's, DBUpdateCompleted empties the upgrade list, and LastUpdateTime is kept.
        QCOMPARE(Config::GetDBVersion(), QString("0.9"));
        QCOMPARE(Config::GetDBUpdate(), QStringList({"Weather", "Meal"}));
        QVERIFY(Config::DBVersionUpdate());
        QVERIFY(Config::DBUpdateCompleted());
        QCOMPARE(Config::GetDBVersion(), QString("1.0"));
        QVERIFY(Config::GetDBUpdate().isEmpty());
        QCOMPARE(Config::GetLastUpdate(), QString("12.000000"));

        QVERIFY(Config::SetCodeVersion("7"));
        QCOMPARE(Config::GetCodeVersion(), QVariant(QString("7")));
        // Setting a key to an invalid QVariant removes that key from the file.
        QVERIFY(Config::setPlistValueForKey("CodeVersion", QVariant()));
        QVERIFY(!Config::GetConfig()->contains("CodeVersion"));
    }

    // When the file does not parse, readers return nothing and writers fail rather than reseeding,
    // and the bytes stay as they were.
    void unreadableSettingsFileLeftAlone()
    {
        const QByteArray junk("{ not a plist");
        {
            QFile f(Config::settingsPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(junk);
        }
        QVERIFY(!Config::GetConfig().has_value());
        QVERIFY(Config::GetDBVersion().isNull());
        QVERIFY(!Config::SaveLastUpdate());
        QVERIFY(!Config::DBUpdateCompleted());
        QFile f(Config::settingsPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), junk);
    }

    void timeString_data()
    {
        // Seconds are truncated and shown only below one minute. Larger values list days, hours
        // and minutes, dropping zero parts: 86525 gives 1 day 2 minutes, with no hours and without
        // the 5 seconds.
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0秒";
        QTest::newRow("fraction") << 0.9 << "0秒";
        QTest::newRow("59") << 59.0 << "59秒";
        QTest::newRow("59.99 cut") << 59.99 << "59秒";
        QTest::newRow("minute") << 60.0 << "1分钟";
        QTest::newRow("hour") << 3600.0 << "1小时";
        QTest::newRow("h m") << 3661.0 << "1小时1分钟";
        QTest::newRow("day less 1s") << 86399.0 << "23小时59分钟";
        QTest::newRow("day") << 86400.0 << "1天";
        QTest::newRow("d h m") << 90061.0 << "1天1小时1分钟";
        QTest::newRow("d h") << 93600.0 << "1天2小时";
        QTest::newRow("2 days") << 172800.0 << "2天";
        QTest::newRow("d m, no seconds") << 86400.0 + 120 + 5 << "1天2分钟";
    }
    void timeString()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Config::GetTimeString(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
