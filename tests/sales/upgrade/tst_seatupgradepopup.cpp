// The seat-upgrade popup as the passenger detail pane opens it: seat list popover, prices by currency,
// route-type confirmation, the confirm checks and the hand-over to the invoice form.
#include "platform/frame/ScreenRegistry.h"
#include "platform/frame/SeatUpgradePopup.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/widgets/ACSegmentedControl.h"
#include "sales/SalesScreens.h"
#include "sales/upgrade/vakoModalSeatUpg.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "store/records/PassengerEntity.h"
#include "tests/sales/SalesFrame.h"
#include "tests/sales/SalesTestSupport.h"
#include "tests/support/HeldAnimations.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace
{
QString seatViewOf(int seats)
{
    QStringList cells;
    for (int i = 0; i < seats; ++i)
        cells << QStringLiteral(R"({"8%1A,F,1":"C"})").arg(i);
    return QStringLiteral("[[[%1]],[[]]]").arg(cells.join(u','));
}
// The main frame as the passenger pane uses it: the passenger stack inside the frame's view, and the popup shown
// over the whole frame and taken away from it, with their slides and fades, as the frame's own popups are.
class PresentingFrame : public SalesFrame
{
public:
    PresentingFrame() : frame(std::make_unique<ViewController>(QStringLiteral("MainFrame_iPad")))
    {
        frame->view()->resize(ViewController::logicalSize());
        nav->view()->setParent(frame->view());
        nav->view()->setGeometry(0, 50, 1024, 634);
        nav->view()->show();
        frame->view()->show();
    }

    void presentPopupViewController(ViewController *popup, int animationType, int dismissTag) override
    {
        SalesFrame::presentPopupViewController(popup, animationType, dismissTag);
        frame->presentPopupViewController(popup, animationType, dismissTag);
    }
    void dismissPopupViewControllerWithanimationType(int animationType) override
    {
        SalesFrame::dismissPopupViewControllerWithanimationType(animationType);
        frame->dismissPopupViewControllerWithanimationType(animationType);
    }

    // Goes first, with the passenger stack's view inside its own.
    std::unique_ptr<ViewController> frame;
};
} // namespace

