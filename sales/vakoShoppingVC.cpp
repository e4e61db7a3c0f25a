/*
 * Runs the in-flight shopping screen: a cart of scanned goods with its totals on the left, the
 * member and delivery details on the right, and a check that leads to the payment popup. The
 * screen works in two modes. A new order is filled from the selected passenger. A stored order set
 * through m_rawData is shown with its cart locked, and the scan button there shows the order's QR
 * picture instead. Cart contents pass through SharedCart: reloadData runs fillForm, loads m_cart
 * from SharedCart, then redraws the totals and the rows. Every later cart change goes through
 * m_cart, then updateOrder and reloadTable.
 */
#include "sales/vakoShoppingVC.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "sales/SalesWidgets.h"
#include "sales/order/OrderQr.h"
#include "sales/order/OrderQrPopup.h"
#include "sales/scan/vakoBarCodeScanVC.h"
#include "sales/shopping/vakoPaymentModalVC.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// The form's full height; scrollingRoot makes it scroll when the frame is shorter than this.
constexpr int kFormHeight = 816;
constexpr int kRowHeight = 65;

// Maps a member card type to the label shown before the card number. Any type other than G, S or C
// gives an empty string, and the callers then keep the label text they already have.
QString cardClass(const QString &type)
{
    if (type == QLatin1String("G"))
        return QStringLiteral("金卡号");
    if (type == QLatin1String("S"))
        return QStringLiteral("银卡号");
    if (type == QLatin1String("C"))
        return QStringLiteral("会员号");
    return QString();
}

// One cart row: title, subtitle, and the delete button a left swipe reveals.
class CartRow : public QWidget
{
public:
    // Even rows use shade 42 and odd rows 67, both at alpha 204, so neighbouring rows stand apart.
    // The delete button starts hidden. A left swipe shows it and a swipe in any other direction
    // hides it again.
    CartRow(const QString &title, const QString &subtitle, bool even, std::function<void()> onDelete)
    {
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("background: rgba(%1, %1, %1, 204);").arg(even ? 42 : 67));
        SalesWidgets::label(this, QRect(16, 6, 480, 30), title, 16);
        SalesWidgets::label(this, QRect(16, 34, 480, 24), subtitle, 13, QStringLiteral("#dddddd"));
        m_delete = SalesWidgets::button(this, QRect(440, 10, 90, 45), QStringLiteral("删除"), QColor(200, 40, 40));
        m_delete->hide();
        QObject::connect(m_delete, &QAbstractButton::clicked, this, [onDelete] { onDelete(); });
        m_swipe = new SwipeRecognizer(this);
        QObject::connect(m_swipe, &SwipeRecognizer::swiped, this,
                         [this](int direction) { m_delete->setVisible(direction == SwipeRecognizer::Left); });
    }
    UIButton *deleteButton() const { return m_delete; }
    SwipeRecognizer *swipe() const { return m_swipe; }

private:
    UIButton *m_delete = nullptr;
    SwipeRecognizer *m_swipe = nullptr;
};
} // namespace

vakoShoppingVC::vakoShoppingVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("机上购物"));
}

vakoShoppingVC::~vakoShoppingVC() = default;

