/*
 * Builds the sales screens for the catalog: the seat-upgrade popup and invoice form, the shopping
 * cart, stored orders and the barcode scanner. Most factories first select an economy QV1234
 * passenger into AppGlobals, then create the screen and point its delegate at one shared
 * CatalogFrame. They also make that screen the frame's host, so popups the screen asks the frame
 * for open over the host's window. The stored-order entries write a record into its upload queue
 * through DictManager before opening the screen on it. State shared across entries: the frame, the
 * fake camera, SharedCart, the selected passenger and a hidden shopping screen behind the scanner.
 */
#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "platform/seams/CameraBarcodeSource.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "sales/scan/vakoBarCodeScanVC.h"
#include "sales/shopping/ShoppingOrder.h"
#include "sales/upgrade/UpgradeOrder.h"
#include "sales/upgrade/vakoModalSeatUpg.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "sales/vakoShoppingVC.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "tests/support/FakeMainFrame.h"

#include <QLineEdit>

namespace
{
// The main frame as the sales screens reach it here: popups go over the whole window, as the main frame
// shows them.
class CatalogFrame : public FakeMainFrame
{
public:
    // Null when no host has been set or the host has been destroyed, because QPointer clears
    // itself on destruction.
    NavigationController *subNavCntlr() const override { return host ? host->navigationController() : nullptr; }
    // Forwards to presenter(). With no host, the popup is not presented at all.
    void presentPopupViewController(ViewController *popup, int animationType, int dismissTag) override
    {
        if (ViewController *p = presenter())
            p->presentPopupViewController(popup, animationType, dismissTag);
    }
    // Dismissal goes to the same presenter, so it reaches the controller that presented the popup.
    void dismissPopupViewControllerWithanimationType(int animationType) override
    {
        if (ViewController *p = presenter())
            p->dismissPopupViewControllerWithanimationType(animationType);
    }
    // Each factory overwrites this, so only the most recently made screen is the host.
    QPointer<ViewController> host;

private:
    // Prefers the root controller of the AppWindow holding the host's view, so popups cover the
    // whole window. It falls back to the host itself when the view isn't loaded, isn't in an
    // AppWindow, or the window has no root controller.
    ViewController *presenter() const
    {
        if (host && host->isViewLoaded())
            if (auto *window = qobject_cast<AppWindow *>(host->view()->window());
                window && window->rootViewController())
                return window->rootViewController();
        return host;
    }
};

CatalogFrame &frame()
{
    // A function-local static, created on first use and shared by every entry in this file.
    static CatalogFrame f;
    return f;
}

// QV1234 leg 0 with an economy passenger who has points selected.
void selectEconomyPassenger()
{
    FlightData::ensureSynced();
    FlightData::selectFlight(QStringLiteral("QV1234"));
    // Takes the first economy passenger on QV1234 who has a frequent-flyer number and a non-blank
    // seat. A copy is made, so the edits below stay out of the query result.
    auto pax = std::make_shared<_PassengerEntity>(
        _PassengerEntity::Query(
            QStringLiteral("where flight_id='QV1234' and Class='Y' and FFNo<>'' and trim(SeatNbr)<>'' limit 1"))
            .value(0));
    pax->FFPoint = QStringLiteral("30000");
    // makeAlias runs after the points change and before the entity is shared through the globals.
    pax->makeAlias();
    AppGlobals::instance().setSelectedPassenger(pax);
}

// A dark stand-in for the passenger detail pane the popup opens over.
ViewController *popupHost()
{
    selectEconomyPassenger();
    auto *host = new ViewController(QStringLiteral("PsgInfo_iPad"));
    host->view()->setStyleSheet(QStringLiteral("background: #1c2733;"));
    frame().host = host;
    return host;
}

// Returns the popup so an entry's prepare step can go on driving it, for example by opening the
// seat list.
vakoModalSeatUpg *showPopup(ViewController *host)
{
    auto *popup = new vakoModalSeatUpg;
    popup->setParentNavDelegate(host->navigationController());
    // Dereferences the selected passenger, so a passenger must already be selected; popupHost does
    // that in the entry's factory.
    popup->showUpgradeConfirm(AppGlobals::instance().selectedPassenger()->seatNo(),
                              Images::pixmapNamed(QStringLiteral("GoldSeatBack.png")));
    popup->setControllerDelegate(&frame());
    frame().presentPopupViewController(popup, 0, 0);
    return popup;
}

vakoSeatUpgInvoiceVC *invoice(const QString &currency, uint price, uint tktType)
{
    selectEconomyPassenger();
    auto *form = new vakoSeatUpgInvoiceVC;
    form->setDelegateObj(&frame());
    // Both currencies are priced, so one form serves every entry. The CNY entries pass 1200,
    // matching the CNY line, and the points entry passes QVP with 24000, matching the QVP line.
    form->setPriceArray({{"CNY", "1200"}, {"QVP", "24000"}});
    form->setPrice(price);
    form->setCurrency(currency);
    form->setDesCabin(QStringLiteral("F"));
    form->setSeatNo(QStringLiteral("3A"));
    form->setTktType(tktType);
    DataManager dm;
    // Uses the first leg the query returns for QV1234.
    form->setFlightLeg(dm.GetFlight1_queryOnly(QStringLiteral("QV1234"), 1, false).value(0));
    frame().host = form;
    return form;
}

// The points entry passes an empty invoice number, so that field stays blank.
void fillInvoice(ViewController *vc, const QString &number)
{
    auto *form = static_cast<vakoSeatUpgInvoiceVC *>(vc);
    form->txtInvoiceNo()->setText(number);
    form->txtEmpId()->setText(QStringLiteral("860123"));
}

// A card order stored and its QR code opened (the crew now takes the card payment).
void storeCardOrder(ViewController *vc, bool closeQr)
{
    auto *form = static_cast<vakoSeatUpgInvoiceVC *>(vc);
    fillInvoice(vc, QStringLiteral("1234567890"));
    // Picks segment 1 of the form-of-pay control before saving, so the order is stored with that
    // payment choice.
    form->svSegFormOfPay()->setSelectedSegmentIndex(1);
    form->saveSeatUpgOrder();
    // Answers with button 1, once saveSeatUpgOrder has returned.
    AlertHook::answer(1);
    // The dismissal is queued, so it runs on a later event-loop turn, after the save and the popup
    // it opened have finished.
    if (closeQr)
        QMetaObject::invokeMethod(
            form, [form] { form->dismissPopupViewControllerWithanimationType(0); }, Qt::QueuedConnection);
}

ViewController *storedOrder()
{
    selectEconomyPassenger();
    UpgradeOrder::Input in;
    // Today at 10:05, so the order time depends only on the run date.
    in.now = QDateTime(QDate::currentDate(), QTime(10, 5));
    in.paymentIndex = 0;
    in.currency = QStringLiteral("CNY");
    in.price = 1200;
    in.crewNo = QStringLiteral("860123");
    in.invoiceNo = QStringLiteral("1234567890");
    in.targetSeat = QStringLiteral("2A");
    in.newCabin = QStringLiteral("F");
    QVariantMap record =
        UpgradeOrder::build(UpgradeOrder::templateRecord(), *AppGlobals::instance().selectedPassenger(), in);
    // Inserted after build, so this status replaces whatever build put there.
    record.insert(QStringLiteral("orderStatus"), QStringLiteral("20"));
    const QString key = record.value(QStringLiteral("orderNo")).toString();
    DictManager(QString::fromLatin1(QueueFiles::UpgradeInvoice)).saveData(record, key);
    // Added only after saving: the stored record lacks the key field, while the copy handed to the
    // form carries it.
    record.insert(QString::fromLatin1(DictManager::PKeyField), key);
    auto *form = new vakoSeatUpgInvoiceVC;
    form->setDelegateObj(&frame());
    form->setRawData(record);
    frame().host = form;
    return form;
}
// A shopping screen for the economy passenger; with products, three sample products in the cart.
ViewController *shop(bool products)
{
    selectEconomyPassenger();
    // Cleared on every call, so a cart from an earlier entry doesn't carry over.
    SharedCart::reset();
    auto *screen = new vakoShoppingVC;
    screen->setDelegateObj(&frame());
    frame().host = screen;
    if (products) {
        const QStringList samples = vakoShoppingVC::sampleTexts();
        QList<ShoppingItem> items;
        // Uses samples 0, 2 and 5, so sampleTexts must hold at least six. Sample 0 gets quantity 2
        // and the others 1, so the cart holds four units in three lines.
        for (int i : {0, 2, 5}) {
            ShoppingItem item = *vakoShoppingVC::parseItem(samples.at(i));
            item.quty = i == 0 ? 2 : 1;
            items << item;
        }
        // The cart is filled after the screen is created.
        SharedCart::set(items);
    }
    return screen;
}

void fillConsignee(ViewController *vc)
{
    auto *screen = static_cast<vakoShoppingVC *>(vc);
    screen->tfFFPCardNbr()->setText(QStringLiteral("QV8800123456"));
    screen->tfConsigneeAddress()->setPlainText(QStringLiteral("上海市长宁区虹桥路2550号"));
    screen->tfConsigneePostCode()->setText(QStringLiteral("200335"));
    screen->tfOrderRemark()->setPlainText(QStringLiteral("工作日送货"));
}

ViewController *storedShopping()
{
    selectEconomyPassenger();
    SharedCart::reset();
    ShoppingCart cart;
    // Two sample products, one unit each. The order totals below are read back from this cart, not
    // computed here.
    cart.addItemToCart(vakoShoppingVC::parseItem(vakoShoppingVC::sampleTexts().at(0)));
    cart.addItemToCart(vakoShoppingVC::parseItem(vakoShoppingVC::sampleTexts().at(1)));
    ShoppingOrder::NewOrder order;
    // Today at 10:20.
    order.now = QDateTime(QDate::currentDate(), QTime(10, 20));
    order.items = cart.items();
    order.totalPoints = cart.total();
    order.totalCashCents = cart.totalCash();
    order.form = {QStringLiteral("QV8800123456"), QStringLiteral("杨丽"),
                  QStringLiteral("13900000000"),  QStringLiteral("上海市长宁区虹桥路2550号"),
                  QStringLiteral("200335"),       QStringLiteral("工作日送货")};
    order.crewNo = QStringLiteral("860123");
    QVariantMap record =
        ShoppingOrder::buildNew(ShoppingOrder::templateRecord(), *AppGlobals::instance().selectedPassenger(), order);
    const QString key = record.value(QStringLiteral("orderNo")).toString();
    // The record is saved under its own orderNo. As in storedOrder, the key field is added to the
    // copy only after saving.
    DictManager(QString::fromLatin1(QueueFiles::ShoppingOrder)).saveData(record, key);
    record.insert(QString::fromLatin1(DictManager::PKeyField), key);
    auto *screen = new vakoShoppingVC;
    screen->setDelegateObj(&frame());
    screen->setRawData(record);
    frame().host = screen;
    return screen;
}

FakeCameraBarcodeSource &fakeCamera()
{
    // One fake source for the whole run, so a prepare step can feed a scan to the scanner the
    // factory made.
    static FakeCameraBarcodeSource source;
    return source;
}

ViewController *scanner(bool camera)
{
    auto *screen = new vakoBarCodeScanVC;
    screen->setDelegateObj(&frame());
    if (camera) {
        // Static and never replaced, so every camera scanner dispatches to the same hidden
        // shopping screen, created on the first call.
        static vakoShoppingVC *behind = nullptr; // the cart the scanner adds to (not shown)
        if (!behind)
            behind = new vakoShoppingVC;
        screen->setDispatcher(behind);
        screen->setCapture(&fakeCamera());
    } else {
        // Without a camera, the global barcode source is cleared, so the scanner finds none.
        CameraBarcodeSource::setInstance(nullptr);
    }
    return screen;
}
} // namespace

