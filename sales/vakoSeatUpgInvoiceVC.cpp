/*
 * Shows the upgrade invoice form and stores its order in the UpgradeInvoice queue. The seat popup
 * pushes it with a price array, currency, cabin, seat, route type and leg. viewDidLoad builds the
 * payment segment, with points only when UpgradeOrder::pointsOffered allows them, and loadKnown
 * fills the paper invoice and MCO labels, which are kept by name in m_labels. An invalid m_rawData
 * means a new order: the inputs are editable, and Save checks them, builds the record, queues it
 * and writes the seat back. A valid m_rawData is a stored order: m_lock is set, the inputs are
 * locked and Save only changes its status. For card payments, a Save title equal to m_payText
 * marks an order already queued, whose seat moves on the next Save and which Back removes again.
 */
#include "sales/vakoSeatUpgInvoiceVC.h"

#include "platform/Clock.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "sales/SalesWidgets.h"
#include "sales/order/OrderNumber.h"
#include "sales/order/OrderQr.h"
#include "sales/order/OrderQrPopup.h"
#include "sales/upgrade/UpgradeOrder.h"
#include "store/AppGlobals.h"
#include "store/Common.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>

namespace
{
// Height of the scrolling form content given to scrollingRoot; the widgets below are placed within
// it.
constexpr int kFormHeight = 816;

// One paper field: a small caption at x,y and, 20 below it, a value label of width w registered
// under name.
struct PaperField {
    const char *caption;
    const char *name;
    int x, y, w;
};

// The invoice and the MCO as the paper documents lay them out (captions above their values).
const PaperField kInvoiceFields[] = {
    {"旅客姓名 NAME OF PASSENGER", "lblPassengerName", 20, 14, 420},
    {"客票号 TICKET NO.", "lblTkne", 460, 14, 240},
    {"发票号 INVOICE NO.", "lblInvoiceNo", 720, 14, 240},
    {"自 FROM", "lblDeparture", 20, 78, 200},
    {"至 TO", "lblDestination", 240, 78, 200},
    {"承运人 CARRIER", "lblCarrier", 460, 78, 110},
    {"航班 FLIGHT", "lblFlight", 580, 78, 120},
    {"日期 DATE", "lblDate", 720, 78, 150},
    {"座位 SEAT", "lblSeat", 880, 78, 90},
    {"舱位 CLASS", "lblClass", 20, 142, 200},
    {"票价 FARE", "lblFare", 240, 142, 200},
    {"付款方式 FORM OF PAYMENT", "lblFormOfPay", 460, 142, 240},
    {"出票人 ISSUED BY", "lblDealer", 720, 142, 240},
    {"合计 TOTAL", "lblTotal", 20, 206, 420},
    {"状态 STATUS", "lblStatus", 460, 206, 240},
};
// The MCO has no seat or fare field, so lblSeat and lblFare have no MCO twin in SyncWithMCO.
const PaperField kMcoFields[] = {
    {"旅客姓名 NAME OF PASSENGER", "lblMCOPassengerName", 20, 14, 420},
    {"客票号 TICKET NO.", "lblMCOTkne", 460, 14, 240},
    {"MCO NO.", "lblMCOInvoiceNo", 720, 14, 240},
    {"自 FROM", "lblMCODeparture", 20, 78, 200},
    {"至 TO", "lblMCODestination", 240, 78, 200},
    {"承运人 CARRIER", "lblMCOCarrier", 460, 78, 110},
    {"航班 FLIGHT", "lblMCOFlight", 580, 78, 120},
    {"日期 DATE", "lblMCODate", 720, 78, 240},
    {"舱位 CLASS", "lblMCOClass", 20, 142, 200},
    {"付款方式 FORM OF PAYMENT", "lblMCOFormOfPay", 240, 142, 200},
    {"出票人 ISSUED BY", "lblMCODealer", 460, 142, 240},
    {"合计 TOTAL", "lblMCOTotal", 720, 142, 240},
    {"状态 STATUS", "lblMCOStatus", 20, 206, 420},
};

QLineEdit *textField(QWidget *parent, const QRect &frame, const QString &placeholder)
{
    auto *t = new QLineEdit(parent);
    t->setGeometry(frame);
    t->setPlaceholderText(placeholder);
    QFont f = t->font();
    f.setPointSize(16);
    t->setFont(f);
    return t;
}

// Turns a "yyyy-MM-dd" flight date into day plus upper-case English month; the fixed locale keeps
// month names English on any device, and an unparsable date gives "".
QString ddMMM(const QString &flightDate)
{
    const QDate d = QDate::fromString(flightDate, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return QString();
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("ddMMM")).toUpper();
}

} // namespace

