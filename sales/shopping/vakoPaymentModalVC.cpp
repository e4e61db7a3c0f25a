/*
 * Runs the payment popup that finishes a shopping order. loadView builds the widgets, and
 * viewDidLoad fills in the amount, the crew number from the shopping screen and the item count
 * from the shared cart. confirmOrder checks the crew number, saves through saveOrder and reports
 * the outcome. saveOrder corrects the stored order when the shopping screen holds raw data, and
 * otherwise builds a new one from the template. Either way it stores the record in the shopping
 * queue under its order number. On success the shared cart is emptied, the popup closes and the
 * shopping screen reloads.
 */
#include "sales/shopping/vakoPaymentModalVC.h"

#include "platform/Clock.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "sales/SalesWidgets.h"
#include "sales/shopping/ShoppingOrder.h"
#include "sales/vakoShoppingVC.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QLineEdit>

vakoPaymentModalVC::vakoPaymentModalVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent) {}

void vakoPaymentModalVC::loadView()
{
    auto *v = new QWidget;
    v->resize(480, 330);
    v->setObjectName(QStringLiteral("paymentPopup"));
    v->setAttribute(Qt::WA_StyledBackground, true);
    v->setStyleSheet(QStringLiteral("#paymentPopup { background: rgb(30, 30, 30); border-radius: 10px; }"));
    SalesWidgets::label(v, QRect(0, 16, 480, 32), QStringLiteral("确认支付"), 19)->setAlignment(Qt::AlignCenter);
    SalesWidgets::label(v, QRect(40, 70, 120, 40), QStringLiteral("应付"), 16);
    m_lblAmount = SalesWidgets::label(v, QRect(150, 70, 290, 40), QString(), 24, QStringLiteral("#ffcc66"));
    m_lblAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCurrency =
        SalesWidgets::label(v, QRect(40, 112, 400, 24), QStringLiteral("人民币 / 积分"), 12, QStringLiteral("#bbbbbb"));
    m_lblCurrency->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SalesWidgets::label(v, QRect(40, 146, 120, 34), QStringLiteral("商品数量"), 16);
    m_lblQuty = SalesWidgets::label(v, QRect(150, 146, 290, 34), QString(), 16);
    m_lblQuty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SalesWidgets::label(v, QRect(40, 196, 120, 40), QStringLiteral("乘务员工号"), 16);
    m_tfEmpCode = new QLineEdit(v);
    m_tfEmpCode->setGeometry(170, 196, 270, 40);
    SalesWidgets::setTextSize(m_tfEmpCode, 16);
    SalesWidgets::setBorder(m_tfEmpCode, 1, QStringLiteral("grey"));
    auto *close = SalesWidgets::button(v, QRect(40, 262, 190, 46), QStringLiteral("取消"), QColor(90, 90, 90));
    auto *confirm = SalesWidgets::button(v, QRect(250, 262, 190, 46), QStringLiteral("确认支付"), QColor(196, 120, 20));
    connect(close, &QAbstractButton::clicked, this, [this] { dismissMe(); });
    connect(confirm, &QAbstractButton::clicked, this, [this] { confirmOrder(); });
    // textEdited fires only for typing, not for setText, so the screen's crew number follows the
    // user's keystrokes and the trimmed text written back by checkValidation does not loop through
    // here.
    connect(m_tfEmpCode, &QLineEdit::textEdited, this, [this] { syncEmpId(); });
    setView(v);
}

void vakoPaymentModalVC::viewDidLoad()
{
    // m_shopvc is copied from the parent delegate only here, so setParentDelegate must come before
    // the view loads; until then syncEmpId does nothing and saveOrder returns Failed.
    m_shopvc = m_parentDelegate;
    m_lblAmount->setText(m_amount);
    m_tfEmpCode->setText(m_shopvc ? m_shopvc->empID() : QString());
    // With no shared cart, the items and the count label stay empty. The count sums quantities, so
    // rows of 3 and 1 show "4件".
    if (const std::optional<QList<ShoppingItem>> shared = SharedCart::items()) {
        m_cartItems = *shared;
        qint64 count = 0;
        for (const ShoppingItem &item : m_cartItems)
            count += item.quty;
        m_lblQuty->setText(QStringLiteral("%1件").arg(count));
    }
}

void vakoPaymentModalVC::syncEmpId()
{
    if (m_shopvc)
        m_shopvc->setEmpID(m_tfEmpCode->text());
}

void vakoPaymentModalVC::dismissMe(QObject *)
{
    if (m_controllerDelegate)
        m_controllerDelegate->dismissPopupViewControllerWithanimationType(5);
}

bool vakoPaymentModalVC::checkValidation()
{
    QString crewNo = m_tfEmpCode->text();
    const ShoppingOrder::Check check = ShoppingOrder::checkCrewNo(crewNo);
    // The trimmed crew number goes back into the field because saveOrder reads the field again
    // when it stores the order.
    m_tfEmpCode->setText(crewNo);
    // A failed check draws a 3-wide orange border; a pass restores the 1-wide grey border set in
    // loadView.
    SalesWidgets::setBorder(m_tfEmpCode, check.passed() ? 1 : 3,
                            check.passed() ? QStringLiteral("grey") : QStringLiteral("orange"));
    m_errorMsg = check.errorMsg();
    return check.passed();
}