QList<ScreenEntry> salesScreenEntries()
{
    return {
        {QStringLiteral("seatupg-popup"), popupHost, [](ViewController *host) { showPopup(host); }},
        {QStringLiteral("seatupg-popup-seatlist"), popupHost,
         [](ViewController *host) { showPopup(host)->selectSeat(); }},
        {QStringLiteral("seatupg-popup-price"), popupHost,
         [](ViewController *host) {
             vakoModalSeatUpg *popup = showPopup(host);
             popup->selectSeat();
             // pop() is checked because selectSeat may leave no price list open. choose(0) picks
             // its first row.
             if (popup->pop())
                 popup->pop()->choose(0);
         }},
        {QStringLiteral("seatupg-invoice"), [] { return invoice(QStringLiteral("CNY"), 1200, 0); },
         [](ViewController *vc) { fillInvoice(vc, QStringLiteral("1234567890")); }},
        {QStringLiteral("seatupg-invoice-errors"), [] { return invoice(QStringLiteral("CNY"), 1200, 0); },
         [](ViewController *vc) {
             fillInvoice(vc, QStringLiteral("12345"));
             // A short invoice number and a non-numeric paid amount are entered before btnSave, so
             // the save meets both.
             static_cast<vakoSeatUpgInvoiceVC *>(vc)->txtPaid()->setText(QStringLiteral("12a"));
             static_cast<vakoSeatUpgInvoiceVC *>(vc)->btnSave();
         }},
        {QStringLiteral("seatupg-invoice-points"), [] { return invoice(QStringLiteral("QVP"), 24000, 0); },
         [](ViewController *vc) { fillInvoice(vc, QString()); }},
        {QStringLiteral("seatupg-mco"), [] { return invoice(QStringLiteral("CNY"), 1200, 1); },
         [](ViewController *vc) { fillInvoice(vc, QStringLiteral("4019123456")); }},
        {QStringLiteral("seatupg-card-qr"), [] { return invoice(QStringLiteral("CNY"), 1200, 0); },
         [](ViewController *vc) { storeCardOrder(vc, false); }},
        {QStringLiteral("seatupg-card-pending"), [] { return invoice(QStringLiteral("CNY"), 1200, 0); },
         [](ViewController *vc) { storeCardOrder(vc, true); }},
        {QStringLiteral("seatupg-stored"), storedOrder},
        {QStringLiteral("shop-empty"), [] { return shop(false); }},
        {QStringLiteral("shop-cart"), [] { return shop(true); }, fillConsignee},
        {QStringLiteral("shop-quantity"), [] { return shop(true); },
         [](ViewController *vc) { static_cast<vakoShoppingVC *>(vc)->selectRow(0); }},
        {QStringLiteral("shop-errors"), [] { return shop(false); },
         [](ViewController *vc) {
             // A card number shorter than the one fillConsignee uses, entered into an otherwise
             // empty form before placing the order.
             static_cast<vakoShoppingVC *>(vc)->tfFFPCardNbr()->setText(QStringLiteral("QV88001"));
             static_cast<vakoShoppingVC *>(vc)->placeOrderModal();
         }},
        {QStringLiteral("shop-payment"), [] { return shop(true); },
         [](ViewController *vc) {
             fillConsignee(vc);
             static_cast<vakoShoppingVC *>(vc)->placeOrderModal();
         }},
        {QStringLiteral("shop-stored"), storedShopping},
        {QStringLiteral("scan-result"), [] { return scanner(true); },
         [](ViewController *) { fakeCamera().scan(vakoShoppingVC::sampleTexts().at(0), QStringLiteral("QRCode")); }},
        {QStringLiteral("scan-nocamera"), [] { return scanner(false); }},
    };
}