vakoSeatUpgInvoiceVC::vakoSeatUpgInvoiceVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("升舱发票"));
}

QLabel *vakoSeatUpgInvoiceVC::label(const QString &name) const
{
    // An unknown name gives null, and callers dereference the result directly, so every name used
    // must come from the two field tables.
    return m_labels.value(name);
}

void vakoSeatUpgInvoiceVC::loadView()
{
    // scrollingRoot returns the scroll area and hands back its content widget through m_content,
    // which is the parent of every form widget below.
    QScrollArea *root =
        SalesWidgets::scrollingRoot(logicalSize(), kFormHeight, QStringLiteral("invoiceForm"), &m_content);

    QWidget *c = m_content;
    SalesWidgets::label(c, QRect(30, 12, 600, 36), QStringLiteral("机上升舱 · 收款凭证"), 22, QStringLiteral("white"));
    SalesWidgets::label(c, QRect(30, 58, 110, 40), QStringLiteral("付款方式"), 16, QStringLiteral("white"));
    // The placeholder only reserves the payment segment's frame; the segment is made in
    // viewDidLoad because its titles depend on the passenger's points.
    m_segPlaceholder = new QWidget(c);
    m_segPlaceholder->setGeometry(150, 58, 420, 40);
    // The price line; for stored orders loadKnown replaces it with the status segment or deletes
    // it, so it is null-checked before use.
    m_lblPayment = SalesWidgets::label(c, QRect(600, 58, 380, 40), QString(), 18, QStringLiteral("#ffcc66"));

    // The invoice-number caption, hidden with its tip, field and paper view when points are the
    // payment.
    m_invoiceTopThree =
        SalesWidgets::label(c, QRect(30, 106, 110, 40), QStringLiteral("发票号"), 16, QStringLiteral("white"));
    m_txtInvoiceNo = textField(c, QRect(150, 106, 300, 40), QString());
    m_invoiceTip = SalesWidgets::label(c, QRect(470, 106, 500, 40), QStringLiteral("请输入10位发票号或MCO号"), 14,
                                       QStringLiteral("#cccccc"));
    SalesWidgets::label(c, QRect(30, 152, 110, 40), QStringLiteral("收款数"), 16, QStringLiteral("white"));
    m_txtPaid = textField(c, QRect(150, 152, 300, 40), QString());
    SalesWidgets::label(c, QRect(30, 198, 110, 40), QStringLiteral("出票人工号"), 16, QStringLiteral("white"));
    m_txtEmpId = textField(c, QRect(150, 198, 300, 40), QString());

    m_invoiceView = new QScrollArea(c);
    m_invoiceView->setGeometry(20, 252, 984, 300);
    m_invoiceView->setFrameShape(QFrame::NoFrame);
    m_invoiceView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_invoiceView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_invoiceView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *paper = new QWidget;
    paper->resize(1024, 300);
    m_invoiceView->setWidget(paper);
    // Both papers sit at the same spot on one widget; only visibility chooses which one shows, and
    // both register their value labels.
    auto makePaper = [&](const QString &title, const PaperField *fields, size_t count, const QString &tint) {
        auto *v = new QWidget(paper);
        v->setGeometry(0, 0, 984, 300);
        v->setAttribute(Qt::WA_StyledBackground, true);
        v->setObjectName(QStringLiteral("paper"));
        v->setStyleSheet(QStringLiteral("#paper { background: %1; border-radius: 8px; }").arg(tint));
        SalesWidgets::label(v, QRect(20, 272, 944, 24), title, 11, QStringLiteral("#666666"))
            ->setAlignment(Qt::AlignRight);
        for (size_t i = 0; i < count; ++i) {
            const PaperField &f = fields[i];
            SalesWidgets::label(v, QRect(f.x, f.y, f.w, 18), QString::fromUtf8(f.caption), 10,
                                QStringLiteral("#777777"));
            QLabel *value =
                SalesWidgets::label(v, QRect(f.x, f.y + 20, f.w, 34), QString(), 17, QStringLiteral("#111111"));
            value->setObjectName(QString::fromLatin1(f.name));
            m_labels.insert(QString::fromLatin1(f.name), value);
        }
        return v;
    };
    m_viewInvoice = makePaper(QStringLiteral("航空运输电子客票行程单 · 升舱收费发票"), kInvoiceFields,
                              std::size(kInvoiceFields), QStringLiteral("#f4f1e6"));
    m_viewMCO = makePaper(QStringLiteral("MISCELLANEOUS CHARGES ORDER · 旅费证"), kMcoFields, std::size(kMcoFields),
                          QStringLiteral("#e8eef6"));

    m_btnCancel = SalesWidgets::button(c, QRect(30, 562, 200, 48), QStringLiteral("返回"), QColor(90, 90, 90));
    m_btnBarCode =
        SalesWidgets::button(c, QRect(412, 562, 200, 48), QStringLiteral("订单二维码"), QColor(40, 110, 170));
    m_btnSave = SalesWidgets::button(c, QRect(794, 562, 200, 48), QStringLiteral("保存"), QColor(196, 120, 20));
    // The QR button stays hidden until loadKnown shows it for a stored card order.
    m_btnBarCode->hide();

    connect(m_btnSave, &QAbstractButton::clicked, this, [this] { btnSave(); });
    connect(m_btnCancel, &QAbstractButton::clicked, this, [this] { btnBack(); });
    connect(m_btnBarCode, &QAbstractButton::clicked, this, [this] { popBarCode(); });
    // textChanged fires on setText too, so loadKnown and checkErrors also mirror values into the
    // paper labels through these handlers.
    connect(m_txtInvoiceNo, &QLineEdit::textChanged, this, [this] { inVoiceChanged(); });
    connect(m_txtPaid, &QLineEdit::textChanged, this, [this] { paidChanged(); });
    connect(m_txtEmpId, &QLineEdit::textChanged, this, [this] { empIdChanged(); });
    // The event filter catches focus on the invoice field, so its placeholder can be copied in.
    m_txtInvoiceNo->installEventFilter(this);
    setView(root);
    resetTextFields();
}

