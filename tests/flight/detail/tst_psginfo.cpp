// The passenger detail pane and its history tabs, offscreen, on a store synchronised from vako-sim (QV1234),
// with a main frame that records what the pane asks of it.
#include "flight/FlightScreens.h"
#include "flight/detail/PassengerComplainView.h"
#include "flight/detail/PassengerECIFController.h"
#include "flight/detail/PersonInfoView.h"
#include "flight/detail/PsgInfoTabBar.h"
#include "flight/detail/vakoPsgInfo.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/frame/SeatUpgradePopup.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "store/CodeTable.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PsgPreference.h"
#include "tests/flight/detail/PassengerFixture.h"
#include "tests/support/FakeMainFrame.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// Every store query and the current flight set in init use this flight number, so all expected
// texts and counts come from the simulator's data for it.
const QString kFlight = QStringLiteral("QV1234");

// The main frame with a passenger stack and a bottom menu that record what the pane does.
class PaneFrame : public FakeMainFrame, public BottomMenuServices
{
public:
    // The stack starts with a root controller named "PAXList_iPad", so a pushed pane always has
    // something beneath it and another controller can be on top once the pane is closed.
    PaneFrame() : nav(std::make_unique<NavigationController>(new ViewController(QStringLiteral("PAXList_iPad")))) {}

    NavigationController *subNavCntlr() const override { return nav.get(); }
    // Hands out the frame itself as the bottom menu. The const_cast is needed because the override
    // is const, while the calls made through the returned pointer record into this object.
    BottomMenuServices *bottomNavView() const override { return const_cast<PaneFrame *>(this); }
    // Each requested group is appended in order; a close request from the pane shows up here as
    // group 1 (see closing).
    void changeMenu(int group) override { menus << group; }
    // Reports the last group asked for, or 0 before any request.
    int currentMenuId() const override { return menus.isEmpty() ? 0 : menus.last(); }
    void presentPopupViewController(ViewController *popup, int animationType, int dismissTag) override
    {
        // The animation type and dismiss tag are kept as a pair so upgradePopup can compare the
        // whole call list.
        popups << QPair<int, int>(animationType, dismissTag);
        // The frame takes ownership of the popup, so it lives until the next presentation replaces
        // it or the frame is destroyed.
        presentedPopup.reset(popup);
    }

    // Owned here, so the stack and every pane pushed on it go when cleanup resets the frame.
    std::unique_ptr<NavigationController> nav;
    QList<int> menus;
    QList<QPair<int, int>> popups;
    std::unique_ptr<ViewController> presentedPopup;
};

// The seat-upgrade popup as sales would give it.
class FakeUpgradePopup : public ViewController, public SeatUpgradePopup
{
public:
    // The name is the one upgradePopup registers this class under in ScreenRegistry.
    FakeUpgradePopup() : ViewController(QStringLiteral("Modal_SeatUpg_iPad")) {}
    // Only records what the pane hands over; upgradePopup compares it with the frame's own stack.
    void setParentNavDelegate(NavigationController *n) override { nav = n; }
    // Keeps the seat and the member-level picture the pane passes, so their values and the
    // picture's size can be checked.
    void showUpgradeConfirm(const QString &seat, const QPixmap &level) override
    {
        seatNo = seat;
        memberLevel = level;
    }
    // Records the frame the pane gives as the controller delegate.
    void setControllerDelegate(MainFrameServices *f) override { frame = f; }

    NavigationController *nav = nullptr;
    MainFrameServices *frame = nullptr;
    QString seatNo;
    QPixmap memberLevel;
};

} // namespace

// m_fixture holds the simulator and store for the whole run; m_frame is rebuilt for each test in
// init and destroyed in cleanup.
class TestPsgInfo : public QObject
{
    Q_OBJECT

    SyncFixture m_fixture;
    // Null between tests; open() and the checks dereference it, so they are only valid between
    // init and cleanup.
    std::unique_ptr<PaneFrame> m_frame;

