/*
 * Builds and runs the seat-upgrade popup. loadView lays out every widget in code, and viewDidLoad
 * fills them from the selected passenger and from the leg that SeatUpgradeModel loads. The seat
 * button asks the model for its seat list, which can end in a forced-upgrade alert, a "full" alert
 * or a list popover. A chosen row goes back to the model, and the price and currency labels are
 * then refreshed for the yuan/points segment. Confirm asks the model to check the target seat and
 * payment. When that passes, it hands the model's price array, cabin and leg to
 * vakoSeatUpgInvoiceVC, together with the label texts for seat, price and currency, and dismisses
 * the popup.
 */
#include "sales/upgrade/vakoModalSeatUpg.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/widgets/ACSegmentedControl.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "sales/SalesWidgets.h"
#include "sales/order/OrderNumber.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "store/AppGlobals.h"
#include "store/records/PassengerEntity.h"

#include <QLabel>
#include <QListWidget>

namespace
{
// Size of the popup root; the title and flight-section labels span its full width.
constexpr QSize kPopupSize(640, 400);
constexpr int kSeatListWidth = 100;
constexpr int kRowHeight = 44;
} // namespace

vakoModalSeatUpg::vakoModalSeatUpg(const QString &nibName, QObject *parent) : ViewController(nibName, parent) {}

void vakoModalSeatUpg::showUpgradeConfirm(const QString &seatNo, const QPixmap &memberLevel)
{
    // view() comes first, as in selectSeat and didUpgraded, so the widgets that loadView creates
    // exist before they are written.
    view();
    m_fromSeatNo->setText(seatNo);
    m_memberLevel = memberLevel;
    // The member-level picture replaces the current-seat image; the pixmap is also kept in
    // m_memberLevel.
    m_currentSeatImgV->setImage(memberLevel.toImage());
}

void vakoModalSeatUpg::loadView()
{
    auto *v = new QWidget;
    v->resize(kPopupSize);
    v->setObjectName(QStringLiteral("seatUpgradePopup"));
    // A plain QWidget paints a stylesheet background only with WA_StyledBackground, so this
    // attribute is what makes the rounded dark panel appear.
    v->setAttribute(Qt::WA_StyledBackground, true);
    v->setStyleSheet(QStringLiteral("#seatUpgradePopup { background: rgb(30, 30, 30); border-radius: 10px; }"));

    auto *title = SalesWidgets::label(v, QRect(0, 14, kPopupSize.width(), 30), QString(), 18, QStringLiteral("white"),
                                      Qt::AlignCenter);
    title->setText(QStringLiteral("机上升舱"));
    m_flightSection = SalesWidgets::label(v, QRect(0, 46, kPopupSize.width(), 24), QString(), 13,
                                          QStringLiteral("white"), Qt::AlignCenter);

    m_currentSeatImgV = new UIImageView(v);
    m_currentSeatImgV->setGeometry(110, 90, 100, 100);
    m_currentSeatImgV->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    m_fromSeatNo =
        SalesWidgets::label(v, QRect(110, 194, 100, 30), QString(), 20, QStringLiteral("white"), Qt::AlignCenter);

    m_upgradeAnim = new UIImageView(v);
    m_upgradeAnim->setGeometry(250, 115, 120, 50);
    m_upgradeAnim->setContentMode(UIImageView::ContentMode::ScaleAspectFit);

    m_upgradeSeatBtn = new UIButton(v);
    m_upgradeSeatBtn->setGeometry(410, 90, 100, 100);
    m_upgradeSeatBtn->setBackgroundImage(Images::imageNamed(QStringLiteral("VacantSeatFront.png")));
    m_toSeatNo =
        SalesWidgets::label(v, QRect(410, 194, 100, 30), QString(), 20, QStringLiteral("white"), Qt::AlignCenter);
    // The to-seat label is the popup's record of the chosen seat: it starts as "?", and
    // didUpgraded hands its text to m_model.confirm and to the invoice.
    m_toSeatNo->setText(QStringLiteral("?"));

    m_tktType = new ACSegmentedControl(QStringList{QStringLiteral("国内线"), QStringLiteral("地区、国际线")}, v);
    m_tktType->setGeometry(60, 244, 250, 34);
    m_tktType->setSelectedSegmentIndex(0);

    auto *paymentSegment = new QWidget(v); // where the currency choice goes
    paymentSegment->setGeometry(330, 244, 250, 34);

    m_upgradePrice = SalesWidgets::label(v, QRect(60, 290, 330, 40), QString(), 22, QStringLiteral("white"),
                                         Qt::AlignRight | Qt::AlignVCenter);
    m_currency = SalesWidgets::label(v, QRect(400, 290, 180, 40), QString(), 16, QStringLiteral("white"),
                                     Qt::AlignLeft | Qt::AlignVCenter);

    m_closeBtn = SalesWidgets::button(v, QRect(60, 344, 250, 40), QStringLiteral("取消"), QColor(90, 90, 90));
    m_confirmBtn = SalesWidgets::button(v, QRect(330, 344, 250, 40), QStringLiteral("确认升舱"), QColor(196, 120, 20));

    // Segment 0 is yuan and 1 is points; the selected index goes to priceLabels and to confirm.
    m_priceSegment = new UISegmentedControl(QStringList{QStringLiteral("人民币"), QStringLiteral("积分")}, v);
    QFont f(QStringLiteral("HelveticaNeue-Light"));
    f.setPointSize(16);
    m_priceSegment->setFont(f);
    // The route type reads at the size of the currency beside it.
    m_tktType->setFont(f);
    // The price segment takes the placeholder's frame and the placeholder is deleted straight
    // after, so nothing may keep a pointer to it.
    m_priceSegment->setGeometry(paymentSegment->geometry());
    delete paymentSegment;
    m_priceSegment->setSelectedSegmentIndex(0);

    // Every action is connected with this as the context object, so the connections end when the
    // popup is destroyed.
    connect(m_upgradeSeatBtn, &QAbstractButton::clicked, this, [this] { selectSeat(m_upgradeSeatBtn); });
    connect(m_confirmBtn, &QAbstractButton::clicked, this, [this] { didUpgraded(); });
    connect(m_closeBtn, &QAbstractButton::clicked, this, [this] { dismissMe(); });
    connect(m_priceSegment, &UISegmentedControl::valueChanged, this, [this] { showPrice(); });
    setView(v);
}