QString vakoSeatUpgInvoiceVC::payName(int index) const
{
    // An index outside the payment types gives a default entry with an empty name.
    return UpgradeOrder::paymentTypes().value(index).name;
}

int vakoSeatUpgInvoiceVC::selectedPayment() const
{
    // -1 until viewDidLoad creates the segment.
    return m_segFormOfPay ? m_segFormOfPay->selectedSegmentIndex() : -1;
}

void vakoSeatUpgInvoiceVC::viewDidLoad()
{
    // The class label shows the target cabin handed over by the popup; writeSeatBack and the new
    // order read the cabin from it.
    m_labels.value(QStringLiteral("lblClass"))->setText(m_desCabin);
    // This title also serves as a marker: a Save button showing it means a card order is already
    // queued.
    m_payText = QStringLiteral("支付成功");

    const auto pax = AppGlobals::instance().selectedPassenger();
    const bool points = UpgradeOrder::pointsOffered(pax ? pax->ffPoint() : QString(), m_priceArray, m_rawData);
    QStringList titles;
    // Two titles (cash, card), or three when points are offered; segment indexes match
    // paymentTypes indexes.
    for (int i = 0; i < (points ? 3 : 2); ++i)
        titles << UpgradeOrder::paymentTypes().at(i).title;
    m_segFormOfPay = new UISegmentedControl(titles, m_content);
    QFont f(QStringLiteral("HelveticaNeue-Light"));
    f.setPointSize(20);
    m_segFormOfPay->setFont(f);
    m_segFormOfPay->setGeometry(m_segPlaceholder->geometry());
    delete m_segPlaceholder;
    m_segPlaceholder = nullptr;
    m_segFormOfPay->show();
    connect(m_segFormOfPay, &UISegmentedControl::valueChanged, this,
            [this] { formOfPayChanged(m_segFormOfPay->selectedSegmentIndex()); });

    // The first offered payment type whose currency equals the currency handed over is
    // preselected. A points currency matches index 2 only when three segments exist; otherwise
    // index 0 stays.
    int initial = 0;
    if (!m_currency.isEmpty()) {
        for (int i = 0; i < titles.size(); ++i) {
            if (UpgradeOrder::paymentTypes().at(i).currency == m_currency) {
                initial = i;
                break;
            }
        }
    }
    m_segFormOfPay->setSelectedSegmentIndex(initial);
    const QString selectedCurrency = UpgradeOrder::paymentTypes().at(initial).currency;
    // The paid field starts from the price array under the chosen currency, and m_currency is set
    // to that type's currency.
    m_txtPaid->setText(m_priceArray.value(selectedCurrency).toString());
    m_currency = selectedCurrency;
    applyPointsLook(initial == 2);
    // Payment can be switched only when the CNY price reads as 1 or more.
    m_segFormOfPay->setEnabled(OrderNumber::readInt(m_priceArray.value(QStringLiteral("CNY")).toString()) >= 1);

    loadKnown();
    // The MCO shows for route type 1 and the invoice otherwise; this runs after loadKnown, which
    // may set route type 1 for a stored order.
    m_viewMCO->setVisible(m_tktType == 1);
    m_viewInvoice->setVisible(m_tktType != 1);
}