void vakoPaymentModalVC::confirmOrder(QObject *)
{
    view();
    if (!checkValidation()) {
        ProgressHUD::showErrorWithStatus(m_errorMsg, 3.0);
        return;
    }
    m_tfEmpCode->clearFocus();
    QVariantMap saved;
    switch (saveOrder(&saved)) {
    case SaveResult::Saved:
        break;
    case SaveResult::Failed:
        // The popup and the cart stay, so the crew can try again.
        UIAlertView::showAlert(QStringLiteral("保存失败"), QStringLiteral("记录未能保存，请重试。"),
                               QStringLiteral("知道了"));
        return;
    case SaveResult::Unstorable:
        UIAlertView::showAlert(QStringLiteral("保存失败"), DictManager::unstorableTextMessage(),
                               QStringLiteral("知道了"));
        return;
    case SaveResult::Gone:
        // Trying again cannot help: the order has gone to the server, so there is nothing left to change.
        UIAlertView::showAlert(QStringLiteral("订单已不存在"),
                               QStringLiteral("对不起，储存的Airvend订单已不存在，可能已提交服务器，订单没有修改！"),
                               QStringLiteral("取消"));
        dismissMe();
        return;
    }
    // report runs before the cart is emptied and the screen reloaded, while m_shopvc still holds
    // the totals it reads.
    report(saved);
    SharedCart::set({});
    // The screen pointer is copied before dismissMe, so the reload does not go through this
    // popup's members afterwards; the QPointer turns null if the screen is deleted.
    QPointer<vakoShoppingVC> shop = m_shopvc;
    dismissMe();
    if (shop)
        shop->reloadData();
}

vakoPaymentModalVC::SaveResult vakoPaymentModalVC::saveOrder(QVariantMap *saved)
{
    if (!m_shopvc)
        return SaveResult::Failed;
    const ShoppingOrder::OrderForm form = m_shopvc->form();
    DictManager queue(QString::fromLatin1(QueueFiles::ShoppingOrder));
    QVariantMap record;
    // A valid rawData means the screen shows an order already stored, so the record is corrected
    // and keeps its order number instead of getting a new one.
    if (m_shopvc->rawData().isValid()) {
        record = ShoppingOrder::updateStored(m_shopvc->rawData().toMap(), form, m_tfEmpCode->text());
        // An accepted upload removes the order from the queue; storing it again would sell it twice.
        const std::optional<QVariantMap> queued = queue.loadDict();
        // An unreadable queue counts as a failure, so a missing file is never taken for an
        // uploaded order.
        if (!queued)
            return SaveResult::Failed;
        const QString key = record.value(QStringLiteral("orderNo")).toString();
        // An empty key skips this check and ends in the Failed return below.
        if (!key.isEmpty() && !queued->contains(key))
            return SaveResult::Gone;
    } else {
        const auto pax = m_shopvc->pax();
        if (!pax)
            return SaveResult::Failed;
        ShoppingOrder::NewOrder order;
        order.now = Clock::currentDateTime();
        order.items = m_cartItems;
        order.totalPoints = m_shopvc->total();
        order.totalCashCents = m_shopvc->totalCash();
        order.form = form;
        order.crewNo = m_tfEmpCode->text();
        const AppGlobals &g = AppGlobals::instance();
        DataManager dm;
        const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
        // An index outside the stored legs leaves order.leg empty, and the order is built without
        // a leg.
        if (g.currentLegIndex() >= 0 && g.currentLegIndex() < legs.size())
            order.leg = legs.at(g.currentLegIndex());
        record = ShoppingOrder::buildNew(ShoppingOrder::templateRecord(), *pax, order);
    }
    const QString key = record.value(QStringLiteral("orderNo")).toString();
    // This check runs before the write, so a character the queue file cannot hold gets its own
    // message instead of a plain failed save.
    if (!key.isEmpty() && !DictManager::unstorableFields(record, key).isEmpty())
        return SaveResult::Unstorable;
    // An empty order number cannot key the queue, so it counts as a failure.
    if (key.isEmpty() || !queue.saveData(record, key))
        return SaveResult::Failed;
    *saved = record;
    return SaveResult::Saved;
}

void vakoPaymentModalVC::report(const QVariantMap &saved)
{
    // Without a cash total, or with the screen gone, only a plain notice is shown; with cash, the
    // crew is offered the QR code.
    const bool hasCash = m_shopvc && m_shopvc->totalCash() > 0;
    if (!hasCash) {
        UIAlertView::showAlert(QStringLiteral("保存成功"),
                               QStringLiteral("Airvend订单已记录！\n请在航班到港后提交服务器。"),
                               QStringLiteral("确定"));
        return;
    }
    // The alert's callback runs after confirmOrder has dismissed this popup, so it captures only a
    // guarded screen pointer and the order number, never this.
    QPointer<vakoShoppingVC> shop = m_shopvc;
    const QString key = saved.value(QStringLiteral("orderNo")).toString();
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("保存成功"),
        QStringLiteral("Airvend订单已记录！\n请在航班到港后提交服务器。您是否现在就要显示订单二维码？"),
        [shop, key](int index) {
            // Any other button index, or a deleted screen, leaves the QR code unshown.
            if (!shop || index != 1)
                return;
            shop->view()->setFocus();
            DictManager queue(QString::fromLatin1(QueueFiles::ShoppingOrder));
            // The record is read back from the queue and given the queue key under PKeyField,
            // which the stored record lacks. A missing queue or key yields a record holding only
            // that key.
            QVariantMap record = queue.loadDict().value_or(QVariantMap{}).value(key).toMap();
            record.insert(QString::fromLatin1(DictManager::PKeyField), key);
            shop->popBarCode(record);
        },
        QStringLiteral("继续购物"), {QStringLiteral("打开二维码")});
    alert->show();
}
