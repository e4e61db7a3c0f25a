// The progress estimate of the synchronisation screen and the reminders of a synchronised leg.
#include "store/Config.h"
#include "shell/sync/SyncProgress.h"
#include "shell/sync/SyncReminders.h"

#include <QtTest>

class tst_SyncRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void estimateAfterEachStep()
    {
        // Expected current and next values after steps 1 to 10 of 10. Step 3 spans 20 to 100, step
        // 4 starts at 65, and each later step moves both values by 5.
        const QList<SyncProgress::Estimate> expected{{0, 10},  {10, 20}, {20, 100}, {65, 70}, {70, 75},
                                                     {75, 80}, {80, 85}, {85, 90},  {90, 95}, {95, 100}};
        for (int step = 1; step <= 10; ++step) {
            const auto e = SyncProgress::estimate(step, 10);
            QVERIFY(e.has_value());
            QCOMPARE(e->current, expected.at(step - 1).current);
            QCOMPARE(e->next, expected.at(step - 1).next);
        }
        // A total of zero or less gives no estimate.
        QVERIFY(!SyncProgress::estimate(0, 0).has_value());
        QVERIFY(!SyncProgress::estimate(3, -1).has_value());
        // The last step of a total always aims at 100.
        QCOMPARE(SyncProgress::estimate(3, 3)->next, 100);
    }

    void creepStaysBelowTheCeiling()
    {
        // The third argument decides whether a step is taken: 3 and 11 move 20 to 21, 2 leaves it
        // at 20.
        QCOMPARE(SyncProgress::creep(20, 100, 3), 21);
        QCOMPARE(SyncProgress::creep(20, 100, 2), 20);
        QCOMPARE(SyncProgress::creep(20, 100, 11), 21);
        // At the ceiling nothing moves, whatever the third argument.
        QCOMPARE(SyncProgress::creep(100, 100, 5), 100);
        // A hundred rounds from 95 end at exactly 100, never above.
        int current = 95;
        for (quint32 r = 0; r < 100; ++r)
            current = SyncProgress::creep(current, 100, r);
        QCOMPARE(current, 100);
    }

    void reminders_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QStringList>("bodies");
        QTest::addColumn<QList<QDateTime>>("fires");

        const QDate d(2024, 5, 1);
        const QDateTime now(d, QTime(6, 0));
        // The last update is seconds since the epoch as text, equal to now. A reminder firing at
        // 08:05 therefore reports 2 hours 5 minutes since the last sync.
        const QString last = QString::asprintf("%f", now.toMSecsSinceEpoch() / 1000.0);
        const QString dep = QStringLiteral("QV1234 还有15分钟起飞，上次同步是2小时5分钟前，再过去看看。");
        const QString arr = QStringLiteral("QV1234 已经到港，是否还有信息需要上传？过去看看。");
        // Departure fires 15 minutes before the start (08:20 → 08:05), and arrival 15 minutes
        // after the end (10:35 → 10:50).
        QTest::newRow("both ahead") << "2024-05-01 08:20" << "2024-05-01 10:35" << last << QStringList{dep, arr}
                                    << QList<QDateTime>{QDateTime(d, QTime(8, 5)), QDateTime(d, QTime(10, 50))};
        // A start at 06:10 is less than 15 minutes after now, so only the arrival reminder is left
        // (08:00 → 08:15).
        QTest::newRow("departure within 15 minutes")
            << "2024-05-01 06:10" << "2024-05-01 08:00" << last << QStringList{arr}
            << QList<QDateTime>{QDateTime(d, QTime(8, 15))};
        // An end of 05:40 plus 15 minutes is 05:55, before now, and the departure is also gone, so
        // no reminder results.
        QTest::newRow("arrival passed") << "2024-05-01 04:00" << "2024-05-01 05:40" << last << QStringList{}
                                        << QList<QDateTime>{};
        // With an empty end only the departure reminder is made, and a last update of "0" is
        // reported as 0 seconds ago.
        QTest::newRow("no last update")
            << "2024-05-01 08:20" << "" << "0" << QStringList{"QV1234 还有15分钟起飞，上次同步是0秒前，再过去看看。"}
            << QList<QDateTime>{QDateTime(d, QTime(8, 5))};
        // A T separator, or a time without a date, does not parse, so no reminder results.
        QTest::newRow("times that do not parse") << "2024-05-01T08:20" << "08:00" << last << QStringList{}
                                                 << QList<QDateTime>{};
    }

    void reminders()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, lastUpdate);
        QFETCH(QStringList, bodies);
        QFETCH(QList<QDateTime>, fires);
        const QDateTime now(QDate(2024, 5, 1), QTime(6, 0));
        const QList<LocalNotification> list = SyncReminders::remindersFor("QV1234", start, end, lastUpdate, now);
        QCOMPARE(list.size(), bodies.size());
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i).alertBody, bodies.at(i));
            QCOMPARE(list.at(i).fireDate, fires.at(i));
            QCOMPARE(list.at(i).timeZone, QTimeZone::systemTimeZone());
            // The action text tells the two kinds apart. Only the departure reminder carries a
            // badge, and its number is -1.
            const bool departure = list.at(i).alertAction == QStringLiteral("同步最新信息");
            QVERIFY(departure || list.at(i).alertAction == QStringLiteral("提交上传信息"));
            QCOMPARE(list.at(i).hasBadgeNumber, departure);
            if (departure)
                QCOMPARE(list.at(i).applicationIconBadgeNumber, qint64(-1));
        }
    }
};

QTEST_GUILESS_MAIN(tst_SyncRules)
#include "tst_syncrules.moc"
