#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/PlistIO.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPlatformGround : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        AppPaths::setHome(m_dir.path() + QStringLiteral("/nested/home"));
        UserDefaults::standardUserDefaults().reload();
    }

    void homeFromArguments()
    {
        AppPaths::initFromArguments({QStringLiteral("vako"), QStringLiteral("--home"), m_dir.path() + "/a"});
        QCOMPARE(AppPaths::home(), QDir(m_dir.path() + "/a").absolutePath());
        AppPaths::initFromArguments({QStringLiteral("vako"), "--home=" + m_dir.path() + "/b"});
        QCOMPARE(AppPaths::home(), QDir(m_dir.path() + "/b").absolutePath());
    }

    void foldersCreatedWithParents()
    {
        QVERIFY(QDir(AppPaths::libraryDir()).exists());
        QVERIFY(QDir(AppPaths::documentsDir()).exists());
        QVERIFY(AppPaths::libraryDir().startsWith(m_dir.path()));
    }

    void plistRoundTripKeepsTypes()
    {
        QVariantMap inner{{"n", qint64(-42)}, {"big", qint64(1) << 40}};
        QVariantMap root{{"s", QStringLiteral("中文 & <x>")}, {"i", qint64(7)}, {"r", 2.5}, {"b", true},
                         {"a", QVariantList{qint64(1), QStringLiteral("two")}}, {"d", inner},
                         {"data", QByteArray("\x00\x01", 2)}};
        const QString path = AppPaths::documentsDir() + "/x/y.plist";
        QVERIFY(PlistIO::writeFile(path, root));
        auto back = PlistIO::readFile(path);
        QVERIFY(back.has_value());
        const QVariantMap m = back->toMap();
        QCOMPARE(m.value("s").typeId(), QMetaType::QString);
        QCOMPARE(m.value("i").typeId(), QMetaType::LongLong);
        QCOMPARE(m.value("r").typeId(), QMetaType::Double);
        QCOMPARE(m.value("b").typeId(), QMetaType::Bool);
        QCOMPARE(m, root);
    }

    void plistRefusesNullAndKeepsOldFile()
    {
        const QString path = AppPaths::documentsDir() + "/keep.plist";
        QVERIFY(PlistIO::writeFile(path, QVariantMap{{"k", "v"}}));
        QVERIFY(!PlistIO::writeFile(path, QVariantMap{{"k", QVariant::fromValue(nullptr)}}));
        QCOMPARE(PlistIO::readFile(path)->toMap().value("k").toString(), QStringLiteral("v"));
        QVERIFY(!PlistIO::parse("not a plist").has_value());
    }

    void userDefaultsPersistOwnerOnly()
    {
        auto &d = UserDefaults::standardUserDefaults();
        d.setObject(QStringLiteral("YES"), "IsNew");
        d.setBool(true, "settings_reset_enabled");
        d.setInteger(3, "n");
        d.reload();
        QCOMPARE(d.stringForKey("IsNew"), QStringLiteral("YES"));
        QCOMPARE(d.objectForKey("settings_reset_enabled").typeId(), QMetaType::Bool);
        QCOMPARE(d.integerForKey("n"), qint64(3));
        QVERIFY(d.stringForKey("absent").isNull());
        d.removeObjectForKey("n");
        QVERIFY(!d.hasKey("n"));
        const auto perms = QFile(UserDefaults::filePath()).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void clockSeam()
    {
        const QDateTime t(QDate(2026, 5, 6), QTime(0, 30), Qt::UTC);
        FixedClock fixed(t);
        Clock::setInstance(&fixed);
        QCOMPARE(Clock::currentDateTime(), t);
        fixed.advance(60);
        QCOMPARE(Clock::currentDateTime(), t.addSecs(60));
        Clock::setInstance(nullptr);
        // Back to the system clock: its reading lies between two readings of the system's own.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = Clock::currentDateTime();
        const QDateTime after = QDateTime::currentDateTimeUtc();
        QVERIFY(before <= now && now <= after);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestPlatformGround)
#include "tst_platformground.moc"