void vakoShoppingVC::loadView()
{
    // The form scrolls when the frame leaves it less than its own height.
    QScrollArea *root =
        SalesWidgets::scrollingRoot(logicalSize(), kFormHeight, QStringLiteral("shoppingForm"), &m_content);
    QWidget *c = m_content;

    SalesWidgets::label(c, QRect(30, 16, 400, 36), QStringLiteral("机上购物"), 22);
    // Stays empty for a new order; fillForm writes a stored order's number here.
    m_orderNbr = SalesWidgets::label(c, QRect(700, 8, 300, 50), QString(), 13);
    m_orderNbr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_cartRect = new QWidget(c);
    m_cartRect->setGeometry(20, 64, 560, 450);
    m_table = new QListWidget(m_cartRect);
    m_table->setGeometry(0, 0, 560, 330);
    m_table->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // A swipe on a row shows its delete button alone: the swipe keeps its release from the list.
    connect(m_table, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectRow(m_table->row(item)); });
    SalesWidgets::label(m_cartRect, QRect(10, 340, 120, 30), QStringLiteral("合计"), 15);
    SalesWidgets::label(m_cartRect, QRect(10, 374, 120, 30), QStringLiteral("优惠"), 15);
    SalesWidgets::label(m_cartRect, QRect(10, 408, 120, 34), QStringLiteral("应付"), 17);
    m_orderTotal = SalesWidgets::label(m_cartRect, QRect(140, 340, 410, 30), QStringLiteral("0"), 15);
    m_orderDiscount = SalesWidgets::label(m_cartRect, QRect(140, 374, 410, 30), QStringLiteral("-0"), 15);
    m_orderPayment =
        SalesWidgets::label(m_cartRect, QRect(140, 408, 410, 34), QStringLiteral("0"), 20, QStringLiteral("#ffcc66"));
    for (QLabel *l : {m_orderTotal, m_orderDiscount, m_orderPayment})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_lblFFPName = SalesWidgets::label(c, QRect(610, 64, 400, 30), QString(), 15);
    m_lblFFPClass = SalesWidgets::label(c, QRect(610, 104, 110, 36), QStringLiteral("会员号"), 15);
    m_tfFFPCardNbr = new QLineEdit(c);
    m_tfFFPCardNbr->setGeometry(720, 104, 280, 36);
    SalesWidgets::label(c, QRect(610, 146, 110, 30), QStringLiteral("积分"), 15);
    // A tap on the points flips them with a mask, for when the passenger would rather not show them.
    m_milePoints = new QWidget(c);
    m_milePoints->setGeometry(720, 146, 280, 30);
    m_lblFFPPoint = SalesWidgets::label(m_milePoints, QRect(0, 0, 280, 30), QString(), 15);
    // The mask label starts hidden over the points label. toggleMilePoints swaps the two, so one
    // tap shows the mask and the next shows the points again.
    SalesWidgets::label(m_milePoints, QRect(0, 0, 280, 30), QStringLiteral("******"), 15)->hide();
    m_milePoints->installEventFilter(this);
    SalesWidgets::label(c, QRect(610, 186, 110, 36), QStringLiteral("收货人"), 15);
    m_tfConsigneeName = new QLineEdit(c);
    m_tfConsigneeName->setGeometry(720, 186, 280, 36);
    SalesWidgets::label(c, QRect(610, 232, 110, 36), QStringLiteral("联系电话"), 15);
    m_tfConsigneePhone = new QLineEdit(c);
    m_tfConsigneePhone->setGeometry(720, 232, 280, 36);
    SalesWidgets::label(c, QRect(610, 278, 110, 36), QStringLiteral("配送地址"), 15);
    m_tfConsigneeAddress = new UITextView(c);
    m_tfConsigneeAddress->setObjectName(QStringLiteral("tfConsigneeAddress"));
    m_tfConsigneeAddress->setGeometry(720, 278, 280, 80);
    SalesWidgets::label(c, QRect(610, 368, 110, 36), QStringLiteral("邮编"), 15);
    m_tfConsigneePostCode = new QLineEdit(c);
    m_tfConsigneePostCode->setGeometry(720, 368, 280, 36);
    SalesWidgets::label(c, QRect(610, 414, 110, 36), QStringLiteral("备注"), 15);
    m_tfOrderRemark = new UITextView(c);
    m_tfOrderRemark->setObjectName(QStringLiteral("tfOrderRemark"));
    m_tfOrderRemark->setGeometry(720, 414, 280, 80);
    // The inputs read at the size of their labels.
    for (QWidget *field : QList<QWidget *>{m_tfFFPCardNbr, m_tfConsigneeName, m_tfConsigneePhone, m_tfConsigneeAddress,
                                           m_tfConsigneePostCode, m_tfOrderRemark})
        SalesWidgets::setTextSize(field, 15);

    m_btnClearCart = SalesWidgets::button(c, QRect(20, 550, 170, 48), QStringLiteral("清空购物车"), QColor(90, 90, 90));
    m_btnScan = SalesWidgets::button(c, QRect(420, 550, 200, 48), QStringLiteral("扫描商品"), QColor(40, 110, 170));
    m_btnPlaceOrder = SalesWidgets::button(c, QRect(800, 550, 200, 48), QStringLiteral("下 单"), QColor(196, 120, 20));
    // With range 0 to 0 the bar shows as busy without a value. It stays hidden until the scanner
    // is opened.
    auto *busy = new QProgressBar(c);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setGeometry(630, 564, 140, 20);
    m_loadingView = busy;

    connect(m_btnClearCart, &QAbstractButton::clicked, this, [this] { clearCart(); });
    connect(m_btnPlaceOrder, &QAbstractButton::clicked, this, [this] { placeOrderModal(); });
    // The same button opens the scanner for a new order and shows the QR picture for a stored one.
    connect(m_btnScan, &QAbstractButton::clicked, this, [this] {
        if (m_rawData.isValid())
            popBarCode();
        else
            openBarCodeScanner();
    });
    setView(root);
}