void vakoSeatUpgInvoiceVC::applyPointsLook(bool points)
{
    // Points payments need no invoice number, so its caption, tip, field and paper are hidden.
    for (QWidget *w : QList<QWidget *>{m_invoiceTopThree, m_invoiceTip, m_txtInvoiceNo, m_invoiceView})
        w->setVisible(!points);
}

void vakoSeatUpgInvoiceVC::formOfPayChanged(int index)
{
    // A negative index, as loadKnown passes for an unknown stored code, changes nothing.
    if (index < 0)
        return;
    // Whichever document is on show (invoice or MCO) names the payment chosen.
    m_labels.value(QStringLiteral("lblFormOfPay"))->setText(payName(index));
    m_labels.value(QStringLiteral("lblMCOFormOfPay"))->setText(payName(index));
    const QString currency = UpgradeOrder::paymentTypes().value(index).currency;
    const QString amount = m_priceArray.value(currency).toString();
    // A blank amount for the currency leaves the price, currency and paid field unchanged; only
    // the points look still follows the index.
    if (!Common::isBlankString(amount)) {
        // Clamped at zero before the unsigned cast.
        m_price = uint(qMax<qint64>(0, OrderNumber::readInt(amount)));
        // The currency first: the amount's change handler writes the totals with it.
        m_currency = currency;
        m_txtPaid->setText(QString::number(m_price));
        if (m_lblPayment)
            m_lblPayment->setText(QStringLiteral("价格 %1%2").arg(m_price).arg(currency));
    }
    applyPointsLook(index == 2);
}

void vakoSeatUpgInvoiceVC::statusChanged(int index)
{
    QLabel *status = m_labels.value(QStringLiteral("lblStatus"));
    QLabel *mcoStatus = m_labels.value(QStringLiteral("lblMCOStatus"));
    // Status 0 ("10", normal) hides the status on both papers; any other status shows its title.
    status->setVisible(index != 0);
    mcoStatus->setVisible(index != 0);
    const QString title = UpgradeOrder::statusTitles().value(index);
    status->setText(title);
    mcoStatus->setText(title);
}

void vakoSeatUpgInvoiceVC::reloadData()
{
    // loadKnown dereferences the widgets, so it runs only once the view exists.
    if (isViewLoaded())
        loadKnown();
}

bool vakoSeatUpgInvoiceVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtInvoiceNo && event->type() == QEvent::FocusIn)
        inVoiceEditBegin();
    // Event handling continues to ViewController.
    return ViewController::eventFilter(watched, event);
}

