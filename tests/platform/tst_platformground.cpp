/*
 * Checks the platform layer under a private home: where the application's folders are made, how
 * property lists and user defaults reach disk, and the replaceable clock. Before each test, init
 * points the home at a nested folder inside one temporary directory held by the test object, then
 * rereads the defaults from there, so every test sees the defaults file of that home. The clock
 * test installs a fixed clock and removes it again, leaving later code on the system clock.
 */
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/PlistIO.h"
#include "platform/UserDefaults.h"
#include "tests/support/HostilePlists.h"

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
        // The home sits two levels below the temporary directory, so creating its folders must
        // also make the missing parents.
        AppPaths::setHome(m_dir.path() + QStringLiteral("/nested/home"));
        // Values cached by an earlier test are dropped, and the defaults are read afresh from the
        // file under this home.
        UserDefaults::standardUserDefaults().reload();
    }

    void homeFromArguments()
    {
        // Both the separate-argument form and the --home= form are accepted; the first element
        // stands for the program name. home() gives an absolute path, so the expected one goes
        // through QDir too.
        AppPaths::initFromArguments({QStringLiteral("vako"), QStringLiteral("--home"), m_dir.path() + "/a"});
        QCOMPARE(AppPaths::home(), QDir(m_dir.path() + "/a").absolutePath());
        AppPaths::initFromArguments({QStringLiteral("vako"), "--home=" + m_dir.path() + "/b"});
        QCOMPARE(AppPaths::home(), QDir(m_dir.path() + "/b").absolutePath());
    }

    void foldersCreatedWithParents()
    {
        // Nothing in this test creates these folders, so asking for them must be enough to make
        // them, parents included.
        QVERIFY(QDir(AppPaths::libraryDir()).exists());
        QVERIFY(QDir(AppPaths::documentsDir()).exists());
        QVERIFY(AppPaths::libraryDir().startsWith(m_dir.path()));
    }

    void plistRoundTripKeepsTypes()
    {
        // 1 << 40 needs more than 32 bits, so a reader that narrowed integers would change it.
        QVariantMap inner{{"n", qint64(-42)}, {"big", qint64(1) << 40}};
        QVariantMap root{{"s", QStringLiteral("中文 & <x>")}, {"i", qint64(7)}, {"r", 2.5}, {"b", true},
                         {"a", QVariantList{qint64(1), QStringLiteral("two")}}, {"d", inner},
                         {"data", QByteArray("\x00\x01", 2)}};
        // The x folder does not exist yet, so writeFile must create it.
        const QString path = AppPaths::documentsDir() + "/x/y.plist";
        QVERIFY(PlistIO::writeFile(path, root));
        auto back = PlistIO::readFile(path);
        QVERIFY(back.has_value());
        const QVariantMap m = back->toMap();
        // Each value must come back as its own type, not merely as one that compares equal to it.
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
        // A null variant has no property-list form, so the write fails and the earlier file keeps
        // its contents.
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
        const QDateTime farDate(QDate(1920, 5, 1), QTime(8, 30), Qt::UTC);
        d.setObject(farDate, "since");
        // reload discards the values in memory and rereads the file, so the checks that follow
        // prove each value was written.
        d.reload();
        QCOMPARE(d.stringForKey("IsNew"), QStringLiteral("YES"));
        QCOMPARE(d.objectForKey("settings_reset_enabled").typeId(), QMetaType::Bool);
        QCOMPARE(d.integerForKey("n"), qint64(3));
        QCOMPARE(d.objectForKey("since"), QVariant(farDate));
        // A missing key gives a null string, not merely an empty one.
        QVERIFY(d.stringForKey("absent").isNull());
        d.removeObjectForKey("n");
        QVERIFY(!d.hasKey("n"));
        // Removed from the file as well: read again, the key stays away and the others stay.
        d.reload();
        QVERIFY(!d.hasKey("n"));
        QCOMPARE(d.stringForKey("IsNew"), QStringLiteral("YES"));
        // The defaults file must be readable by its owner and by no group or other user.
        const auto perms = QFile(UserDefaults::filePath()).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    // What a property list cannot hold is left out on its own: the other settings, set before or after it,
    // still reach the file.
    void userDefaultsLeaveOutOnlyWhatCannotBeWritten()
    {
        // Starts with no file, so the expected map below is the whole of what gets written.
        QFile::remove(UserDefaults::filePath());
        auto &d = UserDefaults::standardUserDefaults();
        d.reload();
        d.setObject(QStringLiteral("YES"), "IsNew");
        // The bad key is two levels down: only that entry is dropped, and its sibling stays.
        d.setObject(QVariantMap{{"20240501", QVariantMap{{"QV1234\u0007", "0"}, {"QV5678", "12"}}}}, "maxBN");
        // A control character in a value drops that setting, and the same character in a key drops
        // that one; U+FFFE in the list drops only that member.
        d.setObject(QStringLiteral("1.2\u001f"), "LatestVersion");
        d.setObject(QStringLiteral("1.3"), "Latest\u0007Version");
        d.setObject(QVariantList{QStringLiteral("a"), QStringLiteral("\ufffe"), qint64(3)}, "list");
        d.setObject(QStringLiteral("2"), "bgSwitch");
        const QVariantMap expected{{"IsNew", "YES"},
                                   {"maxBN", QVariantMap{{"20240501", QVariantMap{{"QV5678", "12"}}}}},
                                   {"list", QVariantList{QStringLiteral("a"), qint64(3)}},
                                   {"bgSwitch", "2"}};
        // Memory and file agree: whatever could not be written is absent from both.
        QCOMPARE(d.dictionaryRepresentation(), expected);
        QCOMPARE(PlistIO::readFile(UserDefaults::filePath())->toMap(), expected);

        // A file from another writer holding such a text (a binary one can) is read without it, and
        // written back whole with the next setting.
        BinaryPlist b;
        // BinaryPlist builds the file byte by byte, so it can hold a text that no XML file could.
        const int bell = b.utf16(QStringLiteral("a\u0007"));
        const int kept = b.utf16(QStringLiteral("kept"));
        QFile f(UserDefaults::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b.bytes(b.dict({{b.utf16("bad"), bell}, {b.utf16("ws_base_url"), kept}})));
        f.close();
        // reload drops the bad entry and keeps the other one. The next setObject then rewrites the
        // file in full without it.
        d.reload();
        d.setObject(QStringLiteral("YES"), "IsNew");
        QCOMPARE(PlistIO::readFile(UserDefaults::filePath())->toMap(),
                 (QVariantMap{{"ws_base_url", "kept"}, {"IsNew", "YES"}}));
    }

    void clockSeam()
    {
        const QDateTime t(QDate(2026, 5, 6), QTime(0, 30), Qt::UTC);
        FixedClock fixed(t);
        // From here Clock reads the fixed clock, which stays at t until advanced; advance(60)
        // moves it by 60 seconds.
        Clock::setInstance(&fixed);
        QCOMPARE(Clock::currentDateTime(), t);
        fixed.advance(60);
        QCOMPARE(Clock::currentDateTime(), t.addSecs(60));
        // nullptr puts the system clock back, so later code is not left on the fixed one.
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
