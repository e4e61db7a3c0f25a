#pragma once

#include "platform/frame/RecordEditor.h"
#include "platform/ui/ViewController.h"
#include "store/records/FlightEntity.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class MainFrameServices;
class QLabel;
class QLineEdit;
class QScrollArea;
class UIButton;
class UISegmentedControl;

// The upgrade invoice form: the crew records how a seat upgrade was paid (cash, credit card, member
// points) on a domestic invoice or an MCO, and the order goes to the upgrade queue for the upload after
// landing. Also shows a stored order (from the upload queue) read-only, where only its status can change.
class vakoSeatUpgInvoiceVC : public ViewController, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoSeatUpgInvoiceVC(const QString &nibName = QStringLiteral("SeatUpgInvoice_iPad"),
                                  QObject *parent = nullptr);

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A new order's terms, set by the seat-upgrade popup before the view loads.
    void setPriceArray(const QVariantMap &prices) { m_priceArray = prices; }
    QVariantMap priceArray() const { return m_priceArray; }
    void setPrice(uint price) { m_price = price; }
    uint price() const { return m_price; }
    void setCurrency(const QString &currency) { m_currency = currency; }
    QString currency() const { return m_currency; }
    void setDesCabin(const QString &cabin) { m_desCabin = cabin; }
    void setSeatNo(const QString &seatNo) { m_seatNo = seatNo; }
    QString seatNo() const { return m_seatNo; }
    void setTktType(uint type) { m_tktType = type; }
    uint tktType() const { return m_tktType; }
    void setFlightLeg(const std::optional<_FlightEntity> &leg) { m_flightLeg = leg; }
    // A stored upgrade order (with its "_PKEY") to show.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }
    void reloadData() override;

    void loadView() override;
    void viewDidLoad() override;
    void touchesEnded(const QList<QPointF> &touches) override;

    // Actions.
    void btnSave(QObject *sender = nullptr);
    // Back: discards a card order whose payment was not confirmed; the upload queue for a stored order,
    // else off the passenger stack.
    void btnBack(QObject *sender = nullptr);
    void popBarCode(QObject *sender = nullptr);
    void inVoiceEditBegin();
    void inVoiceChanged();
    void paidChanged();
    void empIdChanged();

    void loadKnown();
    void SyncWithMCO();
    // The number of failed input rules; errorMsg() and the outlined inputs tell which.
    int checkErrors();
    void resetTextFields();
    void saveSeatUpgOrder();
    // The QR picture of an upgrade order record (null when it cannot be drawn).
    static QImage getBarCodeImg(const QVariantMap &record);

    bool isLocked() const { return m_lock; }
    QString orderID() const { return m_orderID; }
    QString errorMsg() const { return m_errorMsg; }
    QList<QWidget *> inValidList() const { return m_inValidList; }
    UISegmentedControl *svSegFormOfPay() const { return m_segFormOfPay; }
    UISegmentedControl *svSegStatus() const { return m_segStatus; }
    QLineEdit *txtInvoiceNo() const { return m_txtInvoiceNo; }
    QLineEdit *txtPaid() const { return m_txtPaid; }
    QLineEdit *txtEmpId() const { return m_txtEmpId; }
    UIButton *btnSaveButton() const { return m_btnSave; }
    UIButton *btnBarCode() const { return m_btnBarCode; }
    QWidget *viewInvoice() const { return m_viewInvoice; }
    QWidget *viewMCO() const { return m_viewMCO; }
    QScrollArea *invoiceView() const { return m_invoiceView; }
    // Invoice and MCO labels by outlet name ("lblClass", "lblMCOInvoiceNo", ...).
    QLabel *label(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formOfPayChanged(int index);
    void statusChanged(int index);
    void applyPointsLook(bool points);
    int selectedPayment() const;
    void storeNewOrder();
    void storeStatusChange();
    void writeSeatBack();
    void showSaveFailed();
    QString payName(int index) const;

    MainFrameServices *m_delegate = nullptr;
    QVariantMap m_priceArray;
    uint m_price = 0;
    QString m_currency;
    QString m_desCabin;
    QString m_seatNo;
    uint m_tktType = 0;
    std::optional<_FlightEntity> m_flightLeg;
    QVariant m_rawData;

    bool m_lock = false;
    QString m_orderID;
    QString m_payText;
    QString m_errorMsg;
    QList<QWidget *> m_inValidList;

    QWidget *m_content = nullptr;
    QScrollArea *m_invoiceView = nullptr;
    QWidget *m_viewInvoice = nullptr;
    QWidget *m_viewMCO = nullptr;
    QLineEdit *m_txtInvoiceNo = nullptr;
    QLineEdit *m_txtPaid = nullptr;
    QLineEdit *m_txtEmpId = nullptr;
    QLabel *m_lblPayment = nullptr;
    QLabel *m_invoiceTip = nullptr;
    QLabel *m_invoiceTopThree = nullptr;
    QWidget *m_segPlaceholder = nullptr;
    UISegmentedControl *m_segFormOfPay = nullptr;
    UISegmentedControl *m_segStatus = nullptr;
    UIButton *m_btnSave = nullptr;
    UIButton *m_btnCancel = nullptr;
    UIButton *m_btnBarCode = nullptr;
    QMap<QString, QLabel *> m_labels;
};