void vakoSeatUpgInvoiceVC::loadKnown()
{
    // The lookup result is dereferenced, so every name passed must be registered by makePaper.
    auto set = [this](const char *name, const QString &text) {
        m_labels.value(QString::fromLatin1(name))->setText(text);
    };
    if (m_rawData.isValid()) {
        // m_lock marks a stored order: from here on, Save only changes its status.
        m_lock = true;
        m_txtInvoiceNo->setEnabled(false);
        m_txtPaid->setEnabled(false);
        m_txtEmpId->setEnabled(false);
        const QVariantMap r = m_rawData.toMap();
        // The QR button shows only for paymentType "C".
        m_btnBarCode->setVisible(r.value(QStringLiteral("paymentType")).toString() == QLatin1String("C"));
        m_orderID = r.value(QStringLiteral("orderNo")).toString();
        // A value that is not a map has already given an empty map and order number above; the
        // alert returns to the previous screen.
        if (m_rawData.typeId() != QMetaType::QVariantMap) {
            QPointer<vakoSeatUpgInvoiceVC> self(this);
            auto *alert = new UIAlertViewBlock(
                QStringLiteral("发生错误"), QStringLiteral("没有找到数据或数据错误!"),
                [self](int) {
                    if (self && self->navigationController())
                        self->navigationController()->popViewControllerAnimated(true);
                },
                QStringLiteral("明白了"));
            alert->show();
            return;
        }
        // Only the first payment entry is read for the amount and currency.
        const QVariantMap payment = r.value(QStringLiteral("payments")).toList().value(0).toMap();
        const QVariantMap flight = r.value(QStringLiteral("flight")).toMap();
        const QVariantMap customer = r.value(QStringLiteral("customer")).toMap();
        const QVariantMap upgrade =
            r.value(QStringLiteral("cart")).toMap().value(QStringLiteral("seatUpgrade")).toMap();
        m_price = uint(qMax<qint64>(0, OrderNumber::readInt(payment.value(QStringLiteral("totalAmount")).toString())));
        m_currency = payment.value(QStringLiteral("currency")).toString();
        set("lblPassengerName", customer.value(QStringLiteral("eName")).toString() + u' ' +
                                    customer.value(QStringLiteral("cName")).toString());
        set("lblDeparture", flight.value(QStringLiteral("depApt")).toString());
        set("lblDestination", flight.value(QStringLiteral("arrApt")).toString());
        // The first two characters are the carrier and the rest is the flight number; "AB123"
        // gives carrier "AB" and flight "123".
        const QString flightNo = flight.value(QStringLiteral("flightNo")).toString();
        set("lblFlight", flightNo.mid(2));
        set("lblCarrier", flightNo.left(2));
        set("lblClass", customer.value(QStringLiteral("cabins")).toString());
        set("lblTkne", customer.value(QStringLiteral("ticketNo")).toString());
        // A flight number under 4 characters switches to the MCO: "123" gives route type 1, while
        // "1234" keeps the invoice.
        if (flightNo.mid(2).size() < 4)
            m_tktType = 1;
        set("lblDate", flight.value(QStringLiteral("flightDate")).toString());

        // indexOfCode gives -1 for an unknown code, and points may have no segment. Selection
        // happens only inside the segment range, with signals blocked, so formOfPayChanged runs
        // just once, explicitly, below.
        const int payIndex = UpgradeOrder::indexOfCode(r.value(QStringLiteral("paymentType")).toString());
        if (payIndex >= 0 && payIndex < m_segFormOfPay->numberOfSegments()) {
            const QSignalBlocker block(m_segFormOfPay);
            m_segFormOfPay->setSelectedSegmentIndex(payIndex);
        }
        formOfPayChanged(payIndex);
        m_segFormOfPay->setEnabled(false);

        m_txtEmpId->setText(r.value(QStringLiteral("crewNo")).toString());
        m_txtInvoiceNo->setText(upgrade.value(QStringLiteral("newTicketNo")).toString());
        m_txtPaid->setText(QString::number(m_price));
        m_seatNo = upgrade.value(QStringLiteral("newSeatNo")).toString();
        set("lblInvoiceNo", m_txtInvoiceNo->text());
    } else if (const auto pax = AppGlobals::instance().selectedPassenger()) {
        set("lblPassengerName", pax->passengerName() + u' ' + pax->chineseName());
        if (m_flightLeg) {
            set("lblDeparture", m_flightLeg->departCode + u' ' + m_flightLeg->departPlace);
            set("lblDestination", m_flightLeg->arrivalCode + u' ' + m_flightLeg->arrivalPlace);
        }
        set("lblCarrier", pax->flight_id.left(2));
        set("lblFlight", pax->flight_id.mid(2));
        set("lblDate", ddMMM(pax->flight_date));
        set("lblTkne", pax->tkne());
    }

    set("lblSeat", m_seatNo);
    set("lblFare", m_currency + QString::number(m_price));
    // Resetting the paid field fires paidChanged, which rewrites both totals with the current
    // currency.
    m_txtPaid->setText(QString::number(m_price));
    const QString paymentType = m_rawData.toMap().value(QStringLiteral("paymentType")).toString();
    // Stored non-points orders get a status segment in the price line's place, made only once so
    // reloadData does not stack segments.
    if (m_lock && paymentType != QLatin1String("P")) {
        if (!m_segStatus) {
            m_segStatus = new UISegmentedControl(UpgradeOrder::statusTitles(), m_content);
            QFont f(QStringLiteral("HelveticaNeue-Light"));
            f.setPointSize(20);
            m_segStatus->setFont(f);
            m_segStatus->setGeometry(m_lblPayment->geometry());
            m_segStatus->show();
            delete m_lblPayment;
            m_lblPayment = nullptr;
            connect(m_segStatus, &UISegmentedControl::valueChanged, this,
                    [this] { statusChanged(m_segStatus->selectedSegmentIndex()); });
        }
        // The stored status code maps to its segment: "20" gives 1, and an unknown code gives -1,
        // clamped to 0.
        const int status = qMax(0, int(UpgradeOrder::statusCodes().indexOf(
                                       m_rawData.toMap().value(QStringLiteral("orderStatus")).toString())));
        {
            const QSignalBlocker block(m_segStatus);
            m_segStatus->setSelectedSegmentIndex(status);
        }
        statusChanged(status);
        m_btnSave->setTitle(QStringLiteral("更改状态"));
    } else if (m_lock) {
        delete m_lblPayment;
        m_lblPayment = nullptr;
        m_btnSave->setEnabled(false);
        m_btnSave->hide();
    } else if (m_lblPayment) {
        m_lblPayment->setText(QStringLiteral("价格 %1%2").arg(m_price).arg(m_currency));
    }
    set("lblTotal", label(QStringLiteral("lblFare"))->text());
    SyncWithMCO();
}

