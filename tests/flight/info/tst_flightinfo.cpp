/*
 * Drives vakoFlightInfo end to end over a simulated store. SyncFixture syncs a flight, and show()
 * writes the flight number, type and leg into AppGlobals before calling viewWillAppear. The tests
 * then read the listed pages, labels, page control and arrow. initTestCase scales transitions to
 * zero so page turns finish at once, init gives each test a fresh home and a new controller whose
 * view is 1024 by 618, and cleanup destroys the controller before the fixture tears down. Swipes
 * go through the recognizer's simulation, except in the crew-table test, which sends real mouse
 * and touch events.
 */
#include "tests/flight/FlightRows.h"
#include "tests/support/SyncFixture.h"

#include "flight/info/vakoFlightInfo.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"
#include "store/records/CrewEntity.h"
#include "store/records/FlightEntity.h"

#include <QtTest>

namespace
{

QString pageName(QWidget *page)
{
    // A null page reads as "none", so a missing visible view fails a name comparison with a
    // readable value.
    return page ? page->objectName() : QStringLiteral("none");
}

// The station name a page shows at its top (its view tagged 102).
QString pageStation(QWidget *page)
{
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (l->property("tag").toInt() == 102)
            return l->text();
    }
    // A distinct text, so a page without the tagged label is not mistaken for a label showing
    // empty text.
    return QStringLiteral("no station label");
}

} // namespace