void vakoModalSeatUpg::viewDidLoad()
{
    const auto pax = AppGlobals::instance().selectedPassenger();
    m_fromSeatNo->setText(pax ? pax->seatNo() : QString());
    // The leg must be loaded before flightEntity is read below for the route type and the flight
    // section.
    m_model.loadLeg();
    // Until a seat is chosen, the price and currency labels together read as a prompt to choose a
    // seat.
    m_upgradePrice->setText(QStringLiteral("请选择"));
    m_currency->setText(QStringLiteral("座位"));

    const auto &leg = m_model.flightEntity();
    // A leg marked "I" preselects the regional/international segment; any other leg, or none,
    // keeps the domestic one set in loadView.
    if (leg && leg->intOrDom == QLatin1String("I")) {
        m_tktType->setSelectedSegmentIndex(1);
        m_tktType->setLastSegIndex(1);
    }
    // The alert names the route type chosen here and is handed to the control as its confirmation
    // alert for a change.
    const QString recognised =
        m_tktType->selectedSegmentIndex() == 1 ? QStringLiteral("地区、国际线") : QStringLiteral("国内线");
    m_tktType->setConfirmAlert(new UIAlertView(QStringLiteral("请确认航线类型"),
                                               QStringLiteral("系统识别本航班为") + recognised +
                                                   QStringLiteral("，您确实需要修改航线类型吗？"),
                                               nullptr, QStringLiteral("哦，我错了！"), {QStringLiteral("确认修改")}));
    if (leg)
        m_flightSection->setText(leg->departPlace + QStringLiteral(" - ") + leg->arrivalPlace);

    m_upgradeAnim->setAnimationImages({Images::imageNamed(QStringLiteral("anim_forword_01.png")),
                                       Images::imageNamed(QStringLiteral("anim_forword_02.png")),
                                       Images::imageNamed(QStringLiteral("anim_forword_03.png"))});
    // The three forward frames loop over an animation duration of 1.0 while the popup is shown.
    m_upgradeAnim->setAnimationDuration(1.0);
    m_upgradeAnim->startAnimating();
}

void vakoModalSeatUpg::selectSeat(QWidget *sender)
{
    view();
    // NoSeatMap offers a forced upgrade, Full only informs, and Offered goes on to build the seat
    // list.
    switch (m_model.openSeatList()) {
    case SeatUpgradeModel::SeatListResult::NoSeatMap: {
        // The callback holds a QPointer, so an answer given after the popup is destroyed is
        // dropped.
        QPointer<vakoModalSeatUpg> self(this);
        auto *alert = new UIAlertViewBlock(QStringLiteral("缺少舱位信息"),
                                           QStringLiteral("对不起，没有获得舱位信息，您是否要强制升舱？"),
                                           [self](int index) {
                                               if (self)
                                                   self->forcedUpgradeAnswer(index);
                                           },
                                           QStringLiteral("取消"), {QStringLiteral("强制升舱")});
        alert->show();
        return;
    }
    case SeatUpgradeModel::SeatListResult::Full:
        UIAlertView::showAlert(QStringLiteral("升舱舱位已满"),
                               QStringLiteral("对不起，由于升舱舱位已坐满或空座已锁位，无法升舱了!"),
                               QStringLiteral("知道了"));
        return;
    case SeatUpgradeModel::SeatListResult::Offered:
        break;
    }
    // An earlier popover is scheduled for deletion first, so repeated taps do not stack lists.
    if (m_pop)
        m_pop->deleteLater();
    // The seat list is read once, so the popover rows and its height both come from the same list.
    const QStringList seats = m_model.tableData();
    m_pop = new ListPopover(seats, QSize(kSeatListWidth, 220), view());
    QListWidget *list = m_pop->listView();
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: #2a2a2a; border: none; color: white; }"
                       "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 110); border-radius: 2px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The seats read at the size of the seat numbers beside the list, where the chosen one goes.
    list->setFont(m_toSeatNo->font());
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(kSeatListWidth, kRowHeight));
        // Rows alternate shades: odd rows get the lighter grey (67) and even rows the darker one
        // (42).
        item->setBackground(row % 2 ? QColor(67, 67, 67) : QColor(42, 42, 42));
        item->setForeground(Qt::white);
    }
    connect(m_pop, &ListPopover::chosen, this, [this](int row) { tableViewDidSelectRow(row); });
    // When an action passes no sender, the list opens beside the seat button.
    const QWidget *anchor = sender ? sender : m_upgradeSeatBtn;
    m_pop->presentFromRect(anchor->geometry(), Popover::Side::Right);
    // The content height comes from the model for the seat count and is set after presenting.
    m_pop->setContentSize(QSize(kSeatListWidth, SeatUpgradeModel::popoverHeight(int(seats.size()))));
}