void vakoSeatUpgInvoiceVC::SyncWithMCO()
{
    // For route type 1 the invoice field gets a fixed placeholder; focus copies it in, and the MCO
    // number uses it while the field is empty.
    if (m_tktType == 1)
        m_txtInvoiceNo->setPlaceholderText(QStringLiteral("4019"));
    const QList<QPair<const char *, const char *>> twins{{"lblCarrier", "lblMCOCarrier"},
                                                         {"lblClass", "lblMCOClass"},
                                                         {"lblDate", "lblMCODate"},
                                                         {"lblDealer", "lblMCODealer"},
                                                         {"lblFlight", "lblMCOFlight"},
                                                         {"lblFormOfPay", "lblMCOFormOfPay"},
                                                         {"lblPassengerName", "lblMCOPassengerName"},
                                                         {"lblStatus", "lblMCOStatus"},
                                                         {"lblTkne", "lblMCOTkne"},
                                                         {"lblTotal", "lblMCOTotal"}};
    for (const auto &[from, to] : twins)
        label(QString::fromLatin1(to))->setText(label(QString::fromLatin1(from))->text());
    for (const auto &[from, to] : QList<QPair<const char *, const char *>>{{"lblDeparture", "lblMCODeparture"},
                                                                           {"lblDestination", "lblMCODestination"}}) {
        const QString text = label(QString::fromLatin1(from))->text();
        // Departure and destination are cut to their first three characters when 4 or more long;
        // "ABC City" gives "ABC", and a 3-character value stays.
        label(QString::fromLatin1(to))->setText(text.size() >= 4 ? text.left(3) : text);
    }
    const QString number =
        m_txtInvoiceNo->text().isEmpty() ? m_txtInvoiceNo->placeholderText() : m_txtInvoiceNo->text();
    // The MCO number is "935" followed by the field's text, or by its placeholder when the field
    // is empty.
    label(QStringLiteral("lblMCOInvoiceNo"))->setText(QStringLiteral("935") + number);
}

void vakoSeatUpgInvoiceVC::inVoiceEditBegin()
{
    if (m_txtInvoiceNo->text().isEmpty())
        m_txtInvoiceNo->setText(m_txtInvoiceNo->placeholderText());
}

void vakoSeatUpgInvoiceVC::inVoiceChanged()
{
    label(QStringLiteral("lblInvoiceNo"))->setText(m_txtInvoiceNo->text());
    label(QStringLiteral("lblMCOInvoiceNo"))->setText(QStringLiteral("935") + m_txtInvoiceNo->text());
}

void vakoSeatUpgInvoiceVC::paidChanged()
{
    // The total uses m_currency as it stands at the time, which is why formOfPayChanged sets the
    // currency before the amount.
    label(QStringLiteral("lblTotal"))->setText(m_currency + m_txtPaid->text());
    label(QStringLiteral("lblMCOTotal"))->setText(label(QStringLiteral("lblTotal"))->text());
}

void vakoSeatUpgInvoiceVC::empIdChanged()
{
    label(QStringLiteral("lblDealer"))->setText(m_txtEmpId->text());
    label(QStringLiteral("lblMCODealer"))->setText(m_txtEmpId->text());
}

void vakoSeatUpgInvoiceVC::touchesEnded(const QList<QPointF> &)
{
    // A tap outside the fields takes focus from all three text fields.
    for (QLineEdit *field : {m_txtInvoiceNo, m_txtPaid, m_txtEmpId})
        field->clearFocus();
}

void vakoSeatUpgInvoiceVC::resetTextFields()
{
    for (QLineEdit *field : {m_txtInvoiceNo, m_txtPaid, m_txtEmpId})
        SalesWidgets::setBorder(field, 1, QStringLiteral("grey"));
}

int vakoSeatUpgInvoiceVC::checkErrors()
{
    // Validation is left to UpgradeOrder; points payments skip the invoice-number check.
    const UpgradeOrder::Check check = UpgradeOrder::checkErrors(m_txtInvoiceNo->text(), m_txtEmpId->text(),
                                                                m_txtPaid->text(), selectedPayment() == 2);
    // The trimmed values are written back, which mirrors them into the paper labels.
    m_txtInvoiceNo->setText(check.invoiceNo);
    m_txtEmpId->setText(check.empId);
    // All borders go back to grey first, then only the fields that failed this run get the thick
    // orange border.
    resetTextFields();
    m_errorMsg = check.errorMsg();
    m_inValidList.clear();
    if (check.invoiceFailed)
        m_inValidList << m_txtInvoiceNo;
    if (check.empIdFailed)
        m_inValidList << m_txtEmpId;
    if (check.paidFailed)
        m_inValidList << m_txtPaid;
    for (QWidget *w : std::as_const(m_inValidList))
        SalesWidgets::setBorder(static_cast<QLineEdit *>(w), 3, QStringLiteral("orange"));
    return check.failures();
}

