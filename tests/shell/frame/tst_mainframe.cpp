#include "shell/app/AppScreens.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/TurnEdges.h"

#include "forms/supply/vakoSupplyVC.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/AYUIButton.h"
#include "shell/documents/DocumentViewerToolbar.h"
#include "shell/documents/DocumentViewerVC.h"
#include "shell/frame/LegChooserView.h"
#include "shell/frame/bottomNavView.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/topBarView.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/info/vakoDataTableSubVC.h"
#include "shell/settings/SettingsRules.h"
#include "shell/settings/vakoSettingsVC.h"
#include "store/PortalAccount.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariantAnimation>
#include <QtTest>

#include <unistd.h>

using infoscreens::DocumentViewerVC;
using infoscreens::vakoDataTableSubVC;
using infoscreens::vakoSettingsVC;

namespace
{

void selectPassenger(int kind)
{
    if (kind == 0) {
        AppGlobals::instance().setSelectedPassenger(nullptr);
        return;
    }
    auto p = std::make_shared<_PassengerEntity>();
    p->Name = QStringLiteral("ZHANG/SAN");
    if (kind == 2) {
        p->FFType = QStringLiteral("G");
        p->FFAirline = QStringLiteral("QV");
    }
    p->makeAlias();
    AppGlobals::instance().setSelectedPassenger(p);
}

QString topOfPassengerStack(vakoMainFrameVC &frame)
{
    ViewController *top = frame.subNavCntlr()->topViewController();
    return top ? top->nibName() : QString();
}

// The main frame's flip or move-in as it stands, alone: the overlay over the hosted view drawn on nothing.
QImage turnOverTheContent(vakoMainFrameVC &frame)
{
    mainFrameView *view = frame.frameView();
    const QRect area = view->hostedView()->geometry();
    QWidget *turn = nullptr;
    for (QWidget *w :
         view->findChildren<QWidget *>(QStringLiteral("vakoTransitionOverlay"), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible() && w->geometry().intersects(area) &&
            (!turn || w->width() * w->height() > turn->width() * turn->height()))
            turn = w;
    }
    if (!turn)
        return QImage();
    QImage alone(turn->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    turn->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    return alone;
}

// A widget of one colour, for a page turn of its own inside a screen.
class Swatch : public QWidget
{
public:
    using QWidget::QWidget;
    QColor color = Qt::red;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), color); }
};

} // namespace

class TestMainFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrameFixture> fx;
    std::unique_ptr<ShownFrame> shown;
    QPointer<NavigationController> root;
    QPointer<vakoMainFrameVC> frame;
    FakeFrameBackend *backend = nullptr;

    void start()
    {
        shown = std::make_unique<ShownFrame>();
        frame = shown->frame;
        root = shown->root;
        backend = shown->backend;
        QVERIFY(QTest::qWaitForWindowExposed(shown->window.get()));
    }

    void run(const QString &sequence)
    {
        for (const QString &step : sequence.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("b"))
                frame->switchBack();
            else
                frame->switchView(step.toInt());
        }
    }