class tst_SeatUpgradePopup : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    std::unique_ptr<SalesFrame> m_frame;
    vakoModalSeatUpg *m_popup = nullptr;

    void setSeatView(const QString &text)
    {
        SyncFixture::exec(
            QStringLiteral("update seat_view_entity set seat_view='%1' where flight_id='QV1234'").arg(text));
    }

    void open(const QString &points)
    {
        auto pax = std::make_shared<_PassengerEntity>(
            _PassengerEntity::Query(QStringLiteral("where flight_id='QV1234' and Class='Y' limit 1")).value(0));
        pax->FFPoint = points;
        pax->makeAlias();
        AppGlobals::instance().setSelectedPassenger(pax);
        ViewController *made = ScreenRegistry::create(QStringLiteral("Modal_SeatUpg_iPad"), m_frame.get());
        auto *popup = dynamic_cast<SeatUpgradePopup *>(made);
        QVERIFY(popup);
        popup->setParentNavDelegate(m_frame->nav.get());
        popup->showUpgradeConfirm(pax->seatNo(), QPixmap());
        popup->setControllerDelegate(m_frame.get());
        m_popup = static_cast<vakoModalSeatUpg *>(made);
        m_popup->setParent(m_frame->nav.get());
        m_popup->view()->setParent(m_frame->nav->view());
        m_popup->view()->show();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerSalesScreens();
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
    }
    void cleanupTestCase() { m_fx.tearDown(); }

    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        AlertHook::clearLog();
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(QStringLiteral("QV1234"));
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(0);
        m_frame = std::make_unique<SalesFrame>();
    }

    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
        m_popup = nullptr;
    }

    void opens()
    {
        open(QStringLiteral("30000"));
        QCOMPARE(m_popup->upgradePrice()->text(), QStringLiteral("请选择"));
        QCOMPARE(m_popup->currency()->text(), QStringLiteral("座位"));
        QCOMPARE(m_popup->toSeatNo()->text(), QStringLiteral("?"));
        QCOMPARE(m_popup->flightSection()->text(), QStringLiteral("北京 - 上海"));
        QVERIFY(m_popup->upgradeAnim()->isAnimating());
        QCOMPARE(m_popup->tktType()->selectedSegmentIndex(), 0);
        m_popup->dismissMe();
        QCOMPARE(m_frame->dismissedPopups, QList<int>{5});
    }

    void seatList_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("height");
        QTest::newRow("four seats") << 4 << 176;
        QTest::newRow("six seats scroll") << 6 << 220;
    }

    void seatList()
    {
        QFETCH(int, seats);
        QFETCH(int, height);
        setSeatView(seatViewOf(seats));
        open(QStringLiteral("30000"));
        m_popup->selectSeat(m_popup->upgradeSeatBtn());
        QVERIFY(m_popup->pop() && m_popup->pop()->isPresented());
        QCOMPARE(m_popup->pop()->contentSize(), QSize(100, height));
        QCOMPARE(m_popup->pop()->listView()->count(), seats);
        QCOMPARE(m_popup->pop()->listView()->item(0)->text(), QStringLiteral("8%1A").arg(seats - 1));
        QCOMPARE(QFontInfo(m_popup->pop()->listView()->font()).pixelSize(),
                 QFontInfo(m_popup->toSeatNo()->font()).pixelSize());
    }

    // Choosing a seat shows its price in the chosen currency; confirming hands everything to the invoice.
    void chooseAndConfirm()
    {
        setSeatView(seatViewOf(2));
        open(QStringLiteral("24000"));
        m_popup->selectSeat(m_popup->upgradeSeatBtn());
        m_popup->pop()->choose(1);
        QCOMPARE(m_popup->toSeatNo()->text(), QStringLiteral("80A"));
        QVERIFY(m_popup->pop()->isDismissed());
        QCOMPARE(m_popup->upgradePrice()->text(), QStringLiteral("1200"));
        QCOMPARE(m_popup->currency()->text(), QStringLiteral("CNY"));
        m_popup->priceSegment()->setSelectedSegmentIndex(1);
        QCOMPARE(m_popup->upgradePrice()->text(), QStringLiteral("24000"));
        QCOMPARE(m_popup->currency()->text(), QStringLiteral("QVP"));

        m_popup->didUpgraded();
        auto *invoice = qobject_cast<vakoSeatUpgInvoiceVC *>(m_frame->nav->topViewController());
        QVERIFY(invoice);
        QCOMPARE(m_frame->dismissedPopups, QList<int>{0});
        QCOMPARE(invoice->priceArray(), (QVariantMap{{"CNY", "1200"}, {"QVP", "24000"}}));
        QCOMPARE(invoice->price(), 24000u);
        QCOMPARE(invoice->currency(), QStringLiteral("QVP"));
        QCOMPARE(invoice->seatNo(), QStringLiteral("80A"));
        QCOMPARE(invoice->tktType(), 0u);
        QCOMPARE(invoice->delegateObj(), static_cast<MainFrameServices *>(m_frame.get()));
    }

    // 确认升舱 takes the popup away with a fade that outlasts a double tap, the button under the finger all the while:
    // on its way out the popup takes no more taps, so quick taps there, by mouse or by finger, open one invoice.
    void quickTapsOnConfirmOpenOneInvoice_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("double tap, %s", by) << 2 << byFinger;
            QTest::addRow("triple tap, %s", by) << 3 << byFinger;
        }
    }
    void quickTapsOnConfirmOpenOneInvoice()
    {
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        m_frame = std::make_unique<PresentingFrame>();
        setSeatView(seatViewOf(2));
        auto pax = std::make_shared<_PassengerEntity>(
            _PassengerEntity::Query(QStringLiteral("where flight_id='QV1234' and Class='Y' limit 1")).value(0));
        AppGlobals::instance().setSelectedPassenger(pax);
        ViewController *made = ScreenRegistry::create(QStringLiteral("Modal_SeatUpg_iPad"), m_frame.get());
        auto *popup = dynamic_cast<SeatUpgradePopup *>(made);
        QVERIFY(popup);
        popup->setParentNavDelegate(m_frame->nav.get());
        popup->showUpgradeConfirm(pax->seatNo(), QPixmap());
        popup->setControllerDelegate(m_frame.get());
        m_frame->presentPopupViewController(made, 5, 0);
        QPointer<vakoModalSeatUpg> upgrade = static_cast<vakoModalSeatUpg *>(made);
        QWidget *frameView = m_frame->nav->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(frameView));
        upgrade->selectSeat(upgrade->upgradeSeatBtn());
        upgrade->pop()->choose(1);
        QCOMPARE(upgrade->toSeatNo()->text(), QStringLiteral("80A"));
        // Once the popup has slid in to the middle of the frame.
        UIButton *confirm = upgrade->confirmButton();
        const QPoint centred = frameView->rect().center() - upgrade->view()->rect().center();
        QTRY_COMPARE(upgrade->view()->mapTo(frameView, QPoint()), centred);
        // ... and its slide has ended, so that the one animation running once it is dismissed is its way out.
        QTRY_VERIFY(HeldAnimations::runningOn({upgrade->view(), upgrade->view()->parentWidget()}).isEmpty());

        // The popup's fade is held at its start, the button where it stood, while the taps come.
        std::unique_ptr<HeldAnimations> held;
        connect(confirm, &QAbstractButton::clicked, this, [&held, upgrade] {
            if (!held && upgrade)
                held = std::make_unique<HeldAnimations>(
                    QList<QWidget *>{upgrade->view(), upgrade->view()->parentWidget()}, 0);
        });
        PointerDrag::quickTaps(confirm, confirm->rect().center(), taps, byFinger);
        QVERIFY(held && held->count() == 1);
        held.reset();
        QTRY_VERIFY(!upgrade || !upgrade->view()->isVisible());
        int invoices = 0;
        for (ViewController *screen : m_frame->nav->viewControllers())
            invoices += qobject_cast<vakoSeatUpgInvoiceVC *>(screen) ? 1 : 0;
        QCOMPARE(invoices, 1);
        QCOMPARE(m_frame->dismissedPopups, QList<int>{0});
    }

    void tooFewPoints()
    {
        setSeatView(seatViewOf(1));
        open(QStringLiteral("23999"));
        m_popup->selectSeat(m_popup->upgradeSeatBtn());
        m_popup->pop()->choose(0);
        m_popup->priceSegment()->setSelectedSegmentIndex(1);
        m_popup->didUpgraded();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("旅客积分不足！"));
        QCOMPARE(m_frame->nav->topViewController(), m_frame->nav->viewControllers().first());
    }

    // No seat chosen: asked to choose one, then the seat list opens.
    void noSeatChosen()
    {
        setSeatView(seatViewOf(3));
        open(QStringLiteral("30000"));
        m_popup->didUpgraded();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("请按右边座位选一个升舱座位"));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("请先选择座位"), 0));
        QTRY_VERIFY(m_popup->pop() && m_popup->pop()->isPresented());
    }

    // No seat map: a forced upgrade sets "NA", which the price check then refuses.
    void forcedUpgrade()
    {
        setSeatView(QStringLiteral("HostBusy"));
        open(QStringLiteral("30000"));
        m_popup->selectSeat(m_popup->upgradeSeatBtn());
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("缺少舱位信息"), 1));
        QTRY_COMPARE(m_popup->toSeatNo()->text(), QStringLiteral("NA"));
        m_popup->didUpgraded();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("运价有误，请联系营销委！"));
    }

    // Switching currency runs the price rule even without a priced seat: with no price looked up it says
    // that no price is available.
    void currencyWithoutSeat_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QList<int>>("switches");
        QTest::newRow("no seat yet, to points") << false << QList<int>{1};
        QTest::newRow("no seat yet, there and back") << false << QList<int>{1, 0};
        QTest::newRow("forced upgrade, to points") << true << QList<int>{1};
        QTest::newRow("forced upgrade, there and back") << true << QList<int>{1, 0};
    }

    void currencyWithoutSeat()
    {
        QFETCH(bool, forced);
        QFETCH(QList<int>, switches);
        if (forced)
            setSeatView(QStringLiteral("HostBusy"));
        open(QStringLiteral("30000"));
        if (forced) {
            m_popup->selectSeat(m_popup->upgradeSeatBtn());
            QVERIFY(SalesTestSupport::answerTop(QStringLiteral("缺少舱位信息"), 1));
            QTRY_COMPARE(m_popup->toSeatNo()->text(), QStringLiteral("NA"));
        }
        QCOMPARE(m_popup->upgradePrice()->text(), QStringLiteral("请选择"));
        const QList<QPushButton *> segments = m_popup->priceSegment()->findChildren<QPushButton *>();
        QCOMPARE(segments.size(), 2);
        for (int index : std::as_const(switches))
            QTest::mouseClick(segments.at(index), Qt::LeftButton);
        QCOMPARE(m_popup->priceSegment()->selectedSegmentIndex(), switches.last());
        QCOMPARE(m_popup->upgradePrice()->text(), QStringLiteral("无可用"));
        QCOMPARE(m_popup->currency()->text(), QStringLiteral("价格"));
        QCOMPARE(m_popup->toSeatNo()->text(), forced ? QStringLiteral("NA") : QStringLiteral("?"));
    }

    // The panel hides what lies behind it, and its texts read at least at the size given for the currency
    // choice (16 points).
    void lookOfPanel()
    {
        open(QStringLiteral("30000"));
        QWidget backdrop;
        backdrop.resize(m_popup->view()->size() + QSize(40, 40));
        backdrop.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
        QWidget *panel = m_popup->view();
        QWidget *oldParent = panel->parentWidget();
        panel->setParent(&backdrop);
        panel->move(20, 20);
        panel->show();
        const QImage shot = backdrop.grab().toImage();
        // Beside the title, where nothing but the panel's own background is drawn.
        QCOMPARE(shot.pixelColor(20 + 30, 20 + 30), QColor(30, 30, 30));
        panel->setParent(oldParent);

        for (QPushButton *segment : m_popup->view()->findChildren<QPushButton *>())
            QVERIFY2(segment->font().pointSize() >= 16, qPrintable(segment->text()));
        for (UIButton *button : {m_popup->confirmButton()})
            QVERIFY(button->font().pointSize() >= 16);
    }

    void fullCabin()
    {
        setSeatView(QStringLiteral(R"([[[{"81A,F,1":"."}]],[[]]])"));
        open(QStringLiteral("30000"));
        m_popup->selectSeat(m_popup->upgradeSeatBtn());
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("升舱舱位已满"));
    }

    // The route type changes only once the crew confirms it.
    void routeType()
    {
        open(QStringLiteral("30000"));
        m_popup->tktType()->setSelectedSegmentIndex(1);
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("系统识别本航班为国内线，您确实需要修改航线类型吗？"));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("请确认航线类型"), 0));
        QCOMPARE(m_popup->tktType()->selectedSegmentIndex(), 0);
        m_popup->tktType()->setSelectedSegmentIndex(1);
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("请确认航线类型"), 1));
        QTRY_COMPARE(m_popup->tktType()->selectedSegmentIndex(), 1);
    }

    // An international leg starts on route type 1.
    void internationalLeg()
    {
        SyncFixture::exec(QStringLiteral("update flight_entity set int_or_dom='I' where query_flt_nbr='QV1234'"));
        open(QStringLiteral("30000"));
        SyncFixture::exec(QStringLiteral("update flight_entity set int_or_dom='D' where query_flt_nbr='QV1234'"));
        QCOMPARE(m_popup->tktType()->selectedSegmentIndex(), 1);
        QCOMPARE(m_popup->tktType()->lastSegIndex(), 1u);
    }
};

QTEST_MAIN(tst_SeatUpgradePopup)
#include "tst_seatupgradepopup.moc"