bool vakoShoppingVC::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on the points area counts. The event still goes on to the base filter, so it
    // is not consumed here.
    if (watched == m_milePoints && event->type() == QEvent::MouseButtonRelease)
        toggleMilePoints(m_milePoints);
    return ViewController::eventFilter(watched, event);
}

// Flips every child widget of carrier, which assumes exactly one of them is visible at a time.
// With the points shown and the mask hidden, one call hides the points and shows the mask.
void vakoShoppingVC::toggleMilePoints(QWidget *carrier)
{
    if (!carrier)
        return;
    for (QObject *child : carrier->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            w->setVisible(w->isHidden());
    }
}

void vakoShoppingVC::viewDidLoad()
{
    m_empID.clear();
    m_loadingView->hide();
    // The passenger is read once, when the view loads. fillForm uses it only for a new order.
    m_pax = AppGlobals::instance().selectedPassenger();
    resetBorders();
    reloadData();
}

ShoppingOrder::OrderForm vakoShoppingVC::form() const
{
    return {m_tfFFPCardNbr->text(),        m_tfConsigneeName->text(),
            m_tfConsigneePhone->text(),    m_tfConsigneeAddress->toPlainText(),
            m_tfConsigneePostCode->text(), m_tfOrderRemark->toPlainText()};
}

// In stored-order mode the record drives everything: the cart is locked, the card number can't be
// edited, the clear button is hidden and the order button is retitled. The items are also written
// into SharedCart, so that reloadData loads them into m_cart right after.
void vakoShoppingVC::fillForm()
{
    if (m_rawData.isValid()) {
        const QVariantMap r = m_rawData.toMap();
        const QVariantMap customer = r.value(QStringLiteral("customer")).toMap();
        m_btnClearCart->hide();
        m_orderNbr->setText(
            QStringLiteral("订单号\n%1").arg(r.value(QString::fromLatin1(DictManager::PKeyField)).toString()));
        m_orderNbr->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_lblFFPName->setText(
            QStringLiteral("%1 %2 %3 %4")
                .arg(r.value(QStringLiteral("flight")).toMap().value(QStringLiteral("flightNo")).toString(),
                     customer.value(QStringLiteral("seatNo")).toString(),
                     customer.value(QStringLiteral("eName")).toString(),
                     customer.value(QStringLiteral("cName")).toString()));
        const QString cls = cardClass(r.value(QStringLiteral("CardType")).toString());
        if (!cls.isEmpty())
            m_lblFFPClass->setText(cls);
        m_tfFFPCardNbr->setText(customer.value(QStringLiteral("ffpNo")).toString());
        m_tfFFPCardNbr->setEnabled(false);
        m_tfConsigneeName->setText(customer.value(QStringLiteral("consignee")).toString());
        m_tfConsigneePhone->setText(customer.value(QStringLiteral("consigneeMobile")).toString());
        m_tfConsigneeAddress->setPlainText(customer.value(QStringLiteral("address")).toString());
        m_tfConsigneePostCode->setText(customer.value(QStringLiteral("postCode")).toString());
        m_tfOrderRemark->setPlainText(r.value(QStringLiteral("orderComment")).toString());
        m_empID = r.value(QStringLiteral("crewNo")).toString();
        const QList<ShoppingItem> items = ShoppingOrder::itemsOfRecord(r);
        SharedCart::set(items);
        m_table->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        m_btnPlaceOrder->setTitle(QStringLiteral("修 改 订 单"));
        // Any line with a cash price makes a cash part, however large (a damaged record may pass any count).
        bool hasCash = false;
        for (const ShoppingItem &item : items)
            hasCash = hasCash || (item.quty > 0 && item.cashCents() > 0);
        m_btnScan->setTitle(QStringLiteral("二维码"));
        m_btnScan->setVisible(hasCash);
        m_btnScan->setEnabled(hasCash);
        return;
    }
    // With no selected passenger the new-order form stays blank.
    if (!m_pax)
        return;
    m_lblFFPName->setText(QStringLiteral("%1 %2 %3%4")
                              .arg(m_pax->flightId(), m_pax->SeatNbr.trimmed(), m_pax->Name, m_pax->chineseName()));
    m_tfConsigneeName->setText(m_pax->chineseName());
    m_tfConsigneePhone->setText(m_pax->passengerTel());
    m_tfFFPCardNbr->setText(m_pax->FFNo);
    m_lblFFPPoint->setText(m_pax->FFPoint);
    const QString cls = cardClass(m_pax->ffType());
    if (!cls.isEmpty())
        m_lblFFPClass->setText(cls);
}

