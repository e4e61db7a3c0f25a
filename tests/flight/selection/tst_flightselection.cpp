#include "tests/flight/FlightFrame.h"
#include "tests/flight/FlightRows.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include "flight/selection/vakoFlightSwitherSubVC.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "store/records/FlightEntity.h"
#include "sync/soap/ServiceSettings.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace
{

QStringList suggestionRowsStored()
{
    QStringList out;
    for (const _FlightEntity &f : _FlightEntity::Query(QStringLiteral("where legid like 'm%' order by pk")))
        out << QStringLiteral("%1%2 %3 %4 %5").arg(f.qv, f.flightId, f.legid, f.segid, f.queryFltNbr);
    return out;
}

// A flight-list reply of the flights QV1230 to QV1234, one leg of one segment each: five suggestions for "123", the
// list at its tallest, reaching down over the day control and the first row of downloaded flights.
QString fiveFlightsReply()
{
    QStringList flights;
    for (int i = 0; i < 5; ++i) {
        const QString departs = QStringLiteral("2024-05-01 %1:00").arg(8 + i, 2, 10, QLatin1Char('0'));
        const QString arrives = QStringLiteral("2024-05-01 %1:30").arg(10 + i, 2, 10, QLatin1Char('0'));
        flights << QStringLiteral(R"({"FltNbr": "QV123%1", "Legs": [{"DepApt": "PEK", "ArrApt": "SHA", "STD": "%2",)"
                                  R"( "STA": "%3", "Segments": [{"DepApt": "PEK", "ArrApt": "SHA"}]}]})")
                       .arg(i)
                       .arg(departs, arrives);
    }
    return QLatin1Char('[') + flights.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

class TestFlightSelection : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    std::unique_ptr<FlightFrame> frame;
    std::unique_ptr<vakoFlightSwitherSubVC> vc;

    int fetches() const { return int(fx.operations().count(QStringLiteral("GetFlightInfoList"))); }

    // Types a text as the field's new content and waits for its trigger and any job it started.
    void type(const QString &text)
    {
        vc->txtFlightNumber()->setText(text);
        vc->fltnChanged(vc->txtFlightNumber());
        QTRY_VERIFY_WITH_TIMEOUT(!vc->suggestionPending() && !vc->runOnBackground(), 10000);
    }

    QStringList listTexts() const
    {
        QStringList out;
        for (int i = 0; i < vc->tblFlights()->count(); ++i)
            out << vc->tblFlights()->item(i)->text();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fx.startSim()); }

    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        fx.newHome();
        frame = std::make_unique<FlightFrame>();
        vc = std::make_unique<vakoFlightSwitherSubVC>();
        vc->setMainFrameDelegate(frame.get());
        vc->view()->resize(1024, 618);
        vc->viewWillAppear(false);
    }

    void cleanup()
    {
        vc.reset();
        frame.reset();
        ProgressHUD::dismiss();
        fx.tearDown();
    }

    void suggestionsForThreeDigits()
    {
        type(QStringLiteral("123"));
        QCOMPARE(fetches(), 1);
        QCOMPARE(fx.sim().lastRequest(QStringLiteral("GetFlightInfoList"))
                     .value(QStringLiteral("params")).toArray().at(0)[QStringLiteral("value")].toString(),
                 QStringLiteral("123"));
        // QV1234: two legs of two segments with transfer and total rows; QV1231's leg has no segments.
        QCOMPARE(suggestionRowsStored(),
                 (QStringList{"QV1234 m0/0 1 M", "QV1234 m0/1 2 M", "QV1234 m0/888 888 M", "QV1234 m0/999 999 M",
                              "QV1234 m1/0 1 M", "QV1234 m1/1 2 M", "QV1234 m1/888 888 M", "QV1234 m1/999 999 M"}));
        QCOMPARE(listTexts(),
                 (QStringList{"QV1234 (PEK 08:00-10:15 SHA)", "QV1234 (SHA 11:20-13:45 CAN)"}));
        QVERIFY(!vc->tblFlights()->isHidden());
        QCOMPARE(vc->tblFlights()->height(), 100);

        // A choice fills the field and loads nothing.
        vc->didSelectRowAtIndexPath(1);
        QCOMPARE(vc->txtFlightNumber()->text(), QStringLiteral("QV1234"));
        QVERIFY(vc->tblFlights()->isHidden());
        QCOMPARE(frame->serverChecks, 0);
    }

    void typingSequences_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("rows");
        QTest::newRow("three digits") << QStringList{"123"} << 1 << true << 2;
        QTest::newRow("fourth narrows locally") << QStringList{"123", "1234"} << 1 << true << 2;
        QTest::newRow("fourth matching nothing") << QStringList{"123", "1239"} << 1 << true << 0;
        QTest::newRow("fifth hides") << QStringList{"123", "1234", "12345"} << 1 << false << 2;
        QTest::newRow("same three again") << QStringList{"123", "12", "123"} << 1 << true << 2;
        QTest::newRow("QV123 lists by the raw text") << QStringList{"QV123"} << 1 << true << 0;
        QTest::newRow("QV1234 then matches") << QStringList{"QV123", "QV1234"} << 1 << true << 2;
        QTest::newRow("lower-case qv asks nothing") << QStringList{"qv123"} << 0 << false << 0;
        QTest::newRow("four before a fetch") << QStringList{"1234"} << 0 << false << 0;
    }
    void typingSequences()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, requests);
        QFETCH(bool, listShown);
        QFETCH(int, rows);
        for (const QString &text : typed)
            type(text);
        QCOMPARE(fetches(), requests);
        QCOMPARE(!vc->tblFlights()->isHidden(), listShown);
        QCOMPARE(vc->tblFlights()->count(), listShown ? rows : vc->tblFlights()->count());
        if (listShown)
            QCOMPARE(vc->tblFlights()->height(), 50 * rows);
    }

    // Typing is debounced by 0.5 s: a change within the pause starts it again, and only the text of the
    // last change asks the web service, once.
    void typingWaitsForThePause()
    {
        const QTimer &pause = vc->suggestTimer();
        QCOMPARE(pause.interval(), 500);
        QVERIFY(pause.isSingleShot());
        QSignalSpy triggered(&pause, &QTimer::timeout);
        vc->txtFlightNumber()->setText(QStringLiteral("12"));
        vc->fltnChanged(vc->txtFlightNumber());
        QVERIFY(vc->suggestionPending());
        // The next change comes before the event loop runs again, so within the pause whatever the clock.
        vc->txtFlightNumber()->setText(QStringLiteral("123"));
        vc->fltnChanged(vc->txtFlightNumber());
        QVERIFY(vc->suggestionPending());
        QCOMPARE(fetches(), 0);
        QVERIFY(triggered.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!vc->runOnBackground(), 10000);
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(fetches(), 1);
        QCOMPARE(vc->latestFltRange(), QStringLiteral("123"));
        QCOMPARE(vc->tblFlights()->count(), 2);
    }

    void busyTriggerHidesUntilTheJobShows()
    {
        // The fetch is slow; a trigger that meets it hides the list, the fetch's rows then show it again.
        QVERIFY(fx.sim().setFailure(QStringLiteral("GetFlightInfoList"), QStringLiteral("delay:1")));
        vc->suggestTrigger(QStringLiteral("123"));
        QVERIFY(vc->runOnBackground());
        vc->suggestTrigger(QStringLiteral("1234"));
        QVERIFY(vc->tblFlights()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!vc->runOnBackground(), 10000);
        QVERIFY(!vc->tblFlights()->isHidden());
        QCOMPARE(fetches(), 1);
    }

    void failedRepliesLeaveNoRows_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("server error") << "err";
        QTest::newRow("malformed") << "badjson";
        QTest::newRow("empty") << "empty";
        QTest::newRow("no data") << "nodata";
        QTest::newRow("fault") << "fault";
        QTest::newRow("time-out") << "delay:3";
    }
    void failedRepliesLeaveNoRows()
    {
        QFETCH(QString, mode);
        // Rows of an earlier reply go whatever the new one is.
        type(QStringLiteral("123"));
        QCOMPARE(vc->tblFlights()->count(), 2);
        ServiceSettings::setTimeoutOverrideMs(1000);
        QVERIFY(fx.sim().setFailure(QStringLiteral("GetFlightInfoList"), mode));
        type(QStringLiteral("124"));
        QTRY_COMPARE(fetches(), 2);
        QCOMPARE(suggestionRowsStored(), QStringList());
        QCOMPARE(vc->tblFlights()->count(), 0);
        QCOMPARE(vc->tblFlights()->height(), 0);
    }

    void replyWithNonObjects()
    {
        const QString reply = QStringLiteral(
            R"([1, {"FltNbr": "QV1237", "Legs": ["x", {"DepApt": "PEK", "ArrApt": "SHA", "STD": "2024-05-01 09:00",)"
            R"( "STA": "2024-05-01 11:00", "Segments": [{"DepApt": "PEK", "ArrApt": "SHA"}]},)"
            R"( {"DepApt": "SHA", "ArrApt": "CAN", "Transfer": {"DepApt": "SHA"}, "Total": {"DepApt": "SHA"}}]}])");
        QVERIFY(fx.sim().setFailure(QStringLiteral("GetFlightInfoList"), QStringLiteral("text:") + reply));
        type(QStringLiteral("123"));
        QCOMPARE(suggestionRowsStored(),
                 (QStringList{"QV1237 m1/0 1 M", "QV1237 m2/888 888 M", "QV1237 m2/999 999 M"}));
        // The leg without segments is not offered.
        QCOMPARE(listTexts(), QStringList{"QV1237 (PEK 09:00-11:00 SHA)"});
    }

    // The suggestion list lies over the day control and the downloaded flights: a quick double or triple tap on a
    // suggestion chooses it, and the presses after the first, which reach what lay beneath once the list is gone,
    // change no day and open no flight.
    void quickTapsOnASuggestionChooseItAlone_data()
    {
        QTest::addColumn<bool>("overDay");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        for (const bool overDay : {true, false}) {
            const char *beneath = overDay ? "over another day" : "over a downloaded flight";
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, double tap, %s", beneath, by) << overDay << 2 << byFinger;
                QTest::addRow("%s, triple tap, %s", beneath, by) << overDay << 3 << byFinger;
            }
        }
    }
    void quickTapsOnASuggestionChooseItAlone()
    {
        QFETCH(bool, overDay);
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        // Three downloaded flights of the day: the grid's third column lies under the list.
        for (const char *flight : {"5101", "5102", "5103"})
            QVERIFY(PersistenceLayer::shared().save(storedLeg(QString::fromLatin1(flight))));
        QVERIFY(fx.sim().setFailure(QStringLiteral("GetFlightInfoList"), QStringLiteral("text:") + fiveFlightsReply()));
        AppWindow window;
        window.setRootViewController(vc.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(vc->historyButtons().size(), 3);
        type(QStringLiteral("123"));
        QListWidget *list = vc->tblFlights();
        QCOMPARE(list->count(), 5);
        QVERIFY(list->isVisible());

        // A suggestion lying over a day other than the chosen one, or over a downloaded flight.
        QList<QWidget *> targets;
        if (overDay) {
            for (QPushButton *segment : vc->segDateP()->findChildren<QPushButton *>()) {
                if (!segment->isChecked())
                    targets << segment;
            }
        } else {
            for (AYUIButton *button : vc->historyButtons())
                targets << button;
        }
        const auto frameIn = [&window](QWidget *w, const QRect &r) {
            return QRect(w->mapTo(&window, r.topLeft()), r.size());
        };
        int row = -1;
        QWidget *beneath = nullptr;
        QPoint at;
        for (int r = 0; r < list->count() && !beneath; ++r) {
            const QRect rowFrame = frameIn(list->viewport(), list->visualItemRect(list->item(r)));
            for (QWidget *target : std::as_const(targets)) {
                const QRect overlap = rowFrame.intersected(frameIn(target, target->rect()));
                if (!overlap.isEmpty()) {
                    row = r;
                    beneath = target;
                    at = overlap.center();
                    break;
                }
            }
        }
        QVERIFY2(beneath, "no suggestion lies over what the test needs beneath");
        const QString chosen = QStringLiteral("QV123%1").arg(row);
        QVERIFY(list->item(row)->text().startsWith(chosen));
        const int day = vc->segDateP()->selectedSegmentIndex();
        QSignalSpy edits(vc->txtFlightNumber(), &QLineEdit::textChanged);

        PointerDrag::quickTaps(&window, at, taps, byFinger);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(edits.size(), 1);
        QCOMPARE(vc->txtFlightNumber()->text(), chosen);
        QVERIFY(list->isHidden());
        QCOMPARE(vc->segDateP()->selectedSegmentIndex(), day);
        QCOMPARE(AppGlobals::instance().currentFlightType(), day);
        QCOMPARE(frame->switchedTo, QList<int>());
        QCOMPARE(AppGlobals::instance().currentFlightNo(), QString());
        QCOMPARE(frame->serverChecks, 0);

        // The next tap, a tap of its own, acts there.
        SecondTapGuard::forget();
        PointerDrag::tap(&window, at, byFinger);
        QCoreApplication::processEvents();
        if (overDay)
            QVERIFY(AppGlobals::instance().currentFlightType() != day);
        else
            QCOMPARE(frame->switchedTo, QList<int>{1});
    }

    void offlineTypingAsksNothing()
    {
        AppGlobals::instance().setOfflineMode(true);
        vc->txtFlightNumber()->setText(QStringLiteral("123"));
        vc->fltnChanged(vc->txtFlightNumber());
        QVERIFY(!vc->suggestionPending());
        QCOMPARE(vc->currentFltRange(), QString());
        QCOMPARE(fetches(), 0);
    }

    void load_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("serverOk");
        QTest::addColumn<QString>("flightNo");
        QTest::addColumn<QString>("field");
        QTest::newRow("check passes") << "5101" << true << "QV5101" << "QV5101";
        QTest::newRow("check fails keeps the flight") << "qv5101" << false << "QV5101" << "qv5101";
        QTest::newRow("leading blank") << " 5101" << true << " 5101" << " 5101";
    }
    void load()
    {
        QFETCH(QString, typed);
        QFETCH(bool, serverOk);
        QFETCH(QString, flightNo);
        QFETCH(QString, field);
        AppGlobals::instance().setCurrentLegIndex(1);
        frame->serverCheck.ok = serverOk;
        frame->serverCheck.message = QStringLiteral("系统检测失败,服务器好像没有响应，稍等再试一下看看。");
        vc->txtFlightNumber()->setText(typed);
        vc->loadFlightData();
        QCOMPARE(AppGlobals::instance().currentFlightNo(), flightNo);
        QCOMPARE(AppGlobals::instance().currentLegIndex(), 0);
        QCOMPARE(vc->txtFlightNumber()->text(), field);
        QCOMPARE(ProgressHUD::status(), QStringLiteral("连接网络..."));
        QTRY_COMPARE(frame->serverChecks, 1);
        QCOMPARE(frame->loadings, serverOk ? QStringList{"Loading... 0 0"} : QStringList());
        QCOMPARE(frame->failures, serverOk ? QStringList() : QStringList{frame->serverCheck.message});
        QVERIFY(!ProgressHUD::isVisible());
    }

    void emptyFieldLoadsNothing()
    {
        vc->loadFlightData();
        QVERIFY(!ProgressHUD::isVisible());
        // Then a load with a flight number, and a marker due after its check. A check the empty load had
        // scheduled would be due before either, so by the marker exactly one check has run.
        vc->txtFlightNumber()->setText(QStringLiteral("5101"));
        vc->loadFlightData();
        QTimer marker;
        marker.setSingleShot(true);
        marker.setTimerType(Qt::PreciseTimer);
        QSignalSpy markerDue(&marker, &QTimer::timeout);
        marker.start(300);
        QVERIFY(markerDue.wait(10000));
        QCOMPARE(frame->serverChecks, 1);
        QVERIFY(!ProgressHUD::isVisible());
    }

    void historyChoice()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        AppGlobals::instance().setCurrentFlightNo(QString());
        vc->viewWillAppear(false);
        QCOMPARE(vc->dataSource(), QStringList{"QV1234"});
        const QList<AYUIButton *> buttons = vc->historyButtons();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        const AppGlobals &g = AppGlobals::instance();
        QCOMPARE(g.currentFlightNo(), QStringLiteral("QV1234"));
        QCOMPARE(g.currentFlightId(), QStringLiteral("1234"));
        QCOMPARE(g.currentFlightCode(), QStringLiteral("QV1234"));
        QCOMPARE(g.currentLegIndex(), 0);
        QCOMPARE(vc->txtFlightNumber()->text(), QStringLiteral("QV1234"));
        QCOMPARE(frame->switchedTo, QList<int>{1});

        // Another day: the day choice rebuilds the grid with a new query.
        vc->segDateP()->setSelectedSegmentIndex(2);
        QCOMPARE(g.currentFlightType(), 2);
        QCOMPARE(vc->dataSource(), QStringList());
        QCOMPARE(vc->historyButtons().size(), 0);
    }

    void historyGridScrollsAndKeepsAColumn()
    {
        // Many flights in a narrow area: one column at least, and the grid scrolls.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(PersistenceLayer::shared().save(storedLeg(QString::number(100 + i))));
        }
        vc->view()->resize(200, 618);
        vc->viewDidLayoutSubviews();
        vc->loadHistoryView(true);
        QCOMPARE(vc->historyButtons().size(), 12);
        QVERIFY(vc->sviewDownHislistP()->widget()->height() > vc->sviewDownHislistP()->height());
        QCOMPARE(vc->historyButtons().at(11)->geometry(), QRect(0, 70 * 11 + 8, 110, 60));
    }
};

QTEST_MAIN(TestFlightSelection)
#include "tst_flightselection.moc"