    // The stored passenger with that identifier.
    std::optional<_PassengerEntity> stored(const QString &id)
    {
        // A fresh manager reads the store itself, not the in-memory selection, which lets
        // topTierPassenger tell the two apart.
        DataManager dm;
        // A linear scan over all passengers of flight type 1; the first record with a matching ID
        // is returned.
        for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(kFlight, 1, QString())) {
            if (p.ID == id)
                return p;
        }
        // Absent identifiers give nullopt, which the id overload of open() turns into a null pane.
        return std::nullopt;
    }

    // Opens the pane on a passenger the way the passenger list does.
    vakoPsgInfo *open(const _PassengerEntity &p)
    {
        // The pane is handed a shared copy. topTierPassenger shows that its edits to the selection
        // stay in memory and never reach the stored row.
        AppGlobals::instance().setSelectedPassenger(std::make_shared<const _PassengerEntity>(p));
        // qobject_cast yields null if the registry makes nothing or a screen of another type, and
        // the caller's QVERIFY(pane) then fails.
        auto *pane = qobject_cast<vakoPsgInfo *>(ScreenRegistry::create(QStringLiteral("PsgInfo_iPad"), m_frame.get()));
        if (!pane)
            return nullptr;
        // Pushed without animation so the pane is on top at once.
        m_frame->nav->pushViewController(pane, false);
        // Calling view() builds the widgets, so the labels and child views exist before any check
        // reads them.
        pane->view();
        return pane;
    }
    vakoPsgInfo *open(const QString &id)
    {
        const auto p = stored(id);
        // Returns null when the identifier is not in the store.
        return p ? open(*p) : nullptr;
    }

    static void clickTab(vakoPsgInfo *pane, int tab)
    {
        // A real mouse click at the centre of the tab's rectangle, so the tab bar reports a touch;
        // setSelectedIndex would not (see tabBarReportsTouchesOnly).
        QTest::mouseClick(pane->tabView(), Qt::LeftButton, {}, pane->tabView()->itemRect(tab).center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A zero duration scale makes transitions finish at once, so checks can follow clicks and
        // swipes directly.
        Transition::setDurationScale(0);
        // Tier and grade texts depend on this code table (see gradeFromCodeTable). The path comes
        // from the environment and is cleared again in cleanupTestCase.
        CodeTable::setSourcePath(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/passenger-tags.plist"));
        // The simulator is started and flight type 1 is synchronised once for the whole run. Tests
        // that add rows remove them again with scope guards, so later tests see the store as
        // synchronised.
        QVERIFY(m_fixture.startSim());
        m_fixture.newHome();
        SyncFixture::sync(kFlight, 1);
        // Fails early if synchronisation did not deliver the passenger several tests rely on.
        QVERIFY(stored(QStringLiteral("31234000029")));
        // Also called again at the end of upgradePopup, after the registry has been cleared.
        registerFlightScreens();
    }
    void cleanupTestCase()
    {
        CodeTable::setSourcePath(QString());
        m_fixture.tearDown();
    }
    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        // The globals are reset before every test. The detail tab carries from one pane to the
        // next (tabChanges), so without this reset a test would open on the tab the previous one
        // left.
        AppGlobals::instance().setCurrentFlightNo(kFlight);
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(0);
        AppGlobals::instance().setPassengerDetailTab(0);
        m_frame = std::make_unique<PaneFrame>();
        // The stack's view gets a fixed size, so the pixel positions, content sizes and geometries
        // checked below hold.
        m_frame->nav->view()->resize(1024, 618);
        m_frame->nav->view()->show();
        // Clearing the log means shownLog counts only the alerts of this test.
        AlertHook::clearLog();
    }
    void cleanup()
    {
        // Any alert still open is answered with button 0 until none is left, so no alert reaches
        // the next test.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
        // Resetting the frame destroys the stack and its panes; flushing deferred deletes then
        // removes objects queued with deleteLater before the next test builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The gold "P" card holder: top tier, marker icon first, the number written back only in memory.
    void topTierPassenger()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000029"));
        QVERIFY(pane);
        QCOMPARE(pane->lblCnNameLogo()->text(), QStringLiteral("唐婷婷"));
        QCOMPARE(pane->lblFFNo()->text(), QStringLiteral("QV Orvan尊享 P19097439322"));
        // The marker icon is first in the pane's flag list.
        QCOMPARE(pane->flagIcons().value(0), 3);
        // The selected passenger and the pane's copy hold the number without its leading "P",
        // while the stored row below keeps "P19097439322".
        QCOMPARE(AppGlobals::instance().selectedPassenger()->FFNo, QStringLiteral("19097439322"));
        QCOMPARE(pane->passengerEntity().FFNo, QStringLiteral("19097439322"));
        QCOMPARE(stored(QStringLiteral("31234000029"))->FFNo, QStringLiteral("P19097439322"));
        // The same 101 x 128 size is expected of the member-level picture handed to the upgrade
        // popup.
        QCOMPARE(pane->imgLogo()->image().size(), QSize(101, 128));

        // Opened again on the record held in memory: the tier now comes from the card type.
        const auto again = AppGlobals::instance().selectedPassenger();
        // This record's number has already lost the prefix, and the label now shows a different
        // tier text while still showing "P19097439322".
        vakoPsgInfo *second = open(*again);
        QCOMPARE(second->lblFFNo()->text(), QStringLiteral("QV 金卡 P19097439322"));
        QCOMPARE(second->flagIcons().value(0), 3);
        // Opening again leaves the selected number as the first open wrote it.
        QCOMPARE(AppGlobals::instance().selectedPassenger()->FFNo, QStringLiteral("19097439322"));
    }

    // Around the card the screen beneath shows through black at alpha 0.45.
    void dimsTheScreenBeneath()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000004"));
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        // The image is filled white before rendering, so any pixel the pane does not paint stays
        // white.
        QImage image(pane->view()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        pane->view()->render(&image);
        // Pixel (4, 4) lies outside the card. Black at alpha 0.45 over white gives about 255 ×
        // 0.55 ≈ 140 per channel; hence the 110 to 160 window, and red equal to blue for a neutral
        // grey.
        const QColor beside = image.pixelColor(4, 4);
        QVERIFY2(beside.red() > 110 && beside.red() < 160 && beside.red() == beside.blue(), qPrintable(beside.name()));
    }

    void gradeFromCodeTable()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000002"));
        QVERIFY(pane);
        // The grade in brackets comes from the code table set in initTestCase.
        QCOMPARE(pane->lblFFNo()->text(), QStringLiteral("QV 金卡 159858268861 (终身白金)"));
    }

    // A partner status of "(null)" is none: no badge, the loyalty line stays.
    void partnerWithNullStatus()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000032"));
        QVERIFY(pane);
        // The hidden badge and the absence of "会员" in the loyalty line show the "(null)" status is
        // treated as no partner.
        QVERIFY(pane->imgSTSPTagView()->isHidden());
        QVERIFY(!pane->lblFFNo()->text().contains(QStringLiteral("会员")));

        vakoPsgInfo *partner = open(QStringLiteral("31234000008"));
        QVERIFY(!partner->imgSTSPTagView()->isHidden());
        QCOMPARE(partner->lblFFNo()->text(), QStringLiteral("大韩航空会员"));
    }

    // The unaccompanied child (IsUM "1") is marked "无人陪伴"; a stretcher passenger (IsSTCR "1", a row added
    // beside the synchronised ones) shows the stretcher, never the unaccompanied mark.
    void specialHandling_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("child");
        // This row is synchronised; the stretcher row's identifier exists only after the insert in
        // the test body.
        QTest::newRow("unaccompanied child") << "31234000049"
                                             << "无人陪伴"
                                             << "是";
        QTest::newRow("stretcher") << "31234999901"
                                   << "担架"
                                   << "否";
    }
    void specialHandling()
    {
        QFETCH(QString, id);
        PersistenceLayer &layer = PersistenceLayer::shared();
        // The stretcher row is inserted for both data rows, with its create date from
        // SyncFixture::dayKey(1).
        QVERIFY(layer.executeSql(
            QStringLiteral("insert into passenger_entity (create_date, flight_id, queryFltNbr, ID, Code, Name, CNIN, "
                           "Gender, SeatNbr, Class, DepApt, ArrApt, IsSTCR, IsUM, BAG_PC) values ('%1', 'QV1234', "
                           "'QV1234', '31234999901', '31234999901', 'MA/JUN', '马军', 'M/男', '40A', 'Y', 'PEK', "
                           "'SHA', '1', '0', '0')")
                .arg(SyncFixture::dayKey(1))));
        // The guard deletes the row when the test returns, including when a QVERIFY fails early,
        // so no other test finds the extra passenger.
        const auto removeStretcher = qScopeGuard(
            [&layer] { layer.executeSql(QStringLiteral("delete from passenger_entity where ID='31234999901'")); });

        vakoPsgInfo *pane = open(id);
        QVERIFY(pane);
        PersonInfoView *info = pane->personInfoView();
        // QTEST compares against the row's "special" and "child" columns.
        QTEST(info->lblSpecial->text(), "special");
        QTEST(info->lblisChild->text(), "child");
        // In both rows exactly one entry of the flag list is 20.
        QCOMPARE(pane->flagIcons().count(20), 1);
        // One 40 x 40 view per icon, right to left from the holder's frame width.
        const QList<UIImageView *> icons = info->imgIconView->findChildren<UIImageView *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(icons.size(), pane->flagIcons().size());
        // The first icon is the one placed at the holder's frame width.
        QCOMPARE(icons.first()->geometry(), QRect(info->iconFrameWidth(), 0, 40, 40));
    }

    void unaccompaniedChild()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000049"));
        QVERIFY(pane);
        PersonInfoView *info = pane->personInfoView();
        // The unaccompanied flag is also set on the pane's copy of the passenger.
        QVERIFY(pane->passengerEntity().isSingle);
        QCOMPARE(info->lblHasBaby->text(), QStringLiteral("否"));
        QCOMPARE(info->lblGender->text(), QStringLiteral("女"));
        QVERIFY(pane->flagIcons().contains(14));
    }

    // Every selection builds a new history controller; the tab shown last carries to the next pane.
    void tabChanges()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000001"));
        QVERIFY(pane);
        // Tab 0 comes from init, and it shows the person information without a history controller.
        QCOMPARE(pane->ecifTag(), 0);
        QVERIFY(pane->personInfoView()->isVisible());
        // Moving from tab 0 to tab 2 creates the history controller. Its viewType matches the tab,
        // and the step is marked as coming from the right because the index grew.
        clickTab(pane, 2);
        // A QPointer, so the test can see this controller being deleted later.
        QPointer<PassengerECIFController> first = pane->ecifViewController();
        QVERIFY(first);
        QCOMPARE(first->viewType(), 2);
        QVERIFY(pane->lastTabStep()->fromRight);
        QVERIFY(!pane->personInfoView()->isVisible());
        QCOMPARE(AppGlobals::instance().passengerDetailTab(), 2);

        // Clicking the tab already shown still builds a new controller and queues the old one for
        // deletion.
        clickTab(pane, 2);
        // Flushing deferred deletes makes the old controller's QPointer go null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(pane->ecifViewController());
        // A step from tab 2 to tab 2 is not from the right.
        QVERIFY(!pane->lastTabStep()->fromRight);

        vakoPsgInfo *next = open(QStringLiteral("31234000004"));
        // The new pane opens on tab 2 because the global detail tab kept the last tab shown.
        QCOMPARE(next->ecifTag(), 2);
        QCOMPARE(next->tabView()->selectedIndex(), 2);
        QCOMPARE(next->ecifViewController()->viewType(), 2);

        clickTab(next, 0);
        // Going back to tab 0 drops the history controller entirely.
        QVERIFY(!next->ecifViewController());
        QVERIFY(next->personInfoView()->isVisible());
    }

    void swipes()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000001"));
        const QList<SwipeRecognizer *> recognizers = pane->ecifInfoView()->findChildren<SwipeRecognizer *>();
        QCOMPARE(recognizers.size(), 2);
        // The two recognisers are told apart by their direction, not by their order in
        // findChildren.
        SwipeRecognizer *right =
            recognizers.first()->directions() == SwipeRecognizer::Right ? recognizers.first() : recognizers.last();
        SwipeRecognizer *left = right == recognizers.first() ? recognizers.last() : recognizers.first();
        // A right swipe on tab 0 lands on tab 5 and a left swipe on tab 5 lands on 0, so the six
        // tabs wrap at both ends.
        right->simulateSwipe(SwipeRecognizer::Right);
        QCOMPARE(pane->ecifTag(), 5);
        QCOMPARE(pane->tabView()->selectedIndex(), 5);
        QVERIFY(pane->lastTabStep()->fromRight);
        left->simulateSwipe(SwipeRecognizer::Left);
        QCOMPARE(pane->ecifTag(), 0);
        QVERIFY(!pane->lastTabStep()->fromRight);
        // Swipes also update the global detail tab, as tab clicks do.
        QCOMPARE(AppGlobals::instance().passengerDetailTab(), 0);
    }

    // The events of the passenger with the most: one page each, side by side, each with its own dot.
    void eventPages()
    {
        DataManager dm;
        QString id;
        qsizetype most = 0;
        for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(kFlight, 1, QString())) {
            const qsizetype n = dm.GetPassnegerSvcEvent(1, p.ID).size();
            // The strict comparison keeps the first passenger found when several share the largest
            // count.
            if (n > most) {
                most = n;
                id = p.ID;
            }
        }
        // At least two events are needed, otherwise there is no page to turn.
        QVERIFY2(most >= 2, "the simulator's flight holds a passenger with several events");
        // Set before open so the pane comes up on the events tab.
        AppGlobals::instance().setPassengerDetailTab(2);
        vakoPsgInfo *pane = open(id);
        PagingScrollView *pages = pane->ecifViewController()->ECIFview();
        // Pages are 680 wide and 466 high, side by side; with 3 events the content is 2040 x 466.
        QCOMPARE(pages->contentSize(), QSize(680 * int(most), 466));
        QCOMPARE(pages->pagingAxis(), PagingScrollView::Axis::Horizontal);
        QVERIFY(pages->isPagingEnabled());
        const QList<PassengerComplainView *> views = pages->widget()->findChildren<PassengerComplainView *>();
        QCOMPARE(views.size(), most);
        for (PassengerComplainView *v : views) {
            QCOMPARE(v->pageCtrl->numberOfPages(), int(most));
            // Each page's dot marks its own index, its x divided by 680: 0, 680 and 1360 give 0, 1
            // and 2.
            QCOMPARE(v->pageCtrl->currentPage(), v->x() / 680);
            QCOMPARE(v->lblTitleContent->text(), QStringLiteral("事件描述:"));
        }
        // A drag across the pages turns them and keeps the pane on its tab; past the last page it changes tab.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        QCOMPARE(pages->currentPage(), 0);
        // On the first page there is no earlier page for a rightward move.
        QVERIFY(!pages->canPage(SwipeRecognizer::Right));
        // The drag moves 300 px to the left inside the viewport, which brings the next page in.
        const auto dragLeft = [pages] {
            QTest::mousePress(pages->viewport(), Qt::LeftButton, {}, QPoint(600, 400));
            QTest::mouseMove(pages->viewport(), QPoint(450, 400));
            QTest::mouseRelease(pages->viewport(), Qt::LeftButton, {}, QPoint(300, 405));
        };
        for (int page = 1; page < most; ++page) {
            dragLeft();
            QCOMPARE(pages->currentPage(), page);
            // Pending events are processed before the tab is checked, so a late tab change would
            // be caught.
            QCoreApplication::processEvents();
            QCOMPARE(pane->ecifTag(), 2);
        }
        // A leftward drag on the last page has no page to go to and moves to the next tab, with
        // the pane still on top.
        dragLeft();
        QTRY_COMPARE(pane->ecifTag(), 3);
        QCOMPARE(pane->tabView()->selectedIndex(), 3);
        QCOMPARE(m_frame->nav->topViewController(), pane);
    }

    // A sideways drag across the event or complaint pages turns them wherever it begins, on a page's description
    // box as below it: the next page, the same tab, and the card where it stands. Past the last page the drag
    // turns the tab, and the card still stays.
    void aDragAcrossThePagesTurnsThemWhereverItBegins_data()
    {
        QTest::addColumn<int>("tab");
        // Each row names a child widget of the page the drag starts on.
        QTest::addColumn<QString>("on"); // the widget of the page shown that each drag begins on
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("events, description box") << 2 << "txtDesc" << false;
        QTest::newRow("events, below the box") << 2 << "lblReq" << false;
        QTest::newRow("events, description box by finger") << 2 << "txtDesc" << true;
        QTest::newRow("complaints, description box") << 3 << "txtDesc" << false;
        QTest::newRow("complaints, below the box") << 3 << "lblTitleReq" << false;
    }
    void aDragAcrossThePagesTurnsThemWhereverItBegins()
    {
        QFETCH(int, tab);
        QFETCH(QString, on);
        QFETCH(bool, byFinger);
        DataManager dm;
        QString id;
        for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(kFlight, 1, QString())) {
            const qsizetype n =
                tab == 2 ? dm.GetPassnegerSvcEvent(1, p.ID).size() : dm.GetPassnegerComplain(1, p.ID).size();
            // The first passenger with two or more items of the tab's kind is kept; later ones are
            // skipped once id is set.
            if (n >= 2 && id.isEmpty())
                id = p.ID;
        }
        QVERIFY2(!id.isEmpty(), "the simulator's flight holds a passenger with two pages or more");
        AppGlobals::instance().setPassengerDetailTab(tab);
        vakoPsgInfo *pane = open(id);
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        QWidget *window = m_frame->nav->view()->window();
        // The card's position in the window is recorded so each step can check the card did not
        // move.
        const QPoint card = pane->tabView()->mapTo(window, QPoint());
        // A QPointer, because the pages are deleted with their tab when the last drag turns it.
        const QPointer<PagingScrollView> pages = pane->ecifViewController()->ECIFview();
        QList<PassengerComplainView *> views = pages->widget()->findChildren<PassengerComplainView *>();
        // findChildren gives no order by position, so the views are sorted by x to make index i
        // the page i.
        std::sort(views.begin(), views.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        // -1 once the pages are gone with their tab.
        const auto pageShown = [&pages] { return pages ? pages->currentPage() : -1; };
        const auto dragAcross = [&](int page, int travel) {
            QWidget *start = views.at(page)->findChild<QWidget *>(on);
            // A scroll area receives mouse input on its viewport, so the drag starts there.
            if (auto *box = qobject_cast<QAbstractScrollArea *>(start))
                start = box->viewport();
            // The start sits half the travel before the centre, so the drag is centred on the
            // widget. With 6 px of vertical drift it stays sideways.
            const QPoint from(start->width() / 2 - travel / 2, start->height() / 2);
            PointerDrag::drag(start, from, from + QPoint(travel, 6), byFinger);
        };
        for (int page = 1; page < views.size(); ++page) {
            // A travel of -200 is a leftward drag, which turns to the next page.
            dragAcross(page - 1, -200);
            QTRY_COMPARE(pageShown(), page);
            QCoreApplication::processEvents();
            QCOMPARE(pane->ecifTag(), tab);
            QCOMPARE(pane->tabView()->mapTo(window, QPoint()), card);
        }
        dragAcross(views.size() - 1, 200);
        // A rightward drag on the last page goes back one page: with 3 pages, from page 2 to page
        // 1.
        QTRY_COMPARE(pageShown(), int(views.size()) - 2);
        QCOMPARE(pane->ecifTag(), tab);
        // No text was chosen on the way.
        for (PassengerComplainView *v : views)
            QVERIFY(!v->txtDesc->textCursor().hasSelection());

        // The page is set in code because the previous drag moved back from the last one.
        pages->setCurrentPage(int(views.size()) - 1);
        dragAcross(views.size() - 1, -200);
        QTRY_COMPARE(pane->ecifTag(), tab + 1);
        QCOMPARE(pane->tabView()->selectedIndex(), tab + 1);
        QCOMPARE(pane->tabView()->mapTo(window, QPoint()), card);
        // The pane's own scroll offset stays at the origin, so the drag scrolled only the pages
        // and not the pane.
        QCOMPARE(static_cast<PagingScrollView *>(pane->view())->contentOffset(), QPoint());
    }

    // The tab bar reports touches only; moving its selection in code reports nothing.
    void tabBarReportsTouchesOnly()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000001"));
        QSignalSpy touched(pane->tabView(), &PsgInfoTabBar::didSelectItem);
        // A selection moved in code changes the bar only; the pane's tab stays 0 and no signal
        // fires.
        pane->tabView()->setSelectedIndex(4);
        QCOMPARE(pane->tabView()->selectedIndex(), 4);
        QCOMPARE(pane->ecifTag(), 0);
        QVERIFY(touched.isEmpty());
        // A real click emits the signal once and the pane follows it to tab 4.
        clickTab(pane, 4);
        QCOMPARE(touched.size(), 1);
        QCOMPARE(pane->ecifTag(), 4);
        // The last of the six items reaches the bar's right edge; width - 1 because QRect::right
        // is inclusive.
        QCOMPARE(pane->tabView()->itemRect(5).right(), pane->tabView()->width() - 1);
    }

    // O'NEIL's event has no flight number and a handling result of "null"; his complaint has no date.
    void eventAndComplaintTexts()
    {
        AppGlobals::instance().setPassengerDetailTab(2);
        vakoPsgInfo *pane = open(QStringLiteral("31234000001"));
        auto views = pane->ecifViewController()->ECIFview()->widget()->findChildren<PassengerComplainView *>();
        QCOMPARE(views.size(), 1);
        // An event with no flight number leaves the request line empty rather than showing "null".
        QCOMPARE(views.first()->lblReq->text(), QString());
        // The date label starts with "@" and has 11 characters.
        QVERIFY(views.first()->lblDate->text().startsWith(u'@'));
        QCOMPARE(views.first()->lblDate->text().size(), 11);

        clickTab(pane, 3);
        views = pane->ecifViewController()->ECIFview()->widget()->findChildren<PassengerComplainView *>();
        QCOMPARE(views.size(), 1);
        DataManager dm;
        const QList<_PsgComplain> complaints = dm.GetPassnegerComplain(1, QStringLiteral("31234000001"));
        QCOMPARE(complaints.size(), 1);
        // The description shown is the stored complaint text unchanged.
        QCOMPARE(views.first()->txtDesc->toPlainText(), complaints.first().complainDescription);
        QCOMPARE(views.first()->lblReq->text(), QStringLiteral("Apology"));
        // A complaint without a date leaves the date label empty.
        QCOMPARE(views.first()->lblDate->text(), QString());
    }

    // O'NEIL with a second preference record: both are drawn, the second below the first and nothing over
    // anything else; here both fit in the view's height.
    void twoPreferenceRecords()
    {
        const QString id = QStringLiteral("31234000001");
        DataManager dm;
        const QList<_PsgPreference> first = dm.GetPassnegerPreference(kFlight, 1, id);
        QCOMPARE(first.size(), 1);
        PassengerPreferenceEntity second;
        // The second record copies the first one's passenger, date and flight, so the same query
        // returns both.
        second.psgId = first.first().psgId;
        second.createDate = first.first().createDate;
        second.flightId = first.first().flightId;
        second.seatLocation = QStringLiteral("A/靠窗");
        second.mealType = QStringLiteral("素食");
        second.specialRequests = QStringLiteral("第二条记录");
        PersistenceLayer &layer = PersistenceLayer::shared();
        QVERIFY(layer.save(second));
        // The store key is kept so the guard deletes exactly this row, even if a later check
        // fails.
        const qint64 key = layer.lastSavedKey();
        const auto removeSecond = qScopeGuard([&layer, key] {
            layer.executeSql(QStringLiteral("delete from %1 where pk=%2")
                                 .arg(PersistenceLayer::tableName<PassengerPreferenceEntity>())
                                 .arg(key));
        });
        QCOMPARE(dm.GetPassnegerPreference(kFlight, 1, id).size(), 2);

        AppGlobals::instance().setPassengerDetailTab(1);
        vakoPsgInfo *pane = open(id);
        PagingScrollView *view = pane->ecifViewController()->ECIFview();
        QList<QWidget *> drawn;
        QStringList texts;
        // Only the direct children of the content whose names start with "pref" count; their order
        // gives label and value pairs in the expected text order.
        for (QWidget *w : view->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->objectName().startsWith(QStringLiteral("pref")))
                continue;
            drawn << w;
            if (auto *label = qobject_cast<QLabel *>(w))
                texts << label->text();
            else if (auto *text = qobject_cast<QTextEdit *>(w))
                texts << text->toPlainText();
        }
        // The first record as synchronised, then the second.
        QCOMPARE(texts, (QStringList{"餐食偏好: ", "西餐",
                                     "阅读语言: ", "英文",
                                     "阅读偏好: ", "体育",
                                     "沟通语言: ", "英语",
                                     "性格色彩: ", " ",
                                     "座位偏好: ", "靠过道",
                                     "尊称: ",     "Mr O'Neil",
                                     "禁忌: ",     "No peanuts, it s an allergy",
                                     "其他偏好: ", "Don t wake me for meals",
                                     "餐食偏好: ", "素食",
                                     "座位偏好: ", "靠窗",
                                     "其他偏好: ", "第二条记录"}));
        // The first 18 widgets are the first record's nine label and value pairs. firstBottom
        // becomes the lowest edge among them plus one.
        int firstBottom = 0;
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            if (i < 18)
                firstBottom = qMax(firstBottom, drawn.at(i)->geometry().bottom() + 1);
            else
                QVERIFY2(drawn.at(i)->y() >= firstBottom + 20, qPrintable(texts.at(i)));
            // Every pair of drawn widgets is checked, so no widget overlaps any other.
            for (qsizetype j = i + 1; j < drawn.size(); ++j)
                QVERIFY2(!drawn.at(i)->geometry().intersects(drawn.at(j)->geometry()),
                         qPrintable(texts.at(i) + QLatin1Char(' ') + texts.at(j)));
        }
        // Nine items of the first record in six rows; the second's last, its free text, two rows below them.
        QCOMPARE(firstBottom, 310);
        QCOMPARE(drawn.last()->geometry(), QRect(120, 380, 500, 40));
        // The content size stays one 680 x 466 page because both records fit.
        QCOMPARE(view->contentSize(), QSize(680, 466));
    }

    void emptyStatesAndBaggage()
    {
        AppGlobals::instance().setPassengerDetailTab(1);
        vakoPsgInfo *pane = open(QStringLiteral("31234000004"));
        QWidget *content = pane->ecifViewController()->ECIFview()->widget();
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("lblEmpty"))->text(),
                 QStringLiteral("目前暂时没有偏好记录"));
        auto *add = content->findChild<UIButton *>(QStringLiteral("btnEmpty"));
        // The add button is placed at a fixed rectangle inside the content.
        QCOMPARE(add->geometry(), QRect(180, 100, 320, 65));
        QTest::mouseClick(add, Qt::LeftButton);
        // Clicking the empty-state button asks the frame for view 19, the same view as the first
        // function button.
        QCOMPARE(m_frame->switchedTo, QList<int>{19});

        clickTab(pane, 3);
        content = pane->ecifViewController()->ECIFview()->widget();
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("lblEmpty"))->text(), QStringLiteral("未发现有投诉记录."));
        // The complaints tab shows its empty text without an add button.
        QVERIFY(!content->findChild<UIButton *>(QStringLiteral("btnEmpty")));

        clickTab(pane, 4);
        const _PassengerEntity p = *stored(QStringLiteral("31234000004"));
        content = pane->ecifViewController()->ECIFview()->widget();
        // Baggage labels show the stored piece count and weight followed by their units.
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("lblPieces"))->text(), p.BAG_PC + QStringLiteral("件"));
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("lblWeight"))->text(), p.BAG_WT + QStringLiteral("公斤"));
    }

    void functionButtons()
    {
        AppGlobals::instance().setPassengerDetailTab(5);
        vakoPsgInfo *pane = open(QStringLiteral("31234000032"));
        QWidget *content = pane->ecifViewController()->ECIFview()->widget();
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(content->findChild<UIButton *>(QStringLiteral("btnFunction%1").arg(i)), Qt::LeftButton);
        // The four function buttons open views 19, 21, 18 and 25 in that order, with no alert
        // shown.
        QCOMPARE(m_frame->switchedTo, (QList<int>{19, 21, 18, 25}));
        QVERIFY(AlertHook::shownLog().isEmpty());
    }

    // A sideways drag inside a function button is a swipe alone: the tab turns, the button comes up and nothing
    // of its own follows (no form, no alert). SU/XUEMEI has no identity document, so a press that got through to
    // 偏好收集 or 服务事件 would show the refusal. A tap on the same button still acts.
    void aSwipeOnAFunctionButtonOnlyTurnsTheTab_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("travel"); // sideways, inside the 200 wide button
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<int>("tab");           // after the swipe
        QTest::addColumn<QList<int>>("tapped"); // views the tap opens
        QTest::newRow("偏好收集, left") << 0 << -120 << false << 0 << QList<int>{};
        QTest::newRow("偏好收集, right") << 0 << 120 << false << 4 << QList<int>{};
        QTest::newRow("服务事件, right by finger") << 1 << 120 << true << 4 << QList<int>{};
        QTest::newRow("空中入会, left") << 2 << -120 << false << 0 << QList<int>{18};
        QTest::newRow("Airvend, right") << 3 << 120 << false << 4 << QList<int>{25};
    }
    void aSwipeOnAFunctionButtonOnlyTurnsTheTab()
    {
        QFETCH(int, button);
        QFETCH(int, travel);
        QFETCH(bool, byFinger);
        QFETCH(int, tab);
        DataManager dm;
        std::optional<_PassengerEntity> p;
        for (const _PassengerEntity &stored : dm.GetPassnegerOfAll1(kFlight, 1, QString())) {
            // If several stored passengers share the name, the last one found is kept.
            if (stored.Name == QLatin1String("SU/XUEMEI"))
                p = stored;
        }
        QVERIFY(p);
        AppGlobals::instance().setPassengerDetailTab(5);
        vakoPsgInfo *pane = open(*p);
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        const auto functionButton = [pane, button] {
            return pane->ecifViewController()->ECIFview()->widget()->findChild<UIButton *>(
                QStringLiteral("btnFunction%1").arg(button));
        };
        const QPointer<UIButton> pressed = functionButton();
        QVERIFY(pressed);
        QSignalSpy clicked(pressed.data(), &QAbstractButton::clicked);
        // The drag starts near the far edge so 120 px of travel stays inside the 200 wide button:
        // 170 - 120 = 50 leftward, 30 + 120 = 150 rightward.
        const QPoint from(travel < 0 ? 170 : 30, 32);
        PointerDrag::drag(pressed, from, from + QPoint(travel, 3), byFinger);
        // From tab 5 a leftward swipe lands on 0 and a rightward one on 4, as in swipes.
        QTRY_COMPARE(pane->ecifTag(), tab);
        QCOMPARE(pane->tabView()->selectedIndex(), pane->ecifTag());
        QVERIFY(clicked.isEmpty());
        // The button may already be deleted with its tab; if it still exists, it must not be left
        // pressed.
        QVERIFY(!pressed || !pressed->isDown());
        QVERIFY(m_frame->switchedTo.isEmpty());
        QVERIFY(AlertHook::shownLog().isEmpty());
        QCOMPARE(m_frame->nav->topViewController(), pane);

        // Back on tab 5, a new button is looked up because the old one may be gone.
        clickTab(pane, 5);
        UIButton *again = functionButton();
        PointerDrag::tap(again, again->rect().center(), byFinger);
        QTEST(m_frame->switchedTo, "tapped");
        // Buttons 0 and 1 show the refusal alert and open nothing, while buttons 2 and 3 open 18
        // and 25 without an alert.
        QCOMPARE(AlertHook::shownLog().size(), button < 2 ? 1 : 0);
    }

    // A passenger with no identity document number, absent or empty, is refused the two forms that record
    // under it. The store reads a document the manifest never sent as "".
    void identityDocumentRefusal_data()
    {
        QTest::addColumn<QString>("storedName"); // a passenger of the synchronised store, or "" for one built here
        QTest::addColumn<QVariant>("foid");      // an invalid value: absent
        QTest::addColumn<QVariant>("pspt");
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("neither document") << "" << QVariant() << QVariant() << QList<int>{18, 25};
        QTest::newRow("empty identity card") << "" << QVariant("") << QVariant() << QList<int>{18, 25};
        QTest::newRow("empty identity card, passport")
            << "" << QVariant("") << QVariant("E12345678") << QList<int>{19, 21, 18, 25};
        QTest::newRow("synchronised without documents")
            << "SU/XUEMEI" << QVariant() << QVariant() << QList<int>{18, 25};
    }
    void identityDocumentRefusal()
    {
        QFETCH(QString, storedName);
        QFETCH(QVariant, foid);
        QFETCH(QVariant, pspt);
        // A built passenger with ID "X1"; rows with a stored name replace it with the stored
        // record below.
        _PassengerEntity p = makePassenger({{"ID", "X1"}});
        if (storedName.isEmpty()) {
            // Only valid variants are written, so an invalid one leaves the field as makePassenger
            // made it.
            if (foid.isValid())
                p.FOID = foid.toString();
            if (pspt.isValid())
                p.PSPT = pspt.toString();
        } else {
            DataManager dm;
            for (const _PassengerEntity &stored : dm.GetPassnegerOfAll1(kFlight, 1, QString())) {
                if (stored.Name == storedName)
                    p = stored;
            }
            QCOMPARE(p.Name, storedName);
            // The stored passenger has both document fields empty, as the store reads documents
            // the manifest never sent.
            QVERIFY(p.FOID.isEmpty() && p.PSPT.isEmpty());
        }
        AppGlobals::instance().setPassengerDetailTab(5);
        vakoPsgInfo *pane = open(p);
        QWidget *content = pane->ecifViewController()->ECIFview()->widget();
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(content->findChild<UIButton *>(QStringLiteral("btnFunction%1").arg(i)), Qt::LeftButton);
            // Each alert is answered at once, so the next click reaches its button.
            while (AlertHook::topAlert())
                AlertHook::answer(0);
        }
        QTEST(m_frame->switchedTo, "views");
        for (const AlertHook::Shown &shown : AlertHook::shownLog()) {
            QCOMPARE(shown.title, QStringLiteral("提示"));
            QCOMPARE(shown.message, QStringLiteral("地面未录入旅客证件号，如需记录，请手工记录。"));
            QCOMPARE(shown.buttons, QStringList{QStringLiteral("确定")});
        }
        // Each button either opens its view or shows one alert. For "neither document", 2 views
        // open and 2 alerts are shown.
        QCOMPARE(AlertHook::shownLog().size(), 4 - m_frame->switchedTo.size());
    }

    // A touch on the pane itself closes it; one on the history view or a button does not.
    void closing()
    {
        AppGlobals::instance().setPassengerDetailTab(1);
        vakoPsgInfo *pane = open(QStringLiteral("31234000001"));
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        QCOMPARE(m_frame->nav->topViewController(), pane);
        // A click on the history view must not close the pane.
        QTest::mouseClick(pane->ecifViewController()->ECIFview()->viewport(), Qt::LeftButton);
        // The first shortcut button opens view 25 while the pane stays on top with no menu change.
        QTest::mouseClick(pane->shortcutView()->findChild<UIButton *>(), Qt::LeftButton);
        QCOMPARE(m_frame->switchedTo, QList<int>{25});
        QCOMPARE(m_frame->nav->topViewController(), pane);
        QVERIFY(m_frame->menus.isEmpty());

        // A drag over the pane is no touch on it.
        QTest::mousePress(pane->lblEnName(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(pane->lblEnName(), QPoint(100, 8));
        QTest::mouseRelease(pane->lblEnName(), Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(m_frame->menus.isEmpty());

        QTest::mouseClick(pane->lblEnName(), Qt::LeftButton);
        // A plain click on the label asks for menu group 1, and the pane is no longer on top.
        QCOMPARE(m_frame->menus, QList<int>{1});
        QVERIFY(m_frame->nav->topViewController() != pane);
    }

    // A press that slips off a button before it lifts belongs to the button: the button does not act, and neither
    // does the pane, although the release ends on it. A tap on the pane's blank area still closes it.
    void aPressSlippingOffAButtonDoesNothing_data()
    {
        QTest::addColumn<bool>("function"); // 空中入会 on the 功能 tab, else 机上购物
        QTest::addColumn<QPoint>("from");   // in the button
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<bool>("doubleTap"); // the press comes right after a tap on the same place
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            // 110 + 25 = 135 moves the press off the button's right side.
            QTest::addRow("机上购物, 25 right, %s", by)
                << false << QPoint(110, 25) << QPoint(135, 27) << byFinger << false;
            // The release lands far outside the button, 500 px left of its origin.
            QTest::addRow("机上购物, far left, %s", by)
                << false << QPoint(20, 25) << QPoint(-500, 30) << byFinger << false;
            // 180 + 40 = 220 ends past the right edge of the 200 wide function button.
            QTest::addRow("空中入会, 40 right, %s", by)
                << true << QPoint(180, 32) << QPoint(220, 33) << byFinger << false;
        }
        // A mouse-only row where the press follows a tap at the same spot.
        QTest::addRow("机上购物, 25 right after a tap there")
            << false << QPoint(110, 25) << QPoint(135, 27) << false << true;
    }
    void aPressSlippingOffAButtonDoesNothing()
    {
        QFETCH(bool, function);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, byFinger);
        QFETCH(bool, doubleTap);
        AppGlobals::instance().setPassengerDetailTab(function ? 5 : 0);
        vakoPsgInfo *pane = open(QStringLiteral("31234000032"));
        QVERIFY(QTest::qWaitForWindowExposed(m_frame->nav->view()));
        const QPointer<UIButton> button =
            function ? pane->ecifViewController()->ECIFview()->widget()->findChild<UIButton *>("btnFunction2")
                     : pane->shortcutView()->findChild<UIButton *>();
        QVERIFY(button);
        QSignalSpy clicked(button.data(), &QAbstractButton::clicked);
        if (doubleTap) {
            // The first tap must act once; the views it opened are then cleared so only the drag's
            // effect is checked.
            PointerDrag::tap(button, from);
            QCOMPARE(clicked.size(), 1);
            m_frame->switchedTo.clear();
        }
        PointerDrag::drag(button, from, to, byFinger);
        QCOMPARE(m_frame->nav->topViewController(), pane);
        QVERIFY(m_frame->menus.isEmpty());
        QVERIFY(m_frame->switchedTo.isEmpty());
        // With doubleTap the count stays at the single click of the first tap, so the press that
        // slipped off added none.
        QCOMPARE(clicked.size(), doubleTap ? 1 : 0);
        // The button exists and is not left looking pressed after the slip.
        QVERIFY(button && !button->isDown());

        // Beside the card, on the dimmed pane.
        PointerDrag::tap(pane->view(), QPoint(5, pane->view()->height() - 5), byFinger);
        QCOMPARE(m_frame->menus, QList<int>{1});
        QVERIFY(m_frame->nav->topViewController() != pane);
    }

    void upgradePopup()
    {
        vakoPsgInfo *pane = open(QStringLiteral("31234000029"));
        // With no "Modal_SeatUpg_iPad" screen registered, loading the modal presents nothing.
        pane->loadUpgradeModal();
        QVERIFY(m_frame->popups.isEmpty());

        ScreenRegistry::registerScreen(QStringLiteral("Modal_SeatUpg_iPad"),
                                       [](const ScreenRequest &) { return new FakeUpgradePopup; });
        pane->loadUpgradeModal();
        // Exactly one popup is presented, with animation type 5 and dismiss tag 0.
        QCOMPARE(m_frame->popups, (QList<QPair<int, int>>{{5, 0}}));
        auto *popup = dynamic_cast<FakeUpgradePopup *>(m_frame->presentedPopup.get());
        QVERIFY(popup);
        // The popup receives the passenger's seat and the same 101 x 128 member-level picture as
        // the logo.
        QCOMPARE(popup->seatNo, pane->passengerEntity().seatNo());
        QCOMPARE(popup->memberLevel.size(), QSize(101, 128));
        // The pane hands the popup the frame's own stack and the frame itself.
        QCOMPARE(popup->nav, m_frame->nav.get());
        QCOMPARE(popup->frame, m_frame.get());
        QCOMPARE(popup->modalPresentationStyle(), ViewController::ModalPresentationStyle::FormSheet);
        // The fake is cleared and the flight screens registered again, so later tests create real
        // screens.
        ScreenRegistry::clear();
        registerFlightScreens();
    }
};

// Builds the application object and runs every private slot of the class, with its data rows, as
// one test run.
QTEST_MAIN(TestPsgInfo)
#include "tst_psginfo.moc"