void vakoShoppingVC::reloadData()
{
    if (!isViewLoaded())
        return;
    // fillForm must run before SharedCart is read, because for a stored order it is fillForm that
    // puts the record's items into SharedCart.
    fillForm();
    const std::optional<QList<ShoppingItem>> shared = SharedCart::items();
    m_cart.load(shared.value_or(QList<ShoppingItem>{}));
    // The totals labels are rewritten only when SharedCart returns a list. Otherwise they keep
    // their current text.
    if (shared)
        updateOrder();
    reloadTable();
}

void vakoShoppingVC::updateOrder()
{
    m_orderTotal->setText(m_cart.orderTotal());
    m_orderDiscount->setText(m_cart.orderDiscount());
    m_orderPayment->setText(m_cart.orderPayment());
}

// Rebuilds every row from scratch. Each row's delete callback holds its row index, so the rows
// must be rebuilt after any change that shifts the indices. For example, after deleting row 1 of
// 3, the old row 2 becomes row 1.
void vakoShoppingVC::reloadTable()
{
    m_table->clear();
    for (int row = 0; row < m_cart.rowCount(); ++row) {
        const ShoppingItem item = m_cart.itemAt(row);
        auto *cell = new QListWidgetItem(m_table);
        cell->setSizeHint(QSize(540, kRowHeight));
        auto *widget = new CartRow(QStringLiteral("%1 %2").arg(item.pid, item.name), ShoppingCart::subtitle(item),
                                   row % 2 == 0, [this, row] { deleteRow(row); });
        m_table->setItemWidget(cell, widget);
    }
}

void vakoShoppingVC::addItemToCart(const std::optional<ShoppingItem> &item)
{
    // view() is called first so the view is loaded before the labels and table are written.
    view();
    // No item means the scanned text was not recognised as a product. The user is told, and the
    // cart is left as it was.
    if (!item) {
        UIAlertView::showAlert(QStringLiteral("商品编码错误"), QStringLiteral("对不起，您添加的不是Airvend的商品！"),
                               QStringLiteral("取消"));
        return;
    }
    // A false result means the new total would not fit. The cart is unchanged, so only the alert
    // is shown and nothing is redrawn.
    if (!m_cart.addItemToCart(item)) {
        refuseTooLarge();
        return;
    }
    updateOrder();
    reloadTable();
}

void vakoShoppingVC::refuseTooLarge()
{
    UIAlertView::showAlert(QStringLiteral("订单金额太大"),
                           QStringLiteral("对不起，购物车的合计金额超出了可以记录的范围，购物车没有改变！"),
                           QStringLiteral("取消"));
}