private Q_SLOTS:
    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        registerAppScreens();
        fx = std::make_unique<FrameFixture>();
        start();
    }
    void cleanup()
    {
        shown.reset();
        fx.reset();
    }

    void loadBuildsSixTabs()
    {
        TabBarController *tabs = frame->subMenuTabCntlr();
        QCOMPARE(tabs->viewControllers().size(), 6);
        QCOMPARE(tabs->selectedIndex(), 0);
        QCOMPARE(tabs->viewControllers().at(0)->nibName(), QStringLiteral("FlightSwitcher_iPad"));
        QCOMPARE(tabs->viewControllers().at(2), frame->subNavCntlr());
        QCOMPARE(topOfPassengerStack(*frame), QStringLiteral("PAXList_iPad"));
        QCOMPARE(frame->subMainViewController(), tabs->viewControllers().at(0));
        QVERIFY(frame->timer().isActive());
        QCOMPARE(frame->timer().interval(), 1000);
        QCOMPARE(frame->frameView()->bottomMenu()->currentMenuId(), 0);
        QCOMPARE(frame->lastViewId(), 0);
    }

    void switchView_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("passenger"); // 0 none, 1 selected, 2 selected and a card holder of QV
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("tabCount");
        QTest::addColumn<int>("menuGroup");
        QTest::addColumn<int>("lastViewId");
        QTest::addColumn<QString>("stackTop");
        const QString list = QStringLiteral("PAXList_iPad");

        QTest::newRow("1 home") << "1" << 0 << 1 << 6 << 1 << 1 << list;
        QTest::newRow("3 passengers") << "3" << 0 << 2 << 6 << 1 << 3 << list;
        QTest::newRow("7 flight info") << "7" << 0 << 3 << 6 << 2 << 7 << list;
        QTest::newRow("8 published") << "8" << 0 << 6 << 7 << 0 << 8 << list;
        QTest::newRow("8,8 same tab") << "8,8" << 0 << 6 << 7 << 0 << 8 << list;
        QTest::newRow("9 portal") << "9" << 0 << 6 << 7 << 0 << 9 << list;
        QTest::newRow("9,9 two portals") << "9,9" << 0 << 7 << 8 << 0 << 9 << list;
        QTest::newRow("10,14,11 one table") << "10,14,11" << 0 << 6 << 7 << 0 << 11 << list;
        QTest::newRow("7,16 selection") << "7,16" << 0 << 0 << 6 << 0 << 16 << list;
        QTest::newRow("18 enrolment tab") << "18" << 0 << 6 << 7 << 0 << 18 << list;
        QTest::newRow("3,18 pushed") << "3,18" << 1 << 2 << 6 << 1 << 18 << "Member_iPad";
        QTest::newRow("3,18,18 popped") << "3,18,18" << 1 << 2 << 6 << 1 << 18 << list;
        QTest::newRow("18 card holder") << "18" << 2 << 0 << 6 << 0 << 18 << list;
        QTest::newRow("19 preference") << "3,19" << 1 << 2 << 6 << 1 << 19 << "PrefCollector_iPad";
        QTest::newRow("19,19 popped") << "3,19,19" << 1 << 2 << 6 << 1 << 19 << list;
        QTest::newRow("19,19,19 again") << "3,19,19,19" << 1 << 2 << 6 << 1 << 19 << "PrefCollector_iPad";
        QTest::newRow("21 event") << "3,21" << 1 << 2 << 6 << 1 << 21 << "EventCollector_iPad";
        QTest::newRow("22 with flight") << "7,22" << 0 << 4 << 6 << 1 << 7 << list;
        QTest::newRow("22 after 16") << "7,16,22" << 0 << 4 << 6 << 0 << 16 << list;
        QTest::newRow("23 feedback") << "23" << 0 << 5 << 6 << 0 << 23 << list;
        QTest::newRow("24 scanner") << "24" << 0 << 6 << 7 << 0 << 24 << list;
        QTest::newRow("24,24 two scanners") << "24,24" << 0 << 7 << 8 << 0 << 24 << list;
        QTest::newRow("25 shopping") << "3,25" << 1 << 2 << 6 << 1 << 25 << "Shopping_iPad";
        QTest::newRow("25,25 kept") << "3,25,25" << 1 << 2 << 6 << 1 << 25 << "Shopping_iPad";
        QTest::newRow("26 supplies") << "26" << 0 << 6 << 7 << 0 << 26 << list;
        QTest::newRow("27 template") << "27" << 0 << 6 << 7 << 0 << 27 << list;
        QTest::newRow("26,27 no reuse") << "26,27" << 0 << 7 << 8 << 0 << 27 << list;
        QTest::newRow("0 nothing") << "0" << 0 << 0 << 6 << 0 << 0 << list;
        QTest::newRow("2 nothing") << "2" << 0 << 0 << 6 << 0 << 2 << list;
        QTest::newRow("28 nothing") << "7,28" << 0 << 3 << 6 << 2 << 28 << list;
        QTest::newRow("-1 nothing") << "-1" << 0 << 0 << 6 << 0 << -1 << list;
    }
    void switchView()
    {
        QFETCH(QString, sequence);
        QFETCH(int, passenger);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentLegIndex(1);
        selectPassenger(passenger);
        run(sequence);
        QTEST(frame->subMenuTabCntlr()->selectedIndex(), "selected");
        QTEST(int(frame->subMenuTabCntlr()->viewControllers().size()), "tabCount");
        QTEST(frame->frameView()->bottomMenu()->currentMenuId(), "menuGroup");
        QTEST(frame->lastViewId(), "lastViewId");
        QTEST(topOfPassengerStack(*frame), "stackTop");
    }

    void switchViewSideEffects()
    {
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentLegIndex(2);
        frame->switchView(16);
        QVERIFY(AppGlobals::instance().currentFlightNo().isNull());
        QCOMPARE(AppGlobals::instance().currentLegIndex(), 0);

        // One data-table tab, its table switched each time.
        frame->switchView(10);
        auto *table = qobject_cast<vakoDataTableSubVC *>(frame->dtVC());
        QVERIFY(table);
        QCOMPARE(table->tableName(), 1);
        frame->switchView(14);
        QCOMPARE(table->tableName(), 0);
        frame->switchView(11);
        QCOMPARE(table->tableName(), 2);
        QCOMPARE(frame->subMenuTabCntlr()->selectedViewController(), table);

        auto *supply =
            qobject_cast<vakoSupplyVC *>((frame->switchView(27), frame->subMenuTabCntlr()->selectedViewController()));
        QVERIFY(supply && supply->isTemplate());

        // A card holder of the carrier is refused with an alert; the request is still remembered.
        selectPassenger(2);
        frame->switchView(18);
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("重复申请"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("该乘客已经是会员了！"));
        QCOMPARE(frame->lastViewId(), 18);

        // The enrolment form's scroll view is set up by the frame.
        AlertHook::answer(0);
        selectPassenger(1);
        frame->switchView(3);
        frame->switchView(18);
        auto *form = qobject_cast<vakoMemberSubVC *>(frame->subNavCntlr()->topViewController());
        QVERIFY(form);
        QCOMPARE(form->scrollView()->contentSize(), QSize(768, 2511));
        QVERIFY(form->scrollView()->isPagingEnabled());
        QVERIFY(!form->scrollView()->showsIndicators());
        QCOMPARE(form->delegateObj(), static_cast<MainFrameServices *>(frame.data()));
    }

    // Under root the web engine's sandbox would take the whole process down: the portal is refused with an alert.
    void portalRefusedWhereTheBrowserCannotStart()
    {
        if (geteuid() != 0)
            QSKIP("only root runs without the web engine's sandbox");
        const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const int tabs = int(frame->subMenuTabCntlr()->viewControllers().size());
        frame->switchView(9);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("提示"));
        QVERIFY(AlertHook::topAlert()->message().contains(QStringLiteral("root")));
        AlertHook::answer(0);
        QCOMPARE(int(frame->subMenuTabCntlr()->viewControllers().size()), tabs);
        QCOMPARE(frame->lastViewId(), 0);
    }

    void portalAndDocumentsHideTheBars()
    {
        mainFrameView *view = frame->frameView();
        frame->switchView(9);
        QVERIFY(view->barsHidden());
        const int before = int(frame->subMenuTabCntlr()->viewControllers().size());
        frame->switchView(13); // slideDown keeps them hidden
        QVERIFY(view->barsHidden());
        // A tab only when a shipped document opens.
        const int after = int(frame->subMenuTabCntlr()->viewControllers().size());
        if (after != before) {
            QCOMPARE(after, before + 1);
            auto *viewer = qobject_cast<DocumentViewerVC *>(frame->subMenuTabCntlr()->selectedViewController());
            QVERIFY(viewer && !viewer->pdfFiles().isEmpty());
        } else {
            QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 6);
        }
        frame->frameView()->slideUp();
        QVERIFY(!view->barsHidden());
    }

    void switchBack_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("passenger");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("tabCount");
        QTest::addColumn<int>("menuGroup");
        QTest::addColumn<QString>("stackTop");
        const QString list = QStringLiteral("PAXList_iPad");
        QTest::newRow("nothing asked yet") << "b" << 0 << 0 << 6 << 0 << list;
        QTest::newRow("back to last view") << "7,b" << 0 << 3 << 6 << 2 << list;
        QTest::newRow("upload queue skipped") << "7,22,b" << 0 << 3 << 6 << 2 << list;
        QTest::newRow("pops the passenger stack") << "3,19,b" << 1 << 2 << 6 << 1 << list;
        QTest::newRow("pops two forms") << "3,19,21,b,b" << 1 << 2 << 6 << 1 << list;
        QTest::newRow("enrolment tab returns") << "16,18,b" << 0 << 0 << 7 << 0 << list;
        QTest::newRow("enrolment tab from home") << "1,18,b" << 0 << 1 << 7 << 1 << list;
        QTest::newRow("enrolment from uploads") << "7,22,18,b" << 0 << 4 << 7 << 1 << list;
        QTest::newRow("enrolment twice") << "7,18,b,18,b" << 0 << 3 << 8 << 2 << list;
        // Portal, scanner and supplies tabs return the same way instead of appending another tab.
        QTest::newRow("portal returns") << "1,9,b" << 0 << 1 << 7 << 1 << list;
        QTest::newRow("scanner returns") << "7,24,b" << 0 << 3 << 7 << 2 << list;
        QTest::newRow("supplies return") << "1,26,b" << 0 << 1 << 7 << 1 << list;
        QTest::newRow("supplies template returns") << "3,27,b" << 0 << 2 << 7 << 1 << list;
        QTest::newRow("supplies twice") << "1,26,b,26,b" << 0 << 1 << 8 << 1 << list;
        QTest::newRow("scanner back to the portal tab") << "1,9,24,b" << 0 << 6 << 8 << 1 << list;
        QTest::newRow("portal opened first") << "9,b" << 0 << 0 << 7 << 0 << list;
    }
    void switchBack()
    {
        QFETCH(QString, sequence);
        QFETCH(int, passenger);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        selectPassenger(passenger);
        run(sequence);
        QTEST(frame->subMenuTabCntlr()->selectedIndex(), "selected");
        QTEST(int(frame->subMenuTabCntlr()->viewControllers().size()), "tabCount");
        QTEST(frame->frameView()->bottomMenu()->currentMenuId(), "menuGroup");
        QTEST(topOfPassengerStack(*frame), "stackTop");
    }

    // The flip to or from the flight selection selects its tab only once it has finished: until then the
    // old tab stays selected, so a switch asked for meanwhile acts on it.
    // What is asked for during the flip waits for its end, when the flip has selected its tab, and is then carried
    // out in turn, a switch that flips again holding the rest until its own flip ends: the app ends on the screen
    // asked for last, with its own bars and menu and no tab left over.
    void aSwitchDuringTheFlipWaitsForIt_data()
    {
        QTest::addColumn<QString>("during"); // view numbers asked for while the flip runs; "back" steps back
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("barsHidden");
        QTest::newRow("feedback") << "23"
                                  << "Feedback_iPad" << 0 << false;
        QTest::newRow("documents") << "13"
                                   << "DocumentViewer" << 0 << true;
        QTest::newRow("upload queue") << "22"
                                      << "UpdStack_iPad" << 0 << false;
        QTest::newRow("two in a row") << "23,22"
                                      << "UpdStack_iPad" << 0 << false;
        QTest::newRow("back") << "back"
                              << "FlightSwitcher_iPad" << 0 << false;
        // The flight home flips in again after the flight selection: the feedback waits for that flip too.
        QTest::newRow("flight home, then feedback") << "1,23"
                                                    << "Feedback_iPad" << 1 << false;
    }
    void aSwitchDuringTheFlipWaitsForIt()
    {
        QFETCH(QString, during);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        frame->switchView(1);
        frame->switchView(3);
        frame->switchView(19);
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 2);
        const int tabsBefore = int(frame->subMenuTabCntlr()->viewControllers().size());
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        frame->switchView(16);
        QVERIFY(Transition::isRunning(frame->frameView()->hostedView()));
        for (const QString &step : during.split(u',')) {
            if (step == QLatin1String("back"))
                frame->switchBack();
            else
                frame->switchView(step.toInt());
        }
        // Nothing moved on before the flip's end.
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 2);
        QCOMPARE(topOfPassengerStack(*frame), QStringLiteral("PrefCollector_iPad"));
        QTRY_VERIFY(!Transition::isRunning(frame->frameView()->hostedView()));
        QCOMPARE(topOfPassengerStack(*frame), QStringLiteral("PAXList_iPad"));
        ViewController *shown = frame->subMenuTabCntlr()->selectedViewController();
        QVERIFY(shown);
        const QString name =
            qobject_cast<DocumentViewerVC *>(shown) ? QStringLiteral("DocumentViewer") : shown->nibName();
        QTEST(name, "shown");
        QTEST(frame->frameView()->bottomMenu()->currentMenuId(), "menu");
        QTEST(frame->frameView()->barsHidden(), "barsHidden");
        QCOMPARE(AppGlobals::instance().currentFlightNo(), QString());
        if (auto *viewer = qobject_cast<DocumentViewerVC *>(shown)) {
            // Done goes back to the flight selection the flip brought, bars and all, and leaves no tab behind.
            Transition::setDurationScale(0);
            QTest::mouseClick(viewer->mainToolbar()->doneButton(), Qt::LeftButton);
            QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), int(vakoMainFrameVC::FlightSelectionTab));
            QCOMPARE(frame->frameView()->bottomMenu()->currentMenuId(), 0);
            QVERIFY(!frame->frameView()->barsHidden());
        }
        QCOMPARE(int(frame->subMenuTabCntlr()->viewControllers().size()), tabsBefore);
    }

    // The move-in and the flip draw the screens over the frame's background, as they show once settled:
    // where a screen is transparent, the transition's last picture is the background, neither black nor
    // the screen that went.
    void transitionsDrawTheBackground_data()
    {
        QTest::addColumn<QString>("before"); // views switched to with transitions off
        QTest::addColumn<int>("view");
        QTest::newRow("move-in") << "1,3" << 1;
        QTest::newRow("flip") << "1,16" << 1;
    }
    void transitionsDrawTheBackground()
    {
        QFETCH(QString, before);
        QFETCH(int, view);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        run(before);
        QWidget *area = frame->frameView()->hostedView();
        auto lookOfArea = [&] {
            return frame->frameView()->grab(QRect(area->mapTo(frame->frameView(), QPoint()), area->size())).toImage();
        };
        const QImage old = lookOfArea();

        Transition::setDurationScale(1000);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        frame->switchView(view);
        QVERIFY(Transition::isRunning(area));
        QImage last;
        {
            // The last frame but one.
            Transition::holdAt(0.99999);
            const auto letGo = qScopeGuard([] { Transition::holdAt(std::nullopt); });
            last = lookOfArea().convertToFormat(QImage::Format_RGB32);
        }
        QTRY_VERIFY(!Transition::isRunning(area));
        const QImage settled = lookOfArea().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(last.size(), settled.size());

        // The new screen alone: where it draws nothing, the background shows.
        QWidget *page = frame->subMenuTabCntlr()->selectedViewController()->view();
        QImage alone(page->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        page->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        auto far = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
        };
        // The gaps between the flight home's panels, away from the edges (where the bars' shade falls).
        int compared = 0;
        for (int y = 8; y < qMin(alone.height(), settled.height()) - 8; y += 3) {
            for (int x = 8; x < qMin(alone.width(), settled.width()) - 8; x += 3) {
                const QRgb shown = settled.pixel(x, y);
                if (qAlpha(alone.pixel(x, y)) != 0 || !far(shown, old.pixel(x, y)) || !far(shown, qRgb(0, 0, 0)))
                    continue;
                ++compared;
                const QRgb drawn = last.pixel(x, y);
                QVERIFY2(qAbs(qRed(drawn) - qRed(shown)) <= 8 && qAbs(qGreen(drawn) - qGreen(shown)) <= 8 &&
                             qAbs(qBlue(drawn) - qBlue(shown)) <= 8,
                         qPrintable(QStringLiteral("(%1, %2): %3 drawn, %4 shown")
                                        .arg(x)
                                        .arg(y)
                                        .arg(QColor(drawn).name(), QColor(shown).name())));
            }
        }
        QVERIFY2(compared > 20, qPrintable(QString::number(compared)));
    }

    // The frame's own flips turn from the side of their way: to the flight selection from the right, whatever the
    // screen left (the documents' Done among them), and from the flight selection to the flight home from the left.
    // A third of the way in, the side the new screen comes from stands taller, nearer the viewer. The tab is selected
    // only at the flip's end, and the documents leave the tabs then.
    void theFrameFlipsFromTheSideOfItsWay_data()
    {
        QTest::addColumn<QString>("before"); // views switched to with transitions off
        QTest::addColumn<QString>("ask");    // a view number, or "done" in the documents
        QTest::addColumn<bool>("fromRight");
        QTest::addColumn<int>("selected");
        QTest::newRow("flight home to the flight selection") << "1"
                                                             << "16" << true << 0;
        QTest::newRow("upload queue to the flight selection") << "1,22"
                                                              << "16" << true << 0;
        QTest::newRow("flight selection to the flight home") << "1,16"
                                                             << "1" << false << 1;
        QTest::newRow("done in the documents opened on the flight selection") << "16,13"
                                                                              << "done" << true << 0;
    }
    void theFrameFlipsFromTheSideOfItsWay()
    {
        QFETCH(QString, before);
        QFETCH(QString, ask);
        QFETCH(bool, fromRight);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        run(before);
        TabBarController *tabs = frame->subMenuTabCntlr();
        const int tabsBefore = int(tabs->viewControllers().size());
        const int shownBefore = tabs->selectedIndex();
        QWidget *area = frame->frameView()->hostedView();
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        Transition::holdAt(0.33);
        const auto letGo = qScopeGuard([] { Transition::holdAt(std::nullopt); });
        if (ask == QLatin1String("done")) {
            auto *viewer = qobject_cast<DocumentViewerVC *>(tabs->selectedViewController());
            QVERIFY(viewer);
            QTest::mouseClick(viewer->mainToolbar()->doneButton(), Qt::LeftButton);
        } else {
            frame->switchView(ask.toInt());
        }
        QVERIFY(Transition::isRunning(area));
        QCOMPARE(tabs->selectedIndex(), shownBefore);
        const QImage turn = turnOverTheContent(*frame);
        QVERIFY(!turn.isNull());
        // How tall the picture stands at its leftmost and rightmost columns.
        const TurnEdges edges = turnEdges(turn, [&](int x, int y) { return qAlpha(turn.pixel(x, y)) > 128; });
        QVERIFY(edges.left >= 0);
        const int leftHeight = edges.left;
        const int rightHeight = edges.right;
        QVERIFY2(fromRight ? rightHeight > leftHeight + 20 : leftHeight > rightHeight + 20,
                 qPrintable(QStringLiteral("%1 high on the left, %2 on the right").arg(leftHeight).arg(rightHeight)));
        Transition::holdAt(std::nullopt);
        QTRY_VERIFY(!Transition::isRunning(area));
        QTEST(tabs->selectedIndex(), "selected");
        QCOMPARE(int(tabs->viewControllers().size()), ask == QLatin1String("done") ? tabsBefore - 1 : tabsBefore);
    }

    // A flip from a screen that fills its place (the documents) leaves nothing of its earlier frames on screen: what
    // shows is what the frame draws at that point, the turning picture over the frame's background, and that
    // background as it stands, changed by the settings during the flip, not as it was when the flip began.
    void aFlipLeavesNoTrail()
    {
        run("16,13");
        auto *viewer = qobject_cast<DocumentViewerVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(viewer);
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        Transition::holdAt(0.2);
        const auto letGo = qScopeGuard([] { Transition::holdAt(std::nullopt); });
        QTest::mouseClick(viewer->mainToolbar()->doneButton(), Qt::LeftButton);
        QWidget *window = shown->window.get();
        const QRect area(frame->frameView()->hostedView()->mapTo(window, QPoint()),
                         frame->frameView()->hostedView()->size());
        // The frame's background over the whole window, as it stands.
        auto background = [&] {
            QImage picture(window->size(), QImage::Format_RGB32);
            QPainter painter(&picture);
            const QRect frameRect = frame->frameView()->rect();
            painter.translate(frame->frameView()->mapTo(window, QPoint()));
            frame->frameView()->drawBackground(painter, frameRect, frameRect);
            return picture;
        };
        const QImage oldBackground = background();
        UserDefaults::standardUserDefaults().setInteger(3, SettingsRules::kBackgroundKey);
        frame->loadBackground();
        const QImage newBackground = background();
        auto close = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 30;
        };
        for (double t : {0.2, 0.3, 0.4}) {
            Transition::holdAt(t);
            window->repaint();
            const QImage onScreen =
                window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(onScreen.size(), drawn.size());
            int differ = 0, compared = 0, fresh = 0, stale = 0;
            for (int y = area.top(); y <= area.bottom(); y += 2) {
                for (int x = area.left(); x <= area.right(); x += 2) {
                    const QRgb a = onScreen.pixel(x, y);
                    ++compared;
                    differ += !close(a, drawn.pixel(x, y));
                    const bool isNew = close(a, newBackground.pixel(x, y));
                    const bool isOld = close(a, oldBackground.pixel(x, y));
                    fresh += isNew && !isOld;
                    stale += isOld && !isNew;
                }
            }
            const QString counts =
                QStringLiteral("at %1: %2 of %3 points differ, %4 show the new background, %5 the old")
                    .arg(t)
                    .arg(differ)
                    .arg(compared)
                    .arg(fresh)
                    .arg(stale);
            QVERIFY2(differ * 100 < compared, qPrintable(counts));
            QVERIFY2(fresh * 20 > compared && stale * 100 < compared, qPrintable(counts));
        }
    }

    // The move-in takes the screen it leaves as it stands, not a frame of a page turn running inside it: the turn is
    // drawn at its end in the move-in's old look.
    void aMoveInTakesTheScreenItLeavesAsItStands_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("a move-in, to the documents") << 7;
        QTest::newRow("a flip, to the flight selection") << 16;
    }
    void aMoveInTakesTheScreenItLeavesAsItStands()
    {
        QFETCH(int, view);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        frame->switchView(1);
        QWidget *page = frame->subMenuTabCntlr()->selectedViewController()->view();
        // In the lower part of the screen, which the move-in's new look reaches last.
        auto *swatch = new Swatch(page);
        swatch->setGeometry(200, page->height() * 3 / 4 - 40, 300, 80);
        swatch->show();
        QWidget *window = shown->window.get();
        const QRect place = QRect(swatch->mapTo(window, QPoint()), swatch->size()).adjusted(16, 16, -16, -16);

        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        Transition::holdAt(0.1);
        const auto letGo = qScopeGuard([] { Transition::holdAt(std::nullopt); });
        // The swatch turns green with a push, held near its start: mostly red is on show.
        Transition::animate(swatch, Transition::Type::Push, Transition::Subtype::FromLeft, 0.5, [swatch] {
            swatch->color = Qt::green;
            swatch->update();
        });
        QVERIFY(Transition::isRunning(swatch));
        frame->switchView(view);
        const QImage during = window->grab().toImage();
        int green = 0, red = 0;
        for (int y = place.top(); y <= place.bottom(); y += 2) {
            for (int x = place.left(); x <= place.right(); x += 2) {
                const QColor c = during.pixelColor(x, y);
                green += c.green() > 200 && c.red() < 60;
                red += c.red() > 200 && c.green() < 60;
            }
        }
        QVERIFY2(red == 0 && green > 1000, qPrintable(QStringLiteral("%1 green, %2 red").arg(green).arg(red)));
        Transition::holdAt(std::nullopt);
        QTRY_VERIFY(!Transition::isRunning(frame->frameView()->hostedView()));
        QTRY_VERIFY(!Transition::isRunning(swatch));
        delete swatch;
    }

    void enrolmentExitThroughItsAlert()
    {
        frame->switchView(7);
        frame->switchView(18);
        auto *form = qobject_cast<vakoMemberSubVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(form);
        form->btnBackTouched();
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("取消入会？"));
        QVERIFY(AlertHook::answer(QStringLiteral("立即退出")));
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 3);
        QCOMPARE(frame->subMenuTabCntlr()->viewControllers().size(), 7);
    }

    void popCurrentViewKeepsTheRoot()
    {
        frame->popCurrentView();
        QCOMPARE(root->viewControllers().size(), 1);
        QCOMPARE(root->topViewController(), frame.data());
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 1);

        auto *cover = new ProbeScreen;
        root->pushViewController(cover, false);
        frame->switchView(7);
        frame->popCurrentView();
        QCOMPARE(root->viewControllers().size(), 1);
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 1);
    }

    void legChooserLayout_data()
    {
        QTest::addColumn<int>("legs");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("closeY");
        // Up to two legs one row beside the leg button (at y 7); three or more two rows from the top.
        QTest::newRow("none") << 0 << QRect() << 0;
        QTest::newRow("one") << 1 << QRect(0, 7, 1024, 100) << 70;
        QTest::newRow("two") << 2 << QRect(0, 7, 1024, 100) << 70;
        QTest::newRow("three") << 3 << QRect(0, 0, 1024, 220) << 130;
        QTest::newRow("four") << 4 << QRect(0, 0, 1024, 220) << 130;
    }
    void legChooserLayout()
    {
        QFETCH(int, legs);
        QFETCH(QRect, area);
        QFETCH(int, closeY);
        for (int i = 0; i < legs; ++i)
            backend->legs.append({QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i + 1)});
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentLegIndex(1);
        frame->createSectionButton();
        LegChooserView *chooser = frame->changeSectionView();
        if (legs == 0) {
            QVERIFY(!chooser);
            return;
        }
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(frame->frameView()->sectionButton()->y(), 7);
        QCOMPARE(chooser->geometry(), area);
        QCOMPARE(chooser->legButtons().size(), legs);
        for (int i = 0; i < legs; ++i) {
            AYUIButton *b = chooser->legButtons().at(i);
            QCOMPARE(b->tag(), i);
            QCOMPARE(b->currentTitle(), QStringLiteral("P%1 - P%2").arg(i).arg(i + 1));
            QCOMPARE(b->titleColorForState(UIButton::Normal), i == 1 ? QColor(Qt::yellow) : QColor(Qt::white));
            QCOMPARE(b->size(), QSize(236, 50));
        }
        if (legs == 2) {
            // Centred: the pair is 502 wide.
            QCOMPARE(chooser->legButtons().at(0)->x(), 276);
            QCOMPARE(chooser->legButtons().at(1)->x(), 527);
        }
        if (legs >= 3) {
            QCOMPARE(chooser->legButtons().at(2)->pos(), QPoint(517, 10));
        }
        QCOMPARE(chooser->closeButton()->tag(), 99);
        QCOMPARE(chooser->closeButton()->y(), closeY);
    }

    void legChooserReadsTheStoredLegs()
    {
        // Today is the clock's day, not the machine's: the legs of 2024-05-01, not those of the day before.
        FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        Clock::setInstance(&clock);
        const auto restore = qScopeGuard([] { Clock::setInstance(nullptr); });
        frame->setBackend(FrameBackend::createDefault());
        DataManager dm; // opens the home's store
        const auto save = [&](const QString &leg, const QString &from, const QString &to, const QString &day) {
            FlightEntity f;
            f.qv = QStringLiteral("QV");
            f.flightId = QStringLiteral("1234");
            f.queryFltNbr = QStringLiteral("1234");
            f.segid = QStringLiteral("1");
            f.legid = leg;
            f.departPlace = from;
            f.arrivalPlace = to;
            f.createDate = day;
            QVERIFY(PersistenceLayer::shared().save(f));
        };
        save(QStringLiteral("2"), QStringLiteral("上海"), QStringLiteral("广州"), QStringLiteral("20240501"));
        save(QStringLiteral("1"), QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("20240501"));
        save(QStringLiteral("1"), QStringLiteral("昨天"), QStringLiteral("昨天"), QStringLiteral("20240430"));
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentFlightType(1);
        frame->createSectionButton();
        QVERIFY(frame->changeSectionView());
        const QList<AYUIButton *> buttons = frame->changeSectionView()->legButtons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->currentTitle(), QStringLiteral("北京 - 上海"));
        QCOMPARE(buttons.at(1)->currentTitle(), QStringLiteral("上海 - 广州"));
    }

    void legChoiceRefreshesTheSelectedScreenOnce()
    {
        backend->legs = {{"PEK", "SHA"}, {"SHA", "CAN"}};
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setPaxFilterType(5);

        // A screen on top of the passenger stack hears it through the stack.
        auto *probe = new ProbeScreen;
        frame->subNavCntlr()->pushViewController(probe, false);
        frame->switchView(3); // pops to the list...
        frame->subNavCntlr()->pushViewController(probe = new ProbeScreen, false);
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 2);
        probe->willAppear = 0;

        frame->createSectionButton();
        QPointer<LegChooserView> chooser = frame->changeSectionView();
        QVERIFY(chooser);
        AYUIButton *second = chooser->legButtons().at(1);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(AppGlobals::instance().currentLegIndex(), 1);
        QCOMPARE(AppGlobals::instance().paxFilterType(), 0);
        QVERIFY(!frame->changeSectionView());
        QCOMPARE(probe->willAppear, 1);

        // The same leg again still resets the filter.
        AppGlobals::instance().setPaxFilterType(3);
        frame->createSectionButton();
        QTest::mouseClick(frame->changeSectionView()->legButtons().at(1), Qt::LeftButton);
        QCOMPARE(AppGlobals::instance().paxFilterType(), 0);
        QCOMPARE(probe->willAppear, 2);
    }

    // The leg chooser lies over the top bar: a quick double or triple tap on a leg chooses it, and the presses after
    // the first, which reach the top bar's 上传 beneath once the chooser is gone, open nothing.
    void quickTapsOnALegChooseItAlone_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<QPoint>("off");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("double tap, %s", by) << 2 << byFinger << QPoint();
            QTest::addRow("triple tap, %s", by) << 3 << byFinger << QPoint();
            // A finger's later taps land a few pixels off its first.
            for (const QPoint off : {QPoint(6, -8), QPoint(12, 0), QPoint(0, 12), QPoint(-18, 18)}) {
                QTest::addRow("double tap, %s, %d,%d off", by, off.x(), off.y()) << 2 << byFinger << off;
                QTest::addRow("triple tap, %s, %d,%d off", by, off.x(), off.y()) << 3 << byFinger << off;
            }
        }
    }
    void quickTapsOnALegChooseItAlone()
    {
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        QFETCH(QPoint, off);
        backend->legs = {{"PEK", "SHA"}, {"SHA", "CAN"}};
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentLegIndex(0);
        frame->switchView(7);
        const int before = frame->subMenuTabCntlr()->selectedIndex();
        frame->createSectionButton();
        QPointer<LegChooserView> chooser = frame->changeSectionView();
        QVERIFY(chooser);
        QWidget *window = shown->window.get();
        AYUIButton *leg = chooser->legButtons().at(1);
        UIButton *upload = frame->frameView()->topBar()->btnUpload();
        const QRect uploadFrame(upload->mapTo(window, QPoint()), upload->size());
        const QRect overlap = QRect(leg->mapTo(window, QPoint()), leg->size()).intersected(uploadFrame);
        QVERIFY2(!overlap.isEmpty(), "the leg lies over the upload button");
        // The later presses, off the first, land on the upload button too.
        const QRect firstAt = overlap.intersected(uploadFrame.translated(-off));
        QVERIFY2(!firstAt.isEmpty(), "the presses off the first lie over the upload button");
        PointerDrag::quickTaps(window, firstAt.center(), taps, byFinger, off);
        QCoreApplication::processEvents();
        QCOMPARE(AppGlobals::instance().currentLegIndex(), 1);
        QVERIFY(!frame->changeSectionView());
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), before);
    }

    void legChooserClosesOnSwitchTouchAndClose()
    {
        backend->legs = {{"PEK", "SHA"}};
        frame->createSectionButton();
        QVERIFY(frame->changeSectionView());
        frame->switchView(99);
        QVERIFY(!frame->changeSectionView());

        frame->createSectionButton();
        QTest::mouseClick(frame->changeSectionView()->closeButton(), Qt::LeftButton);
        QVERIFY(!frame->changeSectionView());

        frame->createSectionButton();
        QPointer<LegChooserView> chooser = frame->changeSectionView();
        frame->touchesBegan({QPointF(chooser->x() + 5, chooser->y() + 5)});
        QVERIFY(frame->changeSectionView());
        frame->touchesBegan({QPointF(5, chooser->geometry().bottom() + 40)});
        QVERIFY(!frame->changeSectionView());
    }

    void bottomMenuGroupsAndBadge()
    {
        bottomNavView *menu = frame->frameView()->bottomMenu();
        const QList<int> group1{16, 3, 7, 11, 23, 1};
        menu->changeMenu(1);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(menu->menuButton(i)->tag(), group1.at(i));
        QCOMPARE(menu->menuButton(5)->currentTitle(), QStringLiteral("返回主页"));
        menu->changeMenu(3);
        QCOMPARE(menu->menuButton(5)->tag(), 0);
        QCOMPARE(menu->menuButton(5)->currentTitle(), QStringLiteral("返回上级"));

        menu->changeMenu(0);
        QVERIFY(!bottomNavView::badgeOf(menu->menuButton(5)));
        // The same group again only re-lays the buttons while a newer version is offered.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("NO"), QStringLiteral("IsNew"));
        menu->changeMenu(0);
        QPointer<QWidget> badge = bottomNavView::badgeOf(menu->menuButton(5));
        QVERIFY(badge && !badge->isHidden());
        QCOMPARE(qobject_cast<QLabel *>(badge.data())->text(), QStringLiteral("NEW"));
        menu->changeMenu(1);
        QVERIFY(badge->isHidden());
        menu->changeMenu(0);
        QCOMPARE(bottomNavView::badgeOf(menu->menuButton(5)), badge.data());
        QVERIFY(!badge->isHidden());
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("YES"), QStringLiteral("IsNew"));
        menu->changeMenu(1);
        menu->changeMenu(0);
        QVERIFY(badge->isHidden());
    }

    // The settings popup as the bottom menu opens it: its own dark panel behind the page, text fields
    // tall enough for their text, a dark log area and the version shown.
    void settingsPopupFromTheMenu()
    {
        bottomNavView *menu = frame->frameView()->bottomMenu();
        menu->changeMenu(0);
        QTest::mouseClick(menu->menuButton(5), Qt::LeftButton);
        auto *settings = qobject_cast<vakoSettingsVC *>(frame->popupViewController());
        QVERIFY(settings);
        QWidget *page = settings->view();
        QTRY_VERIFY(page->isVisible());
        QCoreApplication::processEvents();
        for (const char *name : {"orbiskUser", "orbiskPass"}) {
            auto *field = page->findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY(field);
            QVERIFY2(field->height() >= field->fontMetrics().height() + 8, name);
        }
        QVERIFY(!settings->currVersionLb()->text().isEmpty());
        const QImage look = page->grab().toImage();
        // The panel: dark, opaque, at a spot between the widgets and inside the log area.
        const auto dark = [](const QColor &c) { return c.alpha() >= 200 && c.lightness() < 80; };
        QVERIFY2(dark(look.pixelColor(page->width() / 2, 4)), qPrintable(look.pixelColor(page->width() / 2, 4).name()));
        auto *log = page->findChild<QTextEdit *>(QStringLiteral("txtNotice"));
        QVERIFY(log);
        const QPoint inLog = log->mapTo(page, log->rect().center());
        QVERIFY2(dark(look.pixelColor(inLog)), qPrintable(look.pixelColor(inLog).name()));
        settings->quit();
    }

    void menuButtonsActOnTheirTags()
    {
        bottomNavView *menu = frame->frameView()->bottomMenu();
        menu->changeMenu(1);
        QTest::mouseClick(menu->menuButton(2), Qt::LeftButton); // 7
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 3);
        menu->changeMenu(0);
        QTest::mouseClick(menu->menuButton(5), Qt::LeftButton); // 2: the settings popup
        QVERIFY(qobject_cast<vakoSettingsVC *>(frame->popupViewController()));
        qobject_cast<vakoSettingsVC *>(frame->popupViewController())->quit();
        QVERIFY(!frame->popupViewController());
        frame->switchView(3);
        frame->switchView(19);
        menu->changeMenu(3);
        QTest::mouseClick(menu->menuButton(5), Qt::LeftButton); // 0: back
        QCOMPARE(topOfPassengerStack(*frame), QStringLiteral("PAXList_iPad"));
        QCOMPARE(menu->currentMenuId(), 1);
    }

    void uploadButtonOpensTheUploadQueueFromAnyScreen()
    {
        topBarView *top = frame->frameView()->topBar();
        QVERIFY(top->btnUpload()->isVisible());
        QVERIFY(!top->btnUpload()->geometry().intersects(frame->frameView()->btnSection()->geometry()));
        QVERIFY(!top->btnUpload()->geometry().intersects(top->btnNtfIcon1()->geometry()));
        frame->switchView(7);
        QTest::mouseClick(top->btnUpload(), Qt::LeftButton);
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 4);
        frame->switchBack();
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 3);
    }

    // A popover in the content area holds the whole window: a tap on the top bar's 上传 or on the bottom menu closes
    // it and does nothing else; the next tap there acts.
    void aPopoverInTheContentHoldsTheBars_data()
    {
        QTest::addColumn<bool>("onTheMenu");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("上传, %s", by) << false << byFinger;
            QTest::addRow("bottom menu, %s", by) << true << byFinger;
        }
    }
    void aPopoverInTheContentHoldsTheBars()
    {
        QFETCH(bool, onTheMenu);
        QFETCH(bool, byFinger);
        frame->switchView(7);
        const int before = frame->subMenuTabCntlr()->selectedIndex();
        QPointer<Popover> popover = new Popover(new QWidget, QSize(200, 100), frame->frameView()->mainView());
        popover->presentFromRect(QRect(100, 100, 10, 10));
        bottomNavView *menu = frame->frameView()->bottomMenu();
        menu->changeMenu(0);
        // 系统设置 on the menu, which brings the settings popup; 上传 opens the upload list.
        QWidget *target =
            onTheMenu ? static_cast<QWidget *>(menu->menuButton(5)) : frame->frameView()->topBar()->btnUpload();
        QVERIFY(target->isVisible());
        PointerDrag::tap(target, target->rect().center(), byFinger);
        QCoreApplication::processEvents();
        QVERIFY(!popover || !popover->isPresented());
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), before);
        QVERIFY(!frame->popupViewController());

        SecondTapGuard::forget();
        PointerDrag::tap(target, target->rect().center(), byFinger);
        if (onTheMenu) {
            QVERIFY(qobject_cast<vakoSettingsVC *>(frame->popupViewController()));
            qobject_cast<vakoSettingsVC *>(frame->popupViewController())->quit();
        } else {
            QTRY_COMPARE(frame->subMenuTabCntlr()->selectedIndex(), 4);
        }
    }

    void slideToggle()
    {
        mainFrameView *view = frame->frameView();
        const QRect content = view->mainView()->geometry();
        view->slideUp();
        QCOMPARE(view->yOffset(), 0.0);
        view->slideDown();
        view->slideDown();
        QCOMPARE(view->yOffset(), double(mainFrameView::kBottomMenuHeight - 10));
        QVERIFY(view->barsHidden());
        QVERIFY(view->bottomMenu()->slideNob()->isVisible());
        QCOMPARE(view->mainView()->geometry(),
                 QRect(0, 0, content.width(),
                       content.height() + mainFrameView::kTopBarHeight + mainFrameView::kBottomMenuHeight - 10));
        frame->handleSwipeGesture(4);
        QVERIFY(view->yOffset() < 0);
        QCOMPARE(view->mainView()->geometry(), content);
        frame->handleDoubleTapGesture(3);
        QVERIFY(view->barsHidden());
        QVERIFY(!vakoMainFrameVC::gestureRecognizerShouldReceiveTouch(view->sectionButton()));
        QVERIFY(vakoMainFrameVC::gestureRecognizerShouldReceiveTouch(view->topBar()));
    }

    // The handle fades in as the bars slide away and out as they come back, in the same half second: half-way
    // it shows at half strength, both ways, and it goes once faded.
    void theHandleFadesWithTheBars()
    {
        mainFrameView *view = frame->frameView();
        bottomNavView *menu = view->bottomMenu();
        QLabel *handle = menu->slideNob();
        // How strongly the handle shows: its middle against the strip beside it, in the menu's own picture.
        auto strength = [&] {
            const QImage look = menu->grab().toImage();
            const QPoint middle = handle->geometry().center();
            return qGray(look.pixel(middle)) - qGray(look.pixel(middle + QPoint(handle->width(), 0)));
        };
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        auto holdSlide = [&](double part) {
            QAbstractAnimation *slide = view->barsAnimation();
            QVERIFY(slide);
            slide->pause();
            slide->setCurrentTime(int(slide->totalDuration() * part));
        };

        view->slideDown();
        holdSlide(0.5);
        QVERIFY(handle->isVisible());
        const int halfIn = strength();
        holdSlide(1.0);
        QVERIFY(handle->isVisible());
        const int full = strength();
        QVERIFY2(full > 40, qPrintable(QStringLiteral("%1 at the end, %2 half-way").arg(full).arg(halfIn)));
        QVERIFY2(halfIn > full / 4 && halfIn < full * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(halfIn).arg(full)));

        view->slideUp();
        holdSlide(0.5);
        QVERIFY(handle->isVisible());
        const int halfOut = strength();
        QVERIFY2(halfOut > full / 4 && halfOut < full * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(halfOut).arg(full)));
        holdSlide(1.0);
        QVERIFY(!handle->isVisible());
    }

    void statusBar()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(9, 7)));
        Clock::setInstance(&clock);
        frame->onInterval();
        Clock::setInstance(nullptr);
        topBarView *top = frame->frameView()->topBar();
        QCOMPARE(top->lblTime()->text(), QStringLiteral("09:07"));
        QVERIFY(top->lblDate()->text().startsWith(QStringLiteral("2024-03-03 星期天")));

        fx->battery.setLevel(0.16);
        frame->showBatteryLevel();
        QCOMPARE(top->lblPowerPercent()->text(), QStringLiteral("16"));
        QCOMPARE(top->powerIcon(), 9);
        fx->battery.setLevel(-1);
        frame->showBatteryLevel();
        QCOMPARE(top->lblPowerPercent()->text(), QStringLiteral("100"));
        QCOMPARE(top->powerIcon(), 7);
    }

    void connectionStatus_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("connected");
        QTest::newRow("offline") << true << 2 << -1 << 11 << false;
        QTest::newRow("none") << false << 0 << 0 << 2 << false;
        QTest::newRow("mobile") << false << 1 << 2 << 4 << true;
        QTest::newRow("wifi") << false << 2 << 1 << 3 << true;
    }
    void connectionStatus()
    {
        QFETCH(bool, offline);
        QFETCH(int, raw);
        AppGlobals::instance().setOfflineMode(offline);
        fx->network.setStatus(raw);
        QTEST(frame->getConnectionStatus(), "status");
        QTEST(frame->checkConnection(), "connected");
        QTEST(frame->frameView()->topBar()->signalIcon(), "icon");
    }

    // The top bar's QVA button hands the portal account to the sibling crew application. The address carries
    // the password as the sibling reads it, so it goes unchanged to the scheme's registered handler and into
    // no log line; with no handler the crew is asked to install the application.
    void siblingApplication()
    {
        const QString password = QStringLiteral("p#w 9%");
        UserDefaults &d = UserDefaults::standardUserDefaults();
        d.setObject(QStringLiteral("crew001"), QStringLiteral("orbisk_user"));
        d.setObject(PortalAccount::encryptPassword(QStringLiteral("crew001"), password), QStringLiteral("orbisk_pass"));
        topBarView *top = frame->frameView()->topBar();
        QCOMPARE(top->btnQVA()->currentTitle(), QStringLiteral("QVA"));
        QVERIFY(top->btnQVA()->isVisible());
        for (QWidget *other : std::initializer_list<QWidget *>{top->btnDocuments(), top->btnNtfIcon1(),
                                                               frame->frameView()->btnSection()})
            QVERIFY(!top->btnQVA()->geometry().intersects(other->geometry()));

        // The desktop's own opener, in a home where nothing handles the scheme.
        UrlOpener::setInstance(nullptr);
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged.append(message); });
        QTest::mouseClick(top->btnQVA(), Qt::LeftButton);
        qInstallMessageHandler(previous);
        UrlOpener::setInstance(&fx->opener);
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("提示"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("请确认QVA APP是否已下载！"));
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), QStringList{QStringLiteral("确定")});
        for (const QString &line : std::as_const(logged))
            QVERIFY2(!line.contains(password), qPrintable(line));
        AlertHook::answer(0);

        FakeUrlOpener sibling({QStringLiteral("bremlow")});
        UrlOpener::setInstance(&sibling);
        QTest::mouseClick(top->btnQVA(), Qt::LeftButton);
        UrlOpener::setInstance(&fx->opener);
        QVERIFY(!AlertHook::topAlert());
        QCOMPARE(sibling.openedAddresses(), QStringList{QStringLiteral("bremlow://login/crew001,p#w 9%/0;vako://")});
        QVERIFY(sibling.opened().isEmpty());
    }

    void documentViewerClosed()
    {
        auto *viewer = new DocumentViewerVC(QStringLiteral(":/none.pdf"));
        viewer->setDelegate(frame);
        QList<ViewController *> tabs = frame->subMenuTabCntlr()->viewControllers();
        frame->switchView(8); // one kept tab stays
        tabs = frame->subMenuTabCntlr()->viewControllers();
        tabs.append(viewer);
        frame->subMenuTabCntlr()->setViewControllers(tabs);
        frame->subMenuTabCntlr()->setSelectedIndex(7);
        viewer->done();
        QCOMPARE(frame->subMenuTabCntlr()->viewControllers().size(), 7);
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 3); // view 7

        auto *second = new DocumentViewerVC(QStringLiteral(":/none.pdf"));
        second->setDelegate(frame);
        frame->dismissDocumentViewer(second); // not a tab: the list keeps its seven
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), 3);
    }

    // The passenger list and the supplies screen make the hosted view taller by the menu's height: it then
    // reaches the frame's bottom edge and runs on beneath the menu, which stays shown and on top. Leaving
    // them gives the hosted view the content area's height back; other screens never grow it.
    void screensRunBeneathTheMenu_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("height");
        QTest::newRow("3 passenger list") << "1,3" << 718;
        QTest::newRow("26 supplies") << "1,26" << 718;
        QTest::newRow("7 flight information") << "1,7" << 635;
        QTest::newRow("3 then 7") << "1,3,7" << 635;
        QTest::newRow("26 then back") << "1,26,b" << 635;
        QTest::newRow("3, then a passenger form pushed") << "1,3,19" << 635;
        QTest::newRow("3, form, back") << "1,3,19,b" << 718;
    }
    void screensRunBeneathTheMenu()
    {
        QFETCH(QString, sequence);
        QFETCH(int, height);
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        selectPassenger(1);
        run(sequence);
        mainFrameView *view = frame->frameView();
        QWidget *tabs = frame->subMenuTabCntlr()->view();
        QCOMPARE(view->mainView()->geometry(), QRect(0, 50, 1024, 635));
        QCOMPARE(tabs->geometry(), QRect(0, 50, 1024, height));
        QWidget *menu = view->bottomMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->geometry(), QRect(0, 685, 1024, 83));
        QWidget *hit = view->childAt(QPoint(512, 700));
        QVERIFY(hit == menu || menu->isAncestorOf(hit));
        // The grown view follows the bars when they slide away and keeps its extra height.
        view->slideDown();
        QCOMPARE(tabs->geometry(), QRect(0, 0, 1024, 758 + height - 635));
        view->slideUp();
        QCOMPARE(tabs->geometry(), QRect(0, 50, 1024, height));
    }

    // Full screen (portal): nothing of the top bar or the leg button stays over the screen; a tap on the
    // handle brings the bars back, as a swipe up does.
    void handleBringsTheBarsBack()
    {
        mainFrameView *view = frame->frameView();
        frame->switchView(9);
        QVERIFY(view->barsHidden());
        QVERIFY(view->sectionButton()->geometry().bottom() < 0);
        QVERIFY(view->topBar()->geometry().bottom() < 0);
        QLabel *handle = view->bottomMenu()->slideNob();
        QVERIFY(handle->isVisible());
        QWidget *hit = view->childAt(view->bottomMenu()->mapTo(view, handle->geometry().center()));
        QVERIFY(hit == view->bottomMenu() || view->bottomMenu()->isAncestorOf(hit));
        QTest::mouseClick(view->bottomMenu(), Qt::LeftButton, {}, handle->geometry().center());
        QVERIFY(!view->barsHidden());
        QVERIFY(!handle->isVisible());
        QCOMPARE(view->sectionButton()->geometry().top(), 7);
        QCOMPARE(view->topBar()->geometry().top(), 0);
        // Shown bars: a tap on the menu's top strip is no handle tap.
        QTest::mouseClick(view->bottomMenu(), Qt::LeftButton, {}, QPoint(512, 4));
        QVERIFY(!view->barsHidden());
        frame->handleSwipeGesture(8);
        QVERIFY(view->barsHidden());
        // A pull further down on the handle is none.
        QTest::mousePress(view->bottomMenu(), Qt::LeftButton, {}, handle->geometry().center());
        QTest::mouseRelease(view->bottomMenu(), Qt::LeftButton, {}, handle->geometry().center() + QPoint(0, 40));
        QVERIFY(view->barsHidden());
    }

    // The top bar's 文档 button opens the document library from any screen, with or without a flight; a page
    // the portal saved as PDF is listed first. Done removes the viewer and goes back to the screen it was
    // opened from, with the flight, the menu, the bars and the back target as they were, the flight selection too
    // (kept tabs or not).
    void documentsFromTheTopBar_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<bool>("flight");
        QTest::addColumn<bool>("barsHidden");
        QTest::addColumn<QString>("afterDone");
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("lastViewId");
        QTest::newRow("flight selection") << "16" << false << false << "FlightSwitcher_iPad" << 0 << 16;
        QTest::newRow("flight selection, bars hidden") << "16" << false << true << "FlightSwitcher_iPad" << 0 << 16;
        QTest::newRow("flight selection, a kept tab") << "8,16" << false << false << "FlightSwitcher_iPad" << 0 << 16;
        QTest::newRow("flight home") << "1" << true << false << "Home_iPad" << 1 << 1;
        QTest::newRow("flight home, bars hidden") << "1" << true << true << "Home_iPad" << 1 << 1;
        QTest::newRow("kept tab") << "1,8" << true << false << "PubMsg_iPad" << 1 << 8;
        QTest::newRow("flight information") << "1,7" << true << false << "FlightInfo_iPad" << 2 << 7;
        QTest::newRow("passenger form") << "1,3,19" << true << false << "PrefCollector_iPad" << 1 << 19;
        QTest::newRow("upload queue") << "1,22" << true << false << "UpdStack_iPad" << 1 << 1;
    }
    void documentsFromTheTopBar()
    {
        QFETCH(QString, sequence);
        QFETCH(bool, flight);
        QFETCH(bool, barsHidden);
        const QString saved = AppPaths::documentsDir() + QStringLiteral("/客舱任务书.pdf");
        {
            QPdfWriter writer(saved);
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("task"));
        }
        if (flight)
            AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        selectPassenger(1);
        run(sequence);
        mainFrameView *view = frame->frameView();
        if (barsHidden)
            view->slideDown();
        const int tabsBefore = int(frame->subMenuTabCntlr()->viewControllers().size());
        topBarView *top = view->topBar();
        QCOMPARE(top->btnDocuments()->currentTitle(), QStringLiteral("文档"));
        QTest::mouseClick(top->btnDocuments(), Qt::LeftButton);
        auto *viewer = qobject_cast<DocumentViewerVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(viewer);
        QVERIFY(view->barsHidden());
        QCOMPARE(frame->lastViewId(), 13);
        QCOMPARE(viewer->pdfFiles().value(0), saved);
        QCOMPARE(viewer->cellTextForRow(0), QStringLiteral("客舱任务书.pdf"));
        QVERIFY(viewer->numberOfRowsInSection() > 1); // the shipped manuals follow
        QTest::mouseClick(viewer->mainToolbar()->doneButton(), Qt::LeftButton);
        QCOMPARE(int(frame->subMenuTabCntlr()->viewControllers().size()), tabsBefore);
        ViewController *shown = frame->subMenuTabCntlr()->selectedViewController();
        if (shown == frame->subNavCntlr())
            shown = frame->subNavCntlr()->topViewController();
        QTEST(shown->nibName(), "afterDone");
        QCOMPARE(AppGlobals::instance().currentFlightNo(), flight ? QStringLiteral("QV1234") : QString());
        QTEST(view->bottomMenu()->currentMenuId(), "menu");
        QCOMPARE(view->barsHidden(), barsHidden);
        QTEST(frame->lastViewId(), "lastViewId");
        QFile::remove(saved);
    }

    // Inside the frame the enrolment form leaves its first page under a drag, and the page check runs as
    // for the wheel; the passenger pane scrolls under a drag and stays open.
    void dragsInTheFrame()
    {
        InterfaceOrientation::setPortraitOverride(false);
        frame->switchView(18);
        auto *form = qobject_cast<vakoMemberSubVC *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(form);
        QLineEdit *field = form->field(QStringLiteral("txtTT"));
        QVERIFY(field);
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
        for (int dy = 20; dy <= 160; dy += 20)
            QTest::mouseMove(field, QPoint(10, 10 - dy));
        QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(10, -150));
        QCOMPARE(form->page(), 1);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QVERIFY(ProgressHUD::status().contains(QStringLiteral("称谓未填写")));
        ProgressHUD::dismiss();
        InterfaceOrientation::setPortraitOverride(std::nullopt);

        selectPassenger(1);
        frame->switchView(3);
        ViewController *pane = ScreenRegistry::create(QStringLiteral("PsgInfo_iPad"), frame);
        frame->subNavCntlr()->pushViewController(pane, NavigationController::ghostTransition(0.3));
        auto *root = qobject_cast<PagingScrollView *>(pane->view());
        QVERIFY(root);
        QVERIFY(root->verticalScrollBar()->maximum() > 0);
        QWidget *viewport = root->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 500));
        for (int y = 480; y >= 400; y -= 20)
            QTest::mouseMove(viewport, QPoint(20, y));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 400));
        QCOMPARE(root->verticalScrollBar()->value(), qMin(100, root->verticalScrollBar()->maximum()));
        QCOMPARE(frame->subNavCntlr()->topViewController(), pane);
        // A tap on the dimmed background still closes it.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 300));
        QCOMPARE(topOfPassengerStack(*frame), QStringLiteral("PAXList_iPad"));
    }

    void backgroundPicture()
    {
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("12"), QStringLiteral("settings_background_pic"));
        frame->loadBackground(); // an index outside the table falls back to picture 0 without failing
        QVERIFY(frame->frameView());
    }
};

int main(int argc, char **argv)
{
    // The portal tabs start the web engine: tests run without its sandbox (they may run as root).
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMainFrame test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainframe.moc"
