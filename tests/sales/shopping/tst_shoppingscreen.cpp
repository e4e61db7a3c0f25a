// The shopping screen and its payment popup on a store synchronised from vako-sim: the form, the cart
// (sample products, quantity popover, swipe removal), the checks, saving, the report and the QR code,
// a queue that cannot be written, a stored order corrected, and orders uploaded to the simulator.
#include "platform/ui/AlertHook.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "sales/order/OrderQr.h"
#include "sales/shopping/vakoPaymentModalVC.h"
#include "sales/vakoShoppingVC.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/sales/SalesFrame.h"
#include "tests/sales/SalesTestSupport.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace
{
QVariantMap queued()
{
    DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
    return m.loadDict().value_or(QVariantMap{});
}

// A finger dragged leftward across the middle of a cart row. Presses land on the row's own widget and go on to the
// list behind it, as a finger's would.
void swipeLeftAcross(QWidget *row)
{
    const QPoint middle = row->rect().center();
    QTest::mousePress(row, Qt::LeftButton, {}, middle);
    QTest::mouseMove(row, middle - QPoint(60, 0));
    QTest::mouseRelease(row, Qt::LeftButton, {}, middle - QPoint(120, 0));
}

} // namespace

class tst_ShoppingScreen : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    std::unique_ptr<SalesFrame> m_frame;
    _PassengerEntity m_pax;

    vakoShoppingVC *openShop()
    {
        auto *shop = new vakoShoppingVC;
        shop->setDelegateObj(m_frame.get());
        m_frame->nav->pushViewController(shop, false);
        return shop;
    }

    static void fillConsignee(vakoShoppingVC *shop)
    {
        shop->tfFFPCardNbr()->setText(QStringLiteral("QV8800123456"));
        shop->tfConsigneeAddress()->setPlainText(QStringLiteral("北京市朝阳区"));
        shop->tfConsigneePhone()->setText(QStringLiteral("13900000000"));
    }

    // Places the order and confirms it in the payment popup with the crew number.
    vakoPaymentModalVC *pay(vakoShoppingVC *shop, const QString &crewNo)
    {
        shop->placeOrderModal();
        auto *popup = qobject_cast<vakoPaymentModalVC *>(m_frame->popups.value(0));
        if (!popup)
            return nullptr;
        popup->tfEmpCode()->setText(crewNo);
        popup->confirmOrder();
        return popup;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        m_pax =
            _PassengerEntity::Query(
                QStringLiteral("where flight_id='QV1234' and FFType='G' and CNIN<>'' and trim(SeatNbr)<>'' limit 1"))
                .value(0);
        QVERIFY(!m_pax.ID.isEmpty());
    }
    void cleanupTestCase() { m_fx.tearDown(); }

    void init()
    {
        SharedCart::reset();
        AlertHook::clearLog();
        DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
        QFile::remove(m.getDataFilePath());
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(QStringLiteral("QV1234"));
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(0);
        g.setSelectedPassenger(std::make_shared<_PassengerEntity>(m_pax));
        m_frame = std::make_unique<SalesFrame>();
    }

    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        ProgressHUD::dismiss();
        m_frame.reset();
    }

    void noPassenger()
    {
        AppGlobals::instance().setSelectedPassenger(nullptr);
        vakoShoppingVC *shop = openShop();
        QVERIFY(shop->lblFFPName()->text().isEmpty());
        QVERIFY(shop->tfConsigneeName()->text().isEmpty());
        QCOMPARE(shop->orderTotal()->text(), QStringLiteral("0"));
    }

    void form()
    {
        vakoShoppingVC *shop = openShop();
        QCOMPARE(shop->lblFFPName()->text(),
                 QStringLiteral("%1 %2 %3%4")
                     .arg(m_pax.flightId(), m_pax.SeatNbr.trimmed(), m_pax.Name, m_pax.chineseName()));
        QCOMPARE(shop->lblFFPClass()->text(), QStringLiteral("金卡号"));
        QCOMPARE(shop->tfConsigneeName()->text(), m_pax.chineseName());
        QCOMPARE(shop->tfFFPCardNbr()->text(), m_pax.FFNo);
        QCOMPARE(shop->lblFFPPoint()->text(), m_pax.FFPoint);

        // A tap on the points hides them behind a mask; another shows them again.
        QVERIFY(shop->lblFFPPoint()->isVisibleTo(shop->view()));
        QTest::mouseClick(shop->milePointsView(), Qt::LeftButton);
        QVERIFY(!shop->lblFFPPoint()->isVisibleTo(shop->view()));
        QTest::mouseClick(shop->milePointsView(), Qt::LeftButton);
        QVERIFY(shop->lblFFPPoint()->isVisibleTo(shop->view()));
    }

    // Sample products, the quantity popover, swipe removal; the cart outlives the screen.
    void cart()
    {
        vakoShoppingVC *shop = openShop();
        std::mt19937 random(7);
        shop->test(&random);
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        QCOMPARE(shop->productTblView()->count(), 2);

        shop->selectRow(1);
        QVERIFY(shop->quantityPopover() && shop->quantityPopover()->isPresented());
        auto *label = shop->quantityPopover()->content()->findChildren<QLabel *>().value(1);
        QCOMPARE(label->text(), QStringLiteral("¥5.00+100点 × 1件"));
        shop->quantityStepper()->setValue(3);
        QCOMPARE(label->text(), QStringLiteral("¥5.00+100点 × 3件"));
        shop->quantityPopover()->dismiss();
        QTRY_COMPARE(shop->cartModel().itemAt(1).quty, 3u);
        QVERIFY(shop->orderTotal()->text().contains(QStringLiteral("+")));

        auto *row = shop->productTblView()->itemWidget(shop->productTblView()->item(1));
        auto *swipe = row->findChild<SwipeRecognizer *>();
        auto *remove = row->findChild<UIButton *>();
        QVERIFY(swipe && remove && remove->isHidden());
        swipe->simulateSwipe(SwipeRecognizer::Left);
        QVERIFY(!remove->isHidden());
        remove->click();
        QTRY_COMPARE(shop->productTblView()->count(), 1);
        QCOMPARE(shop->cartModel().itemArray().size(), 1);

        // A new screen shows the same cart.
        vakoShoppingVC *again = openShop();
        QCOMPARE(again->productTblView()->count(), 1);
        QCOMPARE(again->orderTotal()->text(), QStringLiteral("¥398.00+28000"));

        again->clearCart();
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("购物车清空确认"), 1));
        QTRY_COMPARE(again->productTblView()->count(), 0);
        QCOMPARE(SharedCart::items()->size(), 0);
    }

    // A finger dragged sideways over a row shows its delete button and nothing else; a tap still opens the
    // quantity popover.
    void swipeByDrag()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|徽章|P2|A|0,5-10")));
        QListWidget *table = shop->productTblView();
        QWidget *row = table->itemWidget(table->item(0));
        swipeLeftAcross(row);
        QCoreApplication::processEvents();
        auto *remove = row->findChild<UIButton *>();
        QVERIFY(remove && !remove->isHidden());
        QVERIFY(!shop->quantityPopover());
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_COMPARE(table->count(), 1);
        QCOMPARE(shop->cartModel().itemArray(), QStringList{"P2"});
        QCOMPARE(shop->orderTotal()->text(), QStringLiteral("¥5.00+10"));

        QWidget *left = table->itemWidget(table->item(0));
        QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
        QVERIFY(shop->quantityPopover() && shop->quantityPopover()->isPresented());
    }

    // A tap on a row that comes right after a swipe across it, before the swipe has been reported, is a tap of its
    // own: it opens the quantity popover, and the swipe still shows the delete button.
    void tapRightAfterASwipe()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        QListWidget *table = shop->productTblView();
        QWidget *row = table->itemWidget(table->item(0));
        swipeLeftAcross(row);
        QVERIFY(!shop->quantityPopover());
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QVERIFY(shop->quantityPopover() && shop->quantityPopover()->isPresented());
        auto *remove = row->findChild<UIButton *>();
        QTRY_VERIFY(remove && !remove->isHidden());
    }

    // A swipe inside a row shows its delete button (left) or hides it (right) and opens nothing, by mouse or by
    // finger, also one begun on the delete button itself, which deletes nothing; a tap on the row still opens the
    // quantity popover, and one on the delete button still deletes.
    void aSwipeOnARowOnlyShowsOrHidesItsDelete_data()
    {
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("mouse") << false;
        QTest::newRow("finger") << true;
    }
    void aSwipeOnARowOnlyShowsOrHidesItsDelete()
    {
        QFETCH(bool, byFinger);
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        QVERIFY(QTest::qWaitForWindowExposed(shop->view()->window()));
        QListWidget *table = shop->productTblView();
        QWidget *row = table->itemWidget(table->item(0));
        auto *remove = row->findChild<UIButton *>();
        QVERIFY(remove && remove->isHidden());
        const QPoint middle = row->rect().center();
        PointerDrag::drag(row, middle + QPoint(60, 0), middle - QPoint(60, 0), byFinger);
        QTRY_VERIFY(!remove->isHidden());
        QVERIFY(!shop->quantityPopover());
        // 65 pixels right, begun and ended on the delete button (90 wide).
        const QPoint onRemove(8, remove->height() / 2);
        PointerDrag::drag(remove, onRemove, onRemove + QPoint(65, 0), byFinger);
        QCOMPARE(shop->cartModel().itemArray(), QStringList{"P1"});
        QTRY_VERIFY(remove->isHidden());
        QCOMPARE(shop->cartModel().itemArray(), QStringList{"P1"});
        QCOMPARE(table->count(), 1);
        QVERIFY(!shop->quantityPopover());
        PointerDrag::drag(row, middle + QPoint(60, 0), middle - QPoint(60, 0), byFinger);
        QTRY_VERIFY(!remove->isHidden());
        PointerDrag::drag(row, middle - QPoint(100, 0), middle + QPoint(20, 0), byFinger);
        QTRY_VERIFY(remove->isHidden());
        QVERIFY(!shop->quantityPopover());
        PointerDrag::tap(row, middle - QPoint(100, 0), byFinger);
        QTRY_VERIFY(shop->quantityPopover() && shop->quantityPopover()->isPresented());
        // Dismissed, the popover lays the rows out anew.
        shop->quantityPopover()->dismiss();
        row = table->itemWidget(table->item(0));
        remove = row->findChild<UIButton *>();
        QVERIFY(remove && remove->isHidden());
        PointerDrag::drag(row, middle + QPoint(60, 0), middle - QPoint(60, 0), byFinger);
        QTRY_VERIFY(!remove->isHidden());
        PointerDrag::tap(remove, remove->rect().center(), byFinger);
        QTRY_COMPARE(table->count(), 0);
        QVERIFY(shop->cartModel().itemArray().isEmpty());
    }

    // The inputs and buttons read at the size of their labels; the payment popup hides what lies behind
    // it, and its complaint about the crew number fits on one line of the error panel.
    void legibleAndOpaque()
    {
        vakoShoppingVC *shop = openShop();
        for (QWidget *w :
             QList<QWidget *>{shop->tfFFPCardNbr(), shop->tfConsigneeName(), shop->tfConsigneePhone(),
                              shop->tfConsigneeAddress(), shop->tfConsigneePostCode(), shop->tfOrderRemark(),
                              shop->btnScan(), shop->btnPlaceOrder(), shop->btnClearCart()})
            QVERIFY2(w->font().pointSize() >= 15, w->metaObject()->className());

        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        vakoPaymentModalVC *popup = pay(shop, QStringLiteral("8601234"));
        QVERIFY(popup);
        QCOMPARE(ProgressHUD::status(), QStringLiteral("- 乘务员工号太长,不能超过6位"));
        QLabel *message = nullptr;
        for (QWidget *w : QApplication::allWidgets()) {
            if (w->objectName() == QLatin1String("vakoProgressHUDStatus"))
                message = static_cast<QLabel *>(w);
        }
        QVERIFY(message);
        QVERIFY(message->heightForWidth(message->width()) < 2 * QFontMetrics(message->font()).lineSpacing());
        QVERIFY(popup->tfEmpCode()->font().pointSize() >= 16);

        QWidget backdrop;
        backdrop.resize(popup->view()->size() + QSize(40, 40));
        backdrop.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
        popup->view()->setParent(&backdrop);
        popup->view()->move(20, 20);
        popup->view()->show();
        QCOMPARE(backdrop.grab().toImage().pixelColor(20 + 20, 20 + 60), QColor(30, 30, 30));
        popup->view()->setParent(nullptr);
    }

    void formErrors()
    {
        vakoShoppingVC *shop = openShop();
        shop->tfFFPCardNbr()->setText(QStringLiteral("QV880012345"));
        shop->placeOrderModal();
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QVERIFY(ProgressHUD::status().startsWith(QStringLiteral("- 购物车空着呢！\n- 卡号长度必须是12位")));
        QVERIFY(shop->inValidList().contains(shop->tfFFPCardNbr()));
        QVERIFY(shop->tfFFPCardNbr()->styleSheet().contains(QStringLiteral("3px solid orange")));
        QVERIFY(m_frame->popups.isEmpty());
    }

    // Cash and points: crew number checked, the order queued under its number, the QR code offered, the
    // cart emptied everywhere.
    void saveWithQr()
    {
        vakoShoppingVC *shop = openShop();
        for (int i = 0; i < 2; ++i)
            shop->addItemToCart(vakoShoppingVC::parseItem(vakoShoppingVC::sampleTexts().first()));
        fillConsignee(shop);
        vakoPaymentModalVC *popup = pay(shop, QStringLiteral("8601234"));
        QVERIFY(popup);
        QCOMPARE(m_frame->popupAnimations, QList<int>{5});
        QCOMPARE(popup->lblAmount()->text(), QStringLiteral("¥796.00+56000"));
        QCOMPARE(popup->lblQuty()->text(), QStringLiteral("2件"));
        QCOMPARE(ProgressHUD::status(), QStringLiteral("- 乘务员工号太长,不能超过6位"));
        QVERIFY(queued().isEmpty());

        popup->tfEmpCode()->setText(QStringLiteral("860123"));
        popup->confirmOrder();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("Airvend订单已记录！\n请在航班到港后提交服务器。您是否现在就要显示订单二维码？"));
        QCOMPARE(queued().size(), 1);
        const QString key = queued().firstKey();
        const QVariantMap record = queued().value(key).toMap();
        QCOMPARE(record.value("orderNo").toString(), key);
        QCOMPARE(record.value("paymentType").toString(), QStringLiteral("CP"));
        QCOMPARE(m_frame->dismissedPopups, QList<int>{5});
        QCOMPARE(shop->productTblView()->count(), 0);
        QVERIFY(SharedCart::items()->isEmpty());

        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 1));
        QTRY_COMPARE(m_frame->popups.size(), 2);
        QCOMPARE(m_frame->popupAnimations.last(), 0);
        QVERIFY(!shop->rawData().isValid());
        QVariantMap withKey = record;
        withKey.insert("_PKEY", key);
        const auto read = OrderQr::readQr(vakoShoppingVC::getBarCodeImgNew(withKey));
        QVERIFY(read);
        QCOMPARE(*OrderQr::plainText(*read),
                 QStringLiteral("10#,%1,796.00,56000,0.00,0,6901234567890|2|398|28000|真丝围巾").arg(key));
    }

    void pointsOnly()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|模型|P3|A|0,0-22000")));
        QCOMPARE(shop->orderPayment()->text(), QStringLiteral("22000"));
        QCOMPARE(shop->orderDiscount()->text(), QStringLiteral("-0"));
        fillConsignee(shop);
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), QStringList{"确定"});
        QCOMPARE(queued().first().toMap().value("paymentType").toString(), QStringLiteral("P"));
    }

    // A queue that cannot be written: the crew is told; the popup and the cart stay.
    void unwritableQueue()
    {
        DictManager m(QString::fromLatin1(QueueFiles::ShoppingOrder));
        QFile damaged(m.getDataFilePath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a property list");
        damaged.close();
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存失败"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("记录未能保存，请重试。"));
        QVERIFY(m_frame->dismissedPopups.isEmpty());
        QCOMPARE(shop->productTblView()->count(), 1);
        QCOMPARE(SharedCart::items()->size(), 1);
        QFile::remove(m.getDataFilePath());
    }

    // A stored order reopened: read-only cart, QR button, consignee corrected and stored again without
    // its "_PKEY"; the screen shows the order as it was opened.
    void storedOrder()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 0));
        const QString key = queued().firstKey();
        QVariantMap record = queued().value(key).toMap();
        record.insert("_PKEY", key);

        SharedCart::set({*vakoShoppingVC::parseItem(QStringLiteral("01|模型|P3|A|0,0-22000"))});
        m_frame->popups.clear();
        m_frame->popupAnimations.clear();
        vakoShoppingVC *stored = openShop();
        stored->setRawData(record);
        stored->reloadData();
        QCOMPARE(stored->orderNbr()->text(), QStringLiteral("订单号\n") + key);
        QVERIFY(stored->btnClearCart()->isHidden());
        QCOMPARE(stored->btnPlaceOrder()->currentTitle(), QStringLiteral("修 改 订 单"));
        QCOMPARE(stored->btnScan()->currentTitle(), QStringLiteral("二维码"));
        QVERIFY(!stored->tfFFPCardNbr()->isEnabled());
        QCOMPARE(stored->productTblView()->count(), 1);
        QCOMPARE(SharedCart::items()->value(0).pid, QStringLiteral("P1"));
        QCOMPARE(stored->empID(), QStringLiteral("860123"));

        stored->tfConsigneeName()->setText(QStringLiteral("李四"));
        QVERIFY(pay(stored, QStringLiteral("860124")));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 0));
        const QVariantMap saved = queued().value(key).toMap();
        QCOMPARE(queued().size(), 1);
        QVERIFY(!saved.contains("_PKEY"));
        QCOMPARE(saved.value("customer").toMap().value("consignee").toString(), QStringLiteral("李四"));
        QCOMPARE(saved.value("crewNo").toString(), QStringLiteral("860124"));
        QCOMPARE(saved.value("payments"), record.value("payments"));
        QCOMPARE(stored->tfConsigneeName()->text(), m_pax.chineseName());
        QCOMPARE(stored->productTblView()->count(), 1);
    }

    // A stored order that an upload has taken since it was opened is not queued again: the crew is told,
    // and the queue keeps only what it held.
    void storedOrderGoneAfterUpload()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 0));
        const QString key = queued().firstKey();
        QVariantMap record = queued().value(key).toMap();
        record.insert("_PKEY", key);
        // Another order stays queued, untouched.
        QVariantMap other = record;
        other.remove("_PKEY");
        other.insert("orderNo", QStringLiteral("QV1234X"));
        DictManager queue(QString::fromLatin1(QueueFiles::ShoppingOrder));
        QVERIFY(queue.saveData(other, QStringLiteral("QV1234X")));

        m_frame->popups.clear();
        vakoShoppingVC *stored = openShop();
        stored->setRawData(record);
        stored->reloadData();
        // Accepted by the server meanwhile: the upload removes the order by its number.
        QVERIFY(queue.delKey(key));
        const QVariantMap before = queued();
        stored->tfConsigneeName()->setText(QStringLiteral("李四"));
        QVERIFY(pay(stored, QStringLiteral("860124")));
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("订单已不存在"));
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("对不起，储存的Airvend订单已不存在，可能已提交服务器，订单没有修改！"));
        const QList<AlertHook::Shown> shown = AlertHook::shownLog();
        QCOMPARE(int(std::count_if(shown.cbegin(), shown.cend(),
                                   [](const auto &s) { return s.title == QStringLiteral("保存成功"); })),
                 1);
        QCOMPARE(queued(), before);
        QVERIFY(!queued().contains(key));
        QCOMPARE(m_frame->dismissedPopups.size(), 2);
    }

    // A control character pasted into the address cannot go into the queue file: the crew is told what to
    // change, nothing is queued, and the cart stays for the corrected order.
    void typedControlCharacterIsNamed()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        shop->tfConsigneeAddress()->setPlainText(QStringLiteral("北京市\u0007朝阳区"));
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存失败"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("填写的内容含有无法保存的控制字符，请删除后重试。"));
        QVERIFY(queued().isEmpty());
        QCOMPARE(shop->cartModel().items().size(), 1);
    }

    // A new product whose one unit would take the totals past the count is not taken: no row is added for
    // it, and the cart and the shared cart hold what they held.
    void newProductPastTheCount()
    {
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|名表|PX|A|0,999999999999999.99-0")));
        shop->selectRow(1);
        shop->quantityStepper()->setValue(92);
        shop->quantityPopover()->dismiss();
        QCOMPARE(shop->cartModel().itemAt(1).quty, 92u);
        const QStringList rows = shop->cartModel().itemArray();
        const QString total = shop->orderTotal()->text();
        auto pidsAndUnits = [](const QList<ShoppingItem> &items) {
            QStringList out;
            for (const ShoppingItem &item : items)
                out << QStringLiteral("%1x%2").arg(item.pid).arg(item.quty);
            return out;
        };
        const QStringList items = pidsAndUnits(shop->cartModel().items());
        QCOMPARE(pidsAndUnits(*SharedCart::items()), items);

        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|钟|PB|A|0,999999999999999.99-0")));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("订单金额太大"), 0));
        QCOMPARE(shop->cartModel().itemArray(), rows);
        QCOMPARE(shop->productTblView()->count(), 2);
        QCOMPARE(pidsAndUnits(shop->cartModel().items()), items);
        QCOMPARE(pidsAndUnits(*SharedCart::items()), items);
        QCOMPARE(shop->orderTotal()->text(), total);
        QCOMPARE(openShop()->productTblView()->count(), 2);
    }

    // While the quantity popover is open, a tap anywhere beside it, on 下 单 or a field of the form, only closes it:
    // the quantity set is the cart's before anything else can act, the order pays for it, and the field takes no keys.
    void aTapBesideTheQuantityPopoverOnlyClosesIt_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("byFinger");
        for (const char *where : {"下 单", "联系电话", "会员号"}) {
            for (const bool byFinger : {false, true})
                QTest::addRow("%s, %s", where, byFinger ? "finger" : "mouse") << QString::fromUtf8(where) << byFinger;
        }
    }
    void aTapBesideTheQuantityPopoverOnlyClosesIt()
    {
        QFETCH(QString, where);
        QFETCH(bool, byFinger);
        SecondTapGuard::forget();
        vakoShoppingVC *shop = openShop();
        QVERIFY(QTest::qWaitForWindowExposed(shop->view()->window()));
        shop->addItemToCart(vakoShoppingVC::parseItem(QStringLiteral("01|保温杯|P1|A|0,5-100")));
        fillConsignee(shop);
        QListWidget *table = shop->productTblView();
        const auto setQuantity = [&](const QString &typed) {
            PointerDrag::tap(table->viewport(), table->visualItemRect(table->item(0)).center(), byFinger);
            QTRY_VERIFY(shop->quantityPopover() && shop->quantityPopover()->isPresented());
            QSpinBox *stepper = shop->quantityStepper();
            PointerDrag::tap(stepper, QPoint(stepper->width() / 2, stepper->height() / 2), byFinger);
            QTest::keyClick(stepper, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(stepper, typed);
        };
        // Set to 5 and closed beside it, then set to 2 and the tap lands on the form.
        setQuantity(QStringLiteral("5"));
        PointerDrag::tap(shop->view(), QPoint(900, 740), byFinger);
        QTRY_VERIFY(!shop->quantityPopover() || !shop->quantityPopover()->isPresented());
        QCOMPARE(shop->cartModel().itemAt(0).quty, 5u);
        setQuantity(QStringLiteral("2"));
        QWidget *target = where == QStringLiteral("下 单")    ? static_cast<QWidget *>(shop->btnPlaceOrder())
                          : where == QStringLiteral("会员号") ? shop->tfFFPCardNbr()
                                                              : shop->tfConsigneePhone();
        PointerDrag::tap(target, target->rect().center(), byFinger);
        QCoreApplication::processEvents();
        QVERIFY(!shop->quantityPopover() || !shop->quantityPopover()->isPresented());
        QCOMPARE(shop->cartModel().itemAt(0).quty, 2u);
        QVERIFY(m_frame->popups.isEmpty());
        QVERIFY(!target->hasFocus());

        // The next tap acts: a field takes the keyboard, 下 单 asks for the quantity set.
        SecondTapGuard::forget();
        PointerDrag::tap(target, target->rect().center(), byFinger);
        if (auto *field = qobject_cast<QLineEdit *>(target)) {
            QVERIFY(field->hasFocus());
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("9"));
            QVERIFY(field->text().endsWith(u'9'));
            return;
        }
        auto *popup = qobject_cast<vakoPaymentModalVC *>(m_frame->popups.value(0));
        QVERIFY(popup);
        QCOMPARE(popup->lblQuty()->text(), QStringLiteral("2件"));
        popup->tfEmpCode()->setText(QStringLiteral("860123"));
        popup->confirmOrder();
        QCOMPARE(queued().size(), 1);
        const QVariantList products = queued().first().toMap().value("cart").toMap().value("airvendProduct").toList();
        QCOMPARE(products.size(), 1);
        QCOMPARE(products.first().toMap().value("quantity").toLongLong(), 2);
    }

    // The totals always follow the cart's lines: a rescan at new prices prices every unit at them, a
    // removal takes the product's lines away; the stored order pays exactly what the cart holds.
    void totalsFollowCart_data()
    {
        QTest::addColumn<QStringList>("steps"); // "+<product text>" scans, "-<number>" removes
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("paymentType");
        QTest::addColumn<QByteArray>("payments");
        QTest::newRow("rescan at new prices")
            << QStringList{"+01|保温杯|PA|A|0,5-100", "+01|保温杯|PA|A|0,10-200"} << "¥20.00+400" << 1 << "CP"
            << QByteArray(R"([{"currency":"QVP","orginAmount":400,"totalAllowance":"0","totalAmount":400,)"
                          R"("totalDiscount":"1"},{"currency":"CNY","orginAmount":"20.00","totalAllowance":"0",)"
                          R"("totalAmount":"20.00","totalDiscount":"1"}])");
        QTest::newRow("rescan, another product, first removed")
            << QStringList{"+01|保温杯|PA|A|0,5-100", "+01|保温杯|PA|A|0,10-200", "+01|徽章|PB|A|0,5-10", "-PA"}
            << "¥5.00+10" << 1 << "CP"
            << QByteArray(R"([{"currency":"QVP","orginAmount":10,"totalAllowance":"0","totalAmount":10,)"
                          R"("totalDiscount":"1"},{"currency":"CNY","orginAmount":"5.00","totalAllowance":"0",)"
                          R"("totalAmount":"5.00","totalDiscount":"1"}])");
    }

    void totalsFollowCart()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, total);
        QFETCH(int, rows);
        QFETCH(QString, paymentType);
        QFETCH(QByteArray, payments);
        vakoShoppingVC *shop = openShop();
        for (const QString &step : std::as_const(steps)) {
            if (step.startsWith(u'+')) {
                shop->addItemToCart(vakoShoppingVC::parseItem(step.mid(1)));
                continue;
            }
            const int row = int(shop->cartModel().itemArray().indexOf(step.mid(1)));
            QVERIFY(row >= 0);
            shop->deleteRow(row);
            QTRY_COMPARE(shop->productTblView()->count(), int(shop->cartModel().rowCount()));
        }
        QCOMPARE(shop->productTblView()->count(), rows);
        QCOMPARE(shop->orderTotal()->text(), total);
        QCOMPARE(shop->orderPayment()->text(), total);

        fillConsignee(shop);
        vakoPaymentModalVC *popup = pay(shop, QStringLiteral("860123"));
        QVERIFY(popup);
        QCOMPARE(popup->lblAmount()->text(), total);
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 0));
        QCOMPARE(queued().size(), 1);
        const QVariantMap record = queued().first().toMap();
        QCOMPARE(record.value("paymentType").toString(), paymentType);
        QCOMPARE(QJsonDocument::fromVariant(record.value("payments")).toJson(QJsonDocument::Compact), payments);
        QCOMPARE(record.value("cart").toMap().value("airvendProduct").toList().size(), rows);
    }

    // An amount that cannot be counted is refused, never stored at some other figure: a quantity that would
    // take the totals past the largest count is not taken, and a cart holding such a line (a stored order's
    // products read back) cannot be ordered.
    void amountPastTheCount()
    {
        const QString text = QStringLiteral("01|名表|PX|A|0,999999999999999-999999999999999");
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(text));
        const QString one = shop->orderTotal()->text();
        shop->selectRow(0);
        QVERIFY(shop->quantityStepper());
        shop->quantityStepper()->setValue(9999);
        QCOMPARE(shop->quantityStepper()->value(), 9999);
        shop->quantityPopover()->dismiss();
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("订单金额太大"), 0));
        QCOMPARE(shop->cartModel().itemAt(0).quty, 1u);
        QCOMPARE(shop->orderTotal()->text(), one);
        QCOMPARE(shop->orderPayment()->text(), one);

        ShoppingItem line = *vakoShoppingVC::parseItem(text);
        line.quty = 9999;
        SharedCart::set({line});
        vakoShoppingVC *again = openShop();
        QCOMPARE(again->orderPayment()->text(), ShoppingCart::tooLargeText());
        fillConsignee(again);
        again->placeOrderModal();
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QCOMPARE(ProgressHUD::status(), QStringLiteral("- 订单金额太大,无法记录"));
        QVERIFY(m_frame->popups.isEmpty());
        QVERIFY(queued().isEmpty());
    }

    // Orders go up as queued; accepted ones leave the queue, refused ones stay.
    void upload_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("kept");
        QTest::newRow("accepted") << "accept" << false;
        QTest::newRow("refused") << "reject" << true;
    }

    void upload()
    {
        QFETCH(QString, policy);
        QFETCH(bool, kept);
        vakoShoppingVC *shop = openShop();
        shop->addItemToCart(vakoShoppingVC::parseItem(vakoShoppingVC::sampleTexts().first()));
        fillConsignee(shop);
        QVERIFY(pay(shop, QStringLiteral("860123")));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("保存成功"), 0));
        const QVariantMap record = queued().first().toMap();

        QVERIFY(m_fx.sim().reset());
        QVERIFY(m_fx.sim().setUploadPolicy(policy));
        const qsizetype before = m_fx.sim().recordedUploads().size(); // the record folder outlives resets
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        QVERIFY(submitter.start());
        QVERIFY(finished.wait(60000));
        const QList<QJsonObject> uploads = m_fx.sim().recordedUploads();
        QCOMPARE(uploads.size(), before + 1);
        const QJsonArray params = uploads.last().value("params").toArray();
        // The whole sheet: the order template's own keys around the queued order, nothing else.
        QVariantMap sent =
            QJsonDocument::fromJson(params.last().toObject().value("value").toString().toUtf8()).toVariant().toMap();
        QCOMPARE(sent.value("masters").toList().size(), 1);
        QCOMPARE(QJsonDocument::fromVariant(sent.value("masters").toList().value(0)).toJson(),
                 QJsonDocument::fromVariant(record).toJson());
        sent.remove("masters");
        QCOMPARE(QJsonDocument::fromVariant(sent).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"channel":"VAKO","sheetType":"SHOPPING","version":"1.0"})"));
        QCOMPARE(queued().size(), kept ? 1 : 0);
    }
};

QTEST_MAIN(tst_ShoppingScreen)
#include "tst_shoppingscreen.moc"
