#pragma once

#include "platform/frame/RecordEditor.h"
#include "platform/ui/ViewController.h"
#include "sales/shopping/ShoppingCart.h"
#include "sales/shopping/ShoppingOrder.h"

#include <QPointer>
#include <QVariant>

#include <memory>
#include <random>

class MainFrameServices;
#include "platform/ui/Popover.h"
class QLabel;
class QLineEdit;
class QListWidget;
class UITextView;
#include <QSpinBox>
class UIButton;
class _PassengerEntity;

// The in-flight shopping screen: the crew scans products into the cart (priced in yuan and points),
// changes quantities, fills in the consignee and places the order through the payment popup. Also shows
// a stored order from the upload queue, whose consignee details can be corrected.
class vakoShoppingVC : public ViewController, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoShoppingVC(const QString &nibName = QStringLiteral("Shopping_iPad"), QObject *parent = nullptr);
    ~vakoShoppingVC() override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored shopping order (with its "_PKEY") to show or change; reloadData() then shows it.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }
    void reloadData() override;

    void loadView() override;
    void viewDidLoad() override;

    // The scanner's calls.
    static std::optional<ShoppingItem> parseItem(const QString &text) { return ShoppingCart::parseItem(text); }
    void addItemToCart(const std::optional<ShoppingItem> &item);
    QWidget *loadingView() const { return m_loadingView; }

    // Actions.
    void openBarCodeScanner(QObject *sender = nullptr);
    void placeOrderModal(QObject *sender = nullptr);
    void clearCart(QObject *sender = nullptr);
    // The tap on the points: every direct child of the tapped view flips between hidden and shown.
    void toggleMilePoints(QWidget *carrier);
    QWidget *milePointsView() const { return m_milePoints; }
    // Adds one of the sample product texts (picked by the given number generator); no control reaches it.
    void test(std::mt19937 *random = nullptr);
    static QStringList sampleTexts();
    // The QR code of a stored order record (with "_PKEY"); rawData() when none is given.
    void popBarCode(const QVariantMap &record = {});
    static QImage getBarCodeImgNew(const QVariantMap &record);

    // Quantity popover of a row; closing it applies the stepper's value.
    void selectRow(int row);
    Popover *quantityPopover() const { return m_pv; }
    QSpinBox *quantityStepper() const { return m_stepper; }
    // The swipe's delete button of a row.
    void deleteRow(int row);

    bool checkValidation();
    QString errorMsg() const { return m_errorMsg; }
    QList<QWidget *> inValidList() const { return m_inValidList; }

    // What the payment popup reads and writes.
    std::shared_ptr<const _PassengerEntity> pax() const { return m_pax; }
    const ShoppingCart &cartModel() const { return m_cart; }
    qint64 total() const { return m_cart.total(); }
    qint64 totalCash() const { return m_cart.totalCash(); }
    QString empID() const { return m_empID; }
    void setEmpID(const QString &id) { m_empID = id; }
    ShoppingOrder::OrderForm form() const;

    QListWidget *productTblView() const { return m_table; }
    QLabel *orderTotal() const { return m_orderTotal; }
    QLabel *orderDiscount() const { return m_orderDiscount; }
    QLabel *orderPayment() const { return m_orderPayment; }
    QLabel *orderNbr() const { return m_orderNbr; }
    QLabel *lblFFPName() const { return m_lblFFPName; }
    QLabel *lblFFPClass() const { return m_lblFFPClass; }
    QLabel *lblFFPPoint() const { return m_lblFFPPoint; }
    QLineEdit *tfFFPCardNbr() const { return m_tfFFPCardNbr; }
    QLineEdit *tfConsigneeName() const { return m_tfConsigneeName; }
    QLineEdit *tfConsigneePhone() const { return m_tfConsigneePhone; }
    QLineEdit *tfConsigneePostCode() const { return m_tfConsigneePostCode; }
    UITextView *tfConsigneeAddress() const { return m_tfConsigneeAddress; }
    UITextView *tfOrderRemark() const { return m_tfOrderRemark; }
    UIButton *btnScan() const { return m_btnScan; }
    UIButton *btnPlaceOrder() const { return m_btnPlaceOrder; }
    UIButton *btnClearCart() const { return m_btnClearCart; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillForm();
    void updateOrder();
    void reloadTable();
    void resetBorders();
    // Tells the crew that a change was refused because the totals could no longer be counted.
    void refuseTooLarge();

    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
    std::shared_ptr<const _PassengerEntity> m_pax;
    ShoppingCart m_cart;
    QString m_empID;
    QString m_errorMsg;
    QList<QWidget *> m_inValidList;
    std::optional<ShoppingItem> m_selectedItem;
    QPointer<Popover> m_pv;
    QPointer<QSpinBox> m_stepper;

    QWidget *m_content = nullptr;
    QWidget *m_cartRect = nullptr;
    QListWidget *m_table = nullptr;
    QLabel *m_orderTotal = nullptr;
    QLabel *m_orderDiscount = nullptr;
    QLabel *m_orderPayment = nullptr;
    QLabel *m_orderNbr = nullptr;
    QLabel *m_lblFFPName = nullptr;
    QLabel *m_lblFFPClass = nullptr;
    QLabel *m_lblFFPPoint = nullptr;
    QWidget *m_milePoints = nullptr;
    QLineEdit *m_tfFFPCardNbr = nullptr;
    QLineEdit *m_tfConsigneeName = nullptr;
    QLineEdit *m_tfConsigneePhone = nullptr;
    QLineEdit *m_tfConsigneePostCode = nullptr;
    UITextView *m_tfConsigneeAddress = nullptr;
    UITextView *m_tfOrderRemark = nullptr;
    UIButton *m_btnScan = nullptr;
    UIButton *m_btnPlaceOrder = nullptr;
    UIButton *m_btnClearCart = nullptr;
    QWidget *m_loadingView = nullptr;
};