void vakoModalSeatUpg::tableViewDidSelectRow(int row)
{
    // value() yields an empty string for a row outside tableData, so a stale or bad row is
    // ignored.
    const QString seat = m_model.tableData().value(row);
    if (seat.isEmpty())
        return;
    m_toSeatNo->setText(seat);
    // The model learns the seat before showPrice, so priceLabels prices the new seat; the old
    // price is cleared in between.
    m_model.chooseSeat(seat);
    m_upgradePrice->clear();
    if (m_pop)
        m_pop->dismiss();
    showPrice();
}

void vakoModalSeatUpg::showPrice()
{
    // The model formats both label texts for the chosen segment; this runs on a segment change and
    // after each seat choice.
    const auto labels = m_model.priceLabels(m_priceSegment->selectedSegmentIndex());
    m_upgradePrice->setText(labels.first);
    m_currency->setText(labels.second);
}

void vakoModalSeatUpg::forcedUpgradeAnswer(int buttonIndex)
{
    // Only button 1 ("强制升舱") acts; cancel leaves the seat label as it was.
    if (buttonIndex != 1)
        return;
    // "NA" is the forced-upgrade seat: the order's target seat becomes "NA", and the invoice skips
    // writing a seat back for it.
    m_toSeatNo->setText(QStringLiteral("NA"));
    if (m_pop)
        m_pop->dismiss();
}

void vakoModalSeatUpg::didUpgraded(QObject *)
{
    view();
    // The model checks the seat text and payment segment; each failure shows its own alert and
    // stops before any invoice is made.
    switch (m_model.confirm(m_toSeatNo->text(), m_priceSegment->selectedSegmentIndex())) {
    case SeatUpgradeModel::ConfirmError::NoSeat: {
        QPointer<vakoModalSeatUpg> self(this);
        auto *alert = new UIAlertViewBlock(
            QStringLiteral("请先选择座位"), QStringLiteral("请按右边座位选一个升舱座位"),
            [self](int) {
                if (self)
                    self->selectSeat(self->m_upgradeSeatBtn);
            },
            QStringLiteral("好的"));
        alert->show();
        return;
    }
    case SeatUpgradeModel::ConfirmError::NoPrice:
        UIAlertView::showAlert(QStringLiteral("机上升舱"), QStringLiteral("运价有误，请联系营销委！"),
                               QStringLiteral("确定"));
        return;
    case SeatUpgradeModel::ConfirmError::TooFewPoints:
        UIAlertView::showAlert(QStringLiteral("机上升舱"), QStringLiteral("旅客积分不足！"), QStringLiteral("确定"));
        return;
    case SeatUpgradeModel::ConfirmError::None:
        break;
    }

    auto *invoice = new vakoSeatUpgInvoiceVC(QStringLiteral("SeatUpgInvoice_iPad"));
    invoice->setDelegateObj(m_controllerDelegate);
    invoice->setPriceArray(m_model.priceArray());
    // The price is read back from the label and clamped at zero before the unsigned cast, so a
    // negative reading cannot wrap.
    invoice->setPrice(uint(qMax<qint64>(0, OrderNumber::readInt(m_upgradePrice->text()))));
    invoice->setCurrency(m_currency->text());
    invoice->setDesCabin(m_model.seatCabin());
    invoice->setSeatNo(m_toSeatNo->text());
    invoice->setTktType(uint(m_tktType->selectedSegmentIndex()));
    invoice->setFlightLeg(m_model.flightEntity());
    // With no parent navigation the invoice is deleted unused; the popup is dismissed either way.
    if (m_parentNav)
        m_parentNav->pushViewController(invoice, NavigationController::rotateTransition(0.3));
    else
        invoice->deleteLater();
    if (m_controllerDelegate)
        m_controllerDelegate->dismissPopupViewControllerWithanimationType(0);
}

void vakoModalSeatUpg::dismissMe(QObject *)
{
    if (m_controllerDelegate)
        m_controllerDelegate->dismissPopupViewControllerWithanimationType(5);
}
