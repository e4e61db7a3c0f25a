#pragma once

#include "platform/ui/ViewController.h"
#include "sales/shopping/ShoppingItem.h"

#include <QPointer>

class MainFrameServices;
class QLabel;
class QLineEdit;
class vakoShoppingVC;

// The payment popup of a shopping order: shows the amount and the number of items, takes the crew
// number and stores the order (or the corrected stored order) in the shopping queue.
class vakoPaymentModalVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoPaymentModalVC(const QString &nibName = QStringLiteral("PaymentModal"), QObject *parent = nullptr);

    void setAmount(const QString &amount) { m_amount = amount; }
    QString amount() const { return m_amount; }
    void setControllerDelegate(MainFrameServices *mainFrame) { m_controllerDelegate = mainFrame; }
    void setParentDelegate(vakoShoppingVC *shopping) { m_parentDelegate = shopping; }

    void loadView() override;
    void viewDidLoad() override;

    void confirmOrder(QObject *sender = nullptr);
    void dismissMe(QObject *sender = nullptr);
    void syncEmpId();
    bool checkValidation();

    QString errorMsg() const { return m_errorMsg; }
    QList<ShoppingItem> cartItems() const { return m_cartItems; }
    QLabel *lblAmount() const { return m_lblAmount; }
    QLabel *lblQuty() const { return m_lblQuty; }
    QLineEdit *tfEmpCode() const { return m_tfEmpCode; }

private:
    enum class SaveResult {
        Saved,
        Failed,     // the queue could not be read or written
        Gone,       // the stored order being changed is no longer queued (an upload took it)
        Unstorable, // a text typed or pasted holds a character no queue file can hold
    };
    // The record stored under its order number.
    SaveResult saveOrder(QVariantMap *saved);
    void report(const QVariantMap &saved);

    QString m_amount;
    MainFrameServices *m_controllerDelegate = nullptr;
    QPointer<vakoShoppingVC> m_parentDelegate;
    QPointer<vakoShoppingVC> m_shopvc;
    QList<ShoppingItem> m_cartItems;
    QString m_errorMsg;

    QLabel *m_lblAmount = nullptr;
    QLabel *m_lblQuty = nullptr;
    QLabel *m_lblCurrency = nullptr;
    QLineEdit *m_tfEmpCode = nullptr;
};