void vakoShoppingVC::selectRow(int row)
{
    // Quantities can't be changed on a stored order or for a row outside the cart.
    if (m_rawData.isValid() || row < 0 || row >= m_cart.rowCount())
        return;
    m_selectedItem = m_cart.itemAt(row);
    auto *content = new QWidget;
    content->setStyleSheet(QStringLiteral("background: #2a2a2a; color: white;"));
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(m_selectedItem->name);
    title->setAlignment(Qt::AlignCenter);
    SalesWidgets::setTextSize(title, 16);
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("HelveticaNeue-Light"));
    f.setPixelSize(28);
    label->setFont(f);
    auto *stepper = new QSpinBox;
    stepper->setRange(1, 9999);
    stepper->setSingleStep(1);
    // The stepper starts at the item's quantity, raised to 1 if that is 0. Its range is 1 to 9999.
    stepper->setValue(int(qMax<quint32>(1, m_selectedItem->quty)));
    stepper->setProperty("tag", 601);
    stepper->setMinimumHeight(40);
    stepper->setAlignment(Qt::AlignCenter);
    stepper->setStyleSheet(QStringLiteral("QSpinBox { font-size: 20px; background: white; color: black; }"
                                          "QSpinBox::up-button, QSpinBox::down-button { width: 36px; }"));
    label->setProperty("tag", 202);
    layout->addWidget(title);
    layout->addWidget(label);
    layout->addWidget(stepper);
    // The text under the title follows the stepper, showing the quantity wording ShoppingCart
    // builds for the current value.
    const auto relabel = [this, label, stepper] {
        label->setText(ShoppingCart::quantityText(m_selectedItem, stepper->value()));
    };
    relabel();
    connect(stepper, &QSpinBox::valueChanged, label, relabel);
    m_stepper = stepper;
    // Only one quantity popover is open at a time. An older one is dismissed first, which applies
    // its own quantity through its dismissed handler.
    if (m_pv)
        m_pv->dismiss();
    m_pv = new Popover(content, QSize(400, 180), m_cartRect);
    const QString pid = m_selectedItem->pid;
    // The quantity is applied when the popover closes, not at each step. The item is found by pid
    // rather than by row. If the new total is too large the alert is shown, and the totals and
    // rows are still redrawn.
    connect(m_pv, &Popover::dismissed, this, [this, pid, stepper] {
        if (!m_cart.setQuantity(pid, quint32(stepper->value())))
            refuseTooLarge();
        updateOrder();
        reloadTable();
    });
    const QRect rowRect = m_table->visualItemRect(m_table->item(row));
    // The popover points at the tapped row, with the row's rectangle mapped from the list into the
    // cart area it is shown in.
    m_pv->presentFromRect(QRect(m_table->mapTo(m_cartRect, rowRect.topLeft()), rowRect.size()), Popover::Side::Right);
}

void vakoShoppingVC::deleteRow(int row)
{
    if (m_rawData.isValid() || row < 0 || row >= m_cart.rowCount())
        return;
    // The item is taken from itemArray at the same index the rows were built with.
    m_cart.removeItem(m_cart.itemArray().at(row));
    updateOrder();
    // The row's own button is being clicked: rebuild once that click is over.
    QTimer::singleShot(0, this, [this] { reloadTable(); });
}

void vakoShoppingVC::clearCart(QObject *)
{
    // The alert can outlive the screen, so the callback checks the guarded pointer before it
    // touches the controller.
    QPointer<vakoShoppingVC> self(this);
    auto *alert = new UIAlertViewBlock(QStringLiteral("购物车清空确认"), QStringLiteral("请确认真的要清除购物车吗？"),
                                       [self](int index) {
                                           // Index 1 is the single confirm button; the cancel
                                           // button and any other index leave the cart as it is.
                                           if (!self || index != 1)
                                               return;
                                           // The cart is cleared in SharedCart, and reloadData
                                           // then reloads m_cart and redraws from it.
                                           SharedCart::set({});
                                           self->reloadData();
                                       },
                                       QStringLiteral("取消操作"), {QStringLiteral("确认清除")});
    alert->show();
}

void vakoShoppingVC::openBarCodeScanner(QObject *)
{
    m_loadingView->show();
    // The 100 ms delay lets the busy bar show before the scanner is built. The scanner reports
    // back through setDispatcher(this). With no delegate to present it, the scanner is deleted.
    QTimer::singleShot(100, this, [this] {
        auto *scanner = new vakoBarCodeScanVC(QStringLiteral("BarCodeScan"));
        scanner->setDelegateObj(m_delegate);
        scanner->setDispatcher(this);
        if (m_delegate)
            m_delegate->presentViewController(scanner, true);
        else
            scanner->deleteLater();
    });
}

// Sets every input back to the normal thin grey border before validation outlines the failing
// ones.
void vakoShoppingVC::resetBorders()
{
    for (QWidget *w : QList<QWidget *>{m_tfFFPCardNbr, m_tfConsigneeName, m_tfConsigneePhone, m_tfConsigneePostCode,
                                       m_tfConsigneeAddress, m_tfOrderRemark})
        SalesWidgets::setBorder(w, 1, QStringLiteral("grey"));
}