class TestFlightInfo : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    std::unique_ptr<vakoFlightInfo> vc;

    // The three globals are set before viewWillAppear so the view appears for that flight and leg.
    // flightType defaults to 1, and only two calls pass another type.
    void show(const QString &flightNo, int leg, int flightType = 1)
    {
        AppGlobals::instance().setCurrentFlightNo(flightNo);
        AppGlobals::instance().setCurrentFlightType(flightType);
        AppGlobals::instance().setCurrentLegIndex(leg);
        vc->viewWillAppear(false);
    }

    // Names of the active pages in order, compared as whole lists by the tests.
    QStringList listed() const
    {
        QStringList out;
        for (QWidget *w : vc->activeViews())
            out << pageName(w);
        return out;
    }

    // Uses the recognizer's simulation rather than real events, so the view need not be shown.
    void swipe(SwipeRecognizer::Direction direction) { vc->swipeRecognizer()->simulateSwipe(direction); }

    // A stored leg of its own, as a synchronisation would leave it.
    static void storeLeg(const QString &flightId, int flightType, const QString &hash)
    {
        // Only the hash is changed on the stored leg, which is what the tests below vary.
        FlightEntity f = storedLeg(flightId, flightType);
        f.fltInfoHash = hash;
        QVERIFY(PersistenceLayer::shared().save(f));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Zero-length transitions make each page turn complete inside the swipe or flip call.
        Transition::setDurationScale(0);
        QVERIFY(fx.startSim());
    }

    void init()
    {
        fx.newHome();
        vc = std::make_unique<vakoFlightInfo>();
        vc->view()->resize(1024, 618);
    }

    void cleanup()
    {
        vc.reset();
        fx.tearDown();
    }

    void firstLegReport()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        show(QStringLiteral("QV1234"), 0);
        // QV1234 leg 0 lists all eight pages, and its labels are filled from the leg's report.
        QCOMPARE(listed(), (QStringList{"pageLeg", "pageDestination", "pageMeals", "pageCIQ", "pageStation", "pageStay",
                                        "pageReminder", "pageCrew"}));
        QCOMPARE(vc->pageCtl()->numberOfPages(), 8);
        QCOMPARE(vc->lblFlightNo()->text(), QStringLiteral("QV1234"));
        QCOMPARE(vc->lblFlightLine()->text(), QStringLiteral("北京 - 上海"));
        QVERIFY(vc->lblFlightPlan()->text().endsWith(QStringLiteral(" (当地)")));
        QCOMPARE(vc->lblAptNameCn()->text(), QStringLiteral("上海虹桥国际机场"));
        QCOMPARE(vc->lblMealF()->text(), QStringLiteral("中式热早餐（皮蛋瘦肉粥、点心）"));
        QCOMPARE(vc->lblMealC()->text(), QString());
        QCOMPARE(vc->txtCIQ()->toPlainText(), QStringLiteral("国内航段，无联检手续"));
        QVERIFY(vc->txtStationInfo()->toPlainText().startsWith(QStringLiteral("站长: 张建国\n")));
        QVERIFY(vc->txtStationInfo()->toPlainText().contains(QStringLiteral("13800001111, 13900002222")));
        QCOMPARE(vc->txtStayInfo()->toPlainText(), QStringLiteral("过站不过夜"));
        QVERIFY(!vc->txtSpecialReminder()->toPlainText().isEmpty());
        // Crew in reverse store order.
        const QList<_CrewEntity> crew = vc->crewEntityArray();
        QVERIFY(crew.size() >= 2);
        const QString table = vc->crewTable()->toPlainText();
        QVERIFY(table.indexOf(crew.last().stewardName) < table.indexOf(crew.first().stewardName));

        // The station page names its station once on show.
        vc->pageCtl()->setCurrentPage(4);
        vc->flipPage(1);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageStation"));
        QCOMPARE(vc->lblStaionName()->text(), QStringLiteral("上海"));
        QVERIFY(vc->visibleView()->isVisibleTo(vc->view()));
        // The page control sits 8 pixels below the bottom edge of the visible page.
        QCOMPARE(vc->pageCtl()->y(), vc->visibleView()->geometry().bottom() + 1 + 8);
    }

    // A right swipe from the first page wraps to the last (index 7), a left swipe from the last
    // wraps back to the first, and the arrow moves forward by one.
    void swipesWrapBothWays()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        show(QStringLiteral("QV1234"), 0);
        swipe(SwipeRecognizer::Right);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageCrew"));
        QCOMPARE(vc->pageCtl()->currentPage(), 7);
        swipe(SwipeRecognizer::Left);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageLeg"));
        vc->nextPageArrow()->click();
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageDestination"));
        // Every other page is hidden.
        int shown = 0;
        for (QWidget *page : vc->pages())
            shown += page->isVisibleTo(vc->view()) ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    // A sideways drag across the crew table turns the page as it does elsewhere, and selects nothing in the table:
    // none while the finger or the mouse moves, none found when the page comes back.
    void aSwipeAcrossTheCrewTableSelectsNothing_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("mouse") << false;
        QTest::newRow("touch") << true;
    }
    void aSwipeAcrossTheCrewTableSelectsNothing()
    {
        QFETCH(bool, touch);
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        show(QStringLiteral("QV1234"), 0);
        vc->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(vc->view()));
        swipe(SwipeRecognizer::Right);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageCrew"));
        QWidget *table = vc->crewTable()->viewport();
        auto selected = [&] { return vc->crewTable()->textCursor().selectedText(); };

        // Real-speed transitions here, so the turn can be seen still running. The scope guard puts
        // the scale back to zero on every exit, including an early return from a failed check.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        // Right to left over the rows of names, a little downwards as a finger goes.
        static QPointingDevice *const finger = QTest::createTouchDevice();
        // The drag starts 60 pixels in from the table's right edge and ends 480 pixels left and 8
        // down. It moves in twelve equal steps and checks the selection after each.
        const QPoint start(table->width() - 60, 40);
        const QPoint end = start + QPoint(-480, 8);
        if (touch)
            QTest::touchEvent(table->window(), finger).press(0, start, table);
        else
            QTest::mousePress(table, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = start + (end - start) * step / 12;
            if (touch)
                QTest::touchEvent(table->window(), finger).move(0, at, table);
            else
                QTest::mouseMove(table, at);
            QVERIFY2(selected().isEmpty(), qPrintable(selected()));
        }
        if (touch)
            QTest::touchEvent(table->window(), finger).release(0, end, table);
        else
            QTest::mouseRelease(table, Qt::LeftButton, {}, end);
        // The swipe turns the page once its release has been delivered.
        QTRY_COMPARE(pageName(vc->visibleView()), QStringLiteral("pageLeg"));
        // The new page is already current while its transition still runs, and the selection is
        // checked during that time too.
        QVERIFY(Transition::isRunning(vc->visibleView()));
        QVERIFY2(selected().isEmpty(), qPrintable(selected()));
        QTRY_VERIFY(!Transition::isRunning(vc->visibleView()));

        // Back on the crew page: the table as it was, nothing selected.
        Transition::setDurationScale(0);
        swipe(SwipeRecognizer::Right);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageCrew"));
        QVERIFY2(selected().isEmpty(), qPrintable(selected()));
    }

    // Five appearances alternating legs 0 and 1 must leave a single arrow button. It sits 10
    // pixels right of the first page, measures 25 by 50, and its top is 24 above the page's centre
    // line.
    void arrowAddedOnce()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        for (int i = 0; i < 5; ++i)
            show(QStringLiteral("QV1234"), i % 2);
        QCOMPARE(vc->view()->findChildren<QAbstractButton *>(QStringLiteral("nextPageArrow")).size(), 1);
        const QRect first = vc->pages().first()->geometry();
        QCOMPARE(vc->nextPageArrow()->geometry(), QRect(first.right() + 1 + 10, first.center().y() - 24, 25, 50));
    }

    void onePageNoArrowNoSwipes()
    {
        SyncFixture::sync(QStringLiteral("QV1231"), 1);
        show(QStringLiteral("QV1231"), 0);
        // QV1231 lists only pageLeg, so no arrow is made, and a swipe leaves no visible view while
        // the single page stays shown.
        QCOMPARE(listed(), QStringList{"pageLeg"});
        QCOMPARE(vc->pageCtl()->numberOfPages(), 1);
        QVERIFY(!vc->nextPageArrow());
        swipe(SwipeRecognizer::Left);
        QVERIFY(!vc->visibleView());
        QVERIFY(vc->pages().first()->isVisibleTo(vc->view()));
    }

    void shorterListShowsTheClampedPage()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        SyncFixture::sync(QStringLiteral("QV1231"), 1);
        show(QStringLiteral("QV1234"), 0);
        swipe(SwipeRecognizer::Right);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageCrew"));
        // Another flight with one page: the crew of QV1234 does not stay on screen.
        show(QStringLiteral("QV1231"), 0);
        // QV1234 was left on index 7, and QV1231 has one page, so the current page is clamped to 0
        // and the last page of QV1234 is hidden.
        QCOMPARE(vc->pageCtl()->currentPage(), 0);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageLeg"));
        QVERIFY(!vc->pages().last()->isVisibleTo(vc->view()));
    }

    void keptDocument()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        // Leg 1 carries no hash: before leg 0 was read it has no report.
        show(QStringLiteral("QV1234"), 1);
        QCOMPARE(listed(), QStringList{"pageLeg"});
        // Once leg 0 has been read, leg 1 lists the destination page and shows the airport and
        // station of its own arrival city.
        show(QStringLiteral("QV1234"), 0);
        show(QStringLiteral("QV1234"), 1);
        QVERIFY(listed().contains(QStringLiteral("pageDestination")));
        QCOMPARE(vc->lblAptNameCn()->text(), QStringLiteral("广州白云国际机场"));
        QCOMPARE(vc->lblStaionName()->text(), QStringLiteral("广州"));

        // Yesterday's QV1234 without a document of its own does not show today's plan.
        storeLeg(QStringLiteral("1234"), 0, QString());
        show(QStringLiteral("QV1234"), 0, 0);
        QVERIFY(vc->lblFlightNo()->text().startsWith(QStringLiteral("QV1234 (")));
        QCOMPARE(listed(), QStringList{"pageLeg"});
    }

    // A station name read for one leg does not stay on the pages of another flight without a station row.
    void stationNameFollowsTheFlight()
    {
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        SyncFixture::sync(QStringLiteral("QV1231"), 1);
        show(QStringLiteral("QV1234"), 0);
        show(QStringLiteral("QV1234"), 1);
        swipe(SwipeRecognizer::Left);
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageDestination"));
        QCOMPARE(pageStation(vc->visibleView()), QStringLiteral("广州"));

        // QV1231 has no station row, so the name is cleared rather than left over from QV1234's
        // second leg.
        show(QStringLiteral("QV1231"), 0);
        QCOMPARE(vc->lblStaionName()->text(), QString());
        QCOMPARE(pageName(vc->visibleView()), QStringLiteral("pageLeg"));
        QCOMPARE(pageStation(vc->visibleView()), QString());

        // Back on a leg with a station row, its own name shows.
        show(QStringLiteral("QV1234"), 0);
        QCOMPARE(vc->lblStaionName()->text(), QStringLiteral("上海"));
        // The same leg shown again keeps what it read.
        show(QStringLiteral("QV1234"), 0);
        QCOMPARE(vc->lblStaionName()->text(), QStringLiteral("上海"));
    }

    void hashThatIsNoTokenReadsNothing()
    {
        // A document beside the cache folder that "../x" would name.
        QDir().mkpath(AppPaths::documentsDir() + QStringLiteral("/DataCache"));
        QFile outside(AppPaths::documentsDir() + QStringLiteral("/x.json"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write(R"({"dtLine": [{"SEGMENTCODE": "PEKSHA", "DISTANCE": "1"}]})");
        outside.close();
        // The leg's hash names a file outside the cache folder. It reads as no document, so only
        // the leg page is listed, no distance comes from x.json, and the gate shows the departure
        // code with no gate number.
        storeLeg(QStringLiteral("7001"), 1, QStringLiteral("../x"));
        show(QStringLiteral("QV7001"), 0);
        QCOMPARE(listed(), QStringList{"pageLeg"});
        QCOMPARE(vc->lblDistance()->text(), QString());
        QCOMPARE(vc->lblDeptGate()->text(), QStringLiteral("PEK "));
    }

    void noLegChangesOnlyTheTitle()
    {
        // QV5555 was never synced. The title still gets a date for type 2, while the route stays
        // empty and no pages are counted.
        show(QStringLiteral("QV5555"), 0, 2);
        QVERIFY(vc->lblFlightNo()->text().startsWith(QStringLiteral("QV5555 (")));
        QCOMPARE(vc->lblFlightLine()->text(), QString());
        QCOMPARE(vc->pageCtl()->numberOfPages(), 0);
    }
};

QTEST_MAIN(TestFlightInfo)
#include "tst_flightinfo.moc"