void vakoSeatUpgInvoiceVC::btnSave(QObject *)
{
    view();
    if (checkErrors() > 0) {
        ProgressHUD::showErrorWithStatus(m_errorMsg, 2.0);
        return;
    }
    const int pay = selectedPayment();
    // New cash or card orders ask for the payment type to be confirmed first, unless the title
    // already shows m_payText (card order queued).
    if (!m_lock && (pay == 0 || pay == 1) && m_btnSave->currentTitle() != m_payText) {
        const QString type = UpgradeOrder::paymentTypes().at(pay).title;
        QPointer<vakoSeatUpgInvoiceVC> self(this);
        auto *alert = new UIAlertViewBlock(QStringLiteral("请确认支付方式！"),
                                           QStringLiteral("系统识别当前支付方式为") + type +
                                               QStringLiteral("，您确定使用") + type + QStringLiteral("方式支付么？"),
                                           [self](int index) {
                                               // Index 0 is "确定" and saves; "取消" does nothing.
                                               if (self && index == 0)
                                                   self->saveSeatUpgOrder();
                                           },
                                           QStringLiteral("确定"), {QStringLiteral("取消")});
        // "确定" goes ahead though it stands in the cancel position.
        alert->setKeyButtonIndexes(0, 1);
        alert->show();
        return;
    }
    saveSeatUpgOrder();
}

void vakoSeatUpgInvoiceVC::saveSeatUpgOrder()
{
    // Stored orders only change status; new orders go through storeNewOrder.
    if (m_lock)
        storeStatusChange();
    else
        storeNewOrder();
}

void vakoSeatUpgInvoiceVC::showSaveFailed()
{
    UIAlertView::showAlert(QStringLiteral("保存失败"), QStringLiteral("记录未能保存，请重试。"),
                           QStringLiteral("知道了"));
}

void vakoSeatUpgInvoiceVC::writeSeatBack()
{
    const auto pax = AppGlobals::instance().selectedPassenger();
    // Nothing is written without a passenger or for a forced upgrade ("NA").
    if (!pax || m_seatNo == QLatin1String("NA"))
        return;
    // Seat and class columns come from UpgradeOrder::writeBack, with the class built from the
    // target cabin on the class label.
    pax->UpdateInfo(UpgradeOrder::writeBack(*pax, m_seatNo, label(QStringLiteral("lblClass"))->text()), pax->ID);
}