bool vakoShoppingVC::checkValidation()
{
    // The check works on a copy of the form. Its fields are then written back to the inputs, so
    // any change the check made to them is shown.
    ShoppingOrder::OrderForm f = form();
    // A stored order shown again keeps its payments: only a new order is paid from the cart's totals.
    const ShoppingOrder::Check check =
        ShoppingOrder::checkValidation(m_cart.rowCount(), m_rawData.isValid() || m_cart.fits(), f);
    m_tfFFPCardNbr->setText(f.cardNo);
    m_tfConsigneeName->setText(f.consignee);
    m_tfConsigneePhone->setText(f.phone);
    m_tfConsigneeAddress->setPlainText(f.address);
    m_tfConsigneePostCode->setText(f.postCode);
    m_tfOrderRemark->setPlainText(f.remark);
    resetBorders();
    m_inValidList.clear();
    using F = ShoppingOrder::Field;
    const QMap<F, QWidget *> controls{{F::CardNo, m_tfFFPCardNbr},          {F::Consignee, m_tfConsigneeName},
                                      {F::Phone, m_tfConsigneePhone},       {F::Address, m_tfConsigneeAddress},
                                      {F::PostCode, m_tfConsigneePostCode}, {F::Remark, m_tfOrderRemark}};
    // Each failed field is outlined in orange with width 3 and added to m_inValidList. The error
    // text for all of them is kept in m_errorMsg.
    for (F field : check.failed) {
        m_inValidList << controls.value(field);
        SalesWidgets::setBorder(controls.value(field), 3, QStringLiteral("orange"));
    }
    m_errorMsg = check.errorMsg();
    return check.passed();
}

void vakoShoppingVC::placeOrderModal(QObject *)
{
    if (!checkValidation()) {
        // The error text stays up for three seconds, and the payment popup is not opened.
        ProgressHUD::showErrorWithStatus(m_errorMsg, 3.0);
        return;
    }
    auto *payment = new vakoPaymentModalVC(QStringLiteral("PaymentModal"));
    // The amount passed on is the text of the displayed payable label, so it is only as current as
    // the last updateOrder.
    payment->setAmount(m_orderPayment->text());
    payment->setControllerDelegate(m_delegate);
    payment->setParentDelegate(this);
    if (m_delegate)
        m_delegate->presentPopupViewController(payment, 5, 0);
    else
        payment->deleteLater();
}

// Fixed product lines that test() runs through parseItem to fill the cart without a scanner.
QStringList vakoShoppingVC::sampleTexts()
{
    return {QStringLiteral("01|真丝围巾|6901234567890|A|0,398-28000;0,698-15000;0,898-2000"),
            QStringLiteral("01|保温杯|6902345678901|A|0,128-9000"),
            QStringLiteral("01|飞机模型 A321|6903456789012|A|0,0-22000"),
            QStringLiteral("01|免税香水 50ml|6904567890123|B|0,560-0"),
            QStringLiteral("01|蓝牙耳机|6905678901234|A|0,299-12000;0,599-0"),
            QStringLiteral("01|旅行颈枕|6906789012345|A|0,1.5-4"),
            QStringLiteral("01|纪念徽章套装|6907890123456|C|0,45-3000")};
}

// A caller can pass its own generator to get a repeatable pick. Otherwise a generator seeded from
// random_device is used. Each call adds one sample picked with equal chance among all samples.
void vakoShoppingVC::test(std::mt19937 *random)
{
    const QStringList samples = sampleTexts();
    std::mt19937 fallback{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(samples.size()) - 1);
    addItemToCart(parseItem(samples.at(pick(random ? *random : fallback))));
}

QImage vakoShoppingVC::getBarCodeImgNew(const QVariantMap &record)
{
    // The picture is the QR encoding of the order text ShoppingOrder builds from record.
    return OrderQr::image(ShoppingOrder::qrText(record));
}

void vakoShoppingVC::popBarCode(const QVariantMap &record)
{
    // An empty record means the stored order this screen shows. The picture is shown in a popup
    // presented through the delegate.
    OrderQrPopup::show(m_delegate, getBarCodeImgNew(record.isEmpty() ? m_rawData.toMap() : record));
}