void vakoSeatUpgInvoiceVC::storeNewOrder()
{
    const auto pax = AppGlobals::instance().selectedPassenger();
    if (!pax) {
        UIAlertView::showAlert(QStringLiteral("信息错误!"), QStringLiteral("信息检验错误,请先同步航班信息!"),
                               QStringLiteral("知道了"));
        return;
    }
    // The second Save of a queued card order only moves the seat and leaves; nothing is stored
    // again.
    if (m_btnSave->currentTitle() == m_payText) {
        // The card payment went through: the order is stored already, only the seat moves now.
        writeSeatBack();
        if (m_delegate)
            m_delegate->switchView(3);
        return;
    }

    UpgradeOrder::Input in;
    in.now = Clock::currentDateTime();
    in.paymentIndex = selectedPayment();
    in.currency = m_currency;
    in.price = m_price;
    in.crewNo = m_txtEmpId->text();
    in.invoiceNo = m_txtInvoiceNo->text();
    in.targetSeat = m_seatNo;
    in.newCabin = label(QStringLiteral("lblClass"))->text();
    {
        const AppGlobals &g = AppGlobals::instance();
        DataManager dm;
        // Legs are re-read for the current flight; an out-of-range leg index leaves the leg empty,
        // and build then leaves out its keys.
        const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
        if (g.currentLegIndex() >= 0 && g.currentLegIndex() < legs.size())
            in.leg = legs.at(g.currentLegIndex());
    }
    const QVariantMap record = UpgradeOrder::build(UpgradeOrder::templateRecord(), *pax, in);
    // The order number made by build keys the record in the queue and is kept for Back and status
    // changes.
    m_orderID = record.value(QStringLiteral("orderNo")).toString();

    // A record with fields the queue cannot store is refused before anything is written.
    if (!DictManager::unstorableFields(record, m_orderID).isEmpty()) {
        UIAlertView::showAlert(QStringLiteral("保存失败"), DictManager::unstorableTextMessage(),
                               QStringLiteral("知道了"));
        return;
    }
    DictManager queue(QString::fromLatin1(QueueFiles::UpgradeInvoice));
    if (!queue.saveData(record, m_orderID)) {
        showSaveFailed();
        return;
    }

    QPointer<vakoSeatUpgInvoiceVC> self(this);
    // Non-card orders move the seat at once; card orders move it only on the later Save that sees
    // m_payText.
    if (selectedPayment() != 1) {
        writeSeatBack();
        auto *alert = new UIAlertViewBlock(
            QStringLiteral("升舱成功!"), QStringLiteral("升舱成功,相关信息已记录！\n请在航班到港后提交服务器。"),
            [self](int) {
                if (self && self->m_delegate)
                    self->m_delegate->switchView(3);
            },
            QStringLiteral("确认"));
        alert->show();
        return;
    }
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("升舱成功!"),
        QStringLiteral("升舱成功,相关信息已记录！\n请在航班到港后提交服务器。您是否现在就要显示订单二维码？"),
        [self, record](int index) {
            if (!self)
                return;
            if (index != 1) {
                if (self->m_delegate)
                    self->m_delegate->switchView(3);
                return;
            }
            self->view()->setFocus();
            // The title marks the card order as queued. m_rawData becomes the queued record plus
            // its primary key, for the QR, and the inputs are locked while m_lock stays false.
            self->m_btnSave->setTitle(self->m_payText);
            QVariantMap stored = record;
            stored.insert(QString::fromLatin1(DictManager::PKeyField), self->m_orderID);
            self->m_rawData = stored;
            self->popBarCode();
            for (QWidget *w :
                 QList<QWidget *>{self->m_txtInvoiceNo, self->m_txtPaid, self->m_txtEmpId, self->m_segFormOfPay})
                w->setEnabled(false);
        },
        QStringLiteral("暂时不用"), {QStringLiteral("打开二维码")});
    alert->show();
}

void vakoSeatUpgInvoiceVC::storeStatusChange()
{
    DictManager queue(QString::fromLatin1(QueueFiles::UpgradeInvoice));
    // A missing or unreadable queue counts as empty, so the order is reported as gone.
    const QVariantMap stored = queue.loadDict().value_or(QVariantMap{});
    if (m_orderID.isEmpty() || !stored.contains(m_orderID)) {
        UIAlertView::showAlert(QStringLiteral("信息错误!"), QStringLiteral("信息检验错误,储存的升舱信息已不存在！"),
                               QStringLiteral("知道了"));
        return;
    }
    QVariantMap record = stored.value(m_orderID).toMap();
    const int status = m_segStatus ? m_segStatus->selectedSegmentIndex() : 0;
    // The segment index picks the status code; an index outside the codes stores an empty string.
    record.insert(QStringLiteral("orderStatus"), UpgradeOrder::statusCodes().value(status));
    // Nulls in the record become strings before it is saved back.
    if (!queue.saveData(DictManager::dictionaryByReplacingNullsWithStrings(record), m_orderID)) {
        showSaveFailed();
        return;
    }
    QPointer<vakoSeatUpgInvoiceVC> self(this);
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("升舱发票状态已更新"), QStringLiteral("升舱发票状态更新已记录！\n请在航班到港后提交服务器。"),
        [self](int) {
            if (self && self->m_delegate)
                self->m_delegate->switchView(3);
        },
        QStringLiteral("确认"));
    alert->show();
}

void vakoSeatUpgInvoiceVC::btnBack(QObject *)
{
    // Going back while the title shows m_payText removes the queued card order, so only card
    // orders finished by the second Save stay queued.
    if (isViewLoaded() && m_btnSave->currentTitle() == m_payText && !m_orderID.isEmpty()) {
        DictManager queue(QString::fromLatin1(QueueFiles::UpgradeInvoice));
        queue.delKey(m_orderID);
    }
    // Stored orders return through the delegate's view 22; new orders pop the navigation stack.
    if (m_rawData.isValid()) {
        if (m_delegate)
            m_delegate->switchView(22);
        return;
    }
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void vakoSeatUpgInvoiceVC::popBarCode(QObject *)
{
    // The QR comes from m_rawData: the stored order, or the record set after a new card order is
    // queued.
    OrderQrPopup::show(m_delegate, getBarCodeImg(m_rawData.toMap()));
}

QImage vakoSeatUpgInvoiceVC::getBarCodeImg(const QVariantMap &record)
{
    return OrderQr::image(OrderQr::upgradeText(record));
}
