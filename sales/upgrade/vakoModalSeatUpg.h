/*
 * Declares the seat-upgrade popup, a ViewController that also implements SeatUpgradePopup. Through
 * that interface the main frame gives it a navigation controller, a delegate and the current seat
 * with a member-level picture. The popup owns a SeatUpgradeModel for seats and prices. Its widget
 * pointers stay null until loadView creates them, and the accessors expose those widgets and the
 * model.
 */
#pragma once

#include "platform/frame/SeatUpgradePopup.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "sales/upgrade/SeatUpgradeModel.h"

#include <QPointer>

class ACSegmentedControl;
class MainFrameServices;
class QLabel;
class UIButton;
class UIImageView;
class UISegmentedControl;

// The seat-upgrade popup: the crew picks a vacant seat of a higher cabin, sees its price in yuan or
// points, confirms the route type and hands the upgrade to the invoice form.
class vakoModalSeatUpg : public ViewController, public SeatUpgradePopup
{
    Q_OBJECT

public:
    // The default nib name is only passed on to ViewController; the layout itself is built in
    // loadView.
    explicit vakoModalSeatUpg(const QString &nibName = QStringLiteral("Modal_SeatUpg_iPad"), QObject *parent = nullptr);

    // Kept in a QPointer, so a destroyed navigation controller reads as null and didUpgraded then
    // deletes the invoice instead of pushing it.
    void setParentNavDelegate(NavigationController *nav) override { m_parentNav = nav; }
    NavigationController *parentNavDelegate() const { return m_parentNav; }
    void showUpgradeConfirm(const QString &seatNo, const QPixmap &memberLevel) override;
    void setControllerDelegate(MainFrameServices *mainFrame) override { m_controllerDelegate = mainFrame; }
    MainFrameServices *controllerDelegate() const { return m_controllerDelegate; }

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void selectSeat(QWidget *sender = nullptr);
    // The sender arguments are unused; they let the actions be called with or without a sending
    // object.
    void didUpgraded(QObject *sender = nullptr);
    void dismissMe(QObject *sender = nullptr);
    // The seat list's choice, by row of tableData.
    void tableViewDidSelectRow(int row);

    const SeatUpgradeModel &model() const { return m_model; }
    QLabel *fromSeatNo() const { return m_fromSeatNo; }
    QLabel *toSeatNo() const { return m_toSeatNo; }
    QLabel *upgradePrice() const { return m_upgradePrice; }
    QLabel *currency() const { return m_currency; }
    QLabel *flightSection() const { return m_flightSection; }
    UIImageView *currentSeatImgV() const { return m_currentSeatImgV; }
    UIImageView *upgradeAnim() const { return m_upgradeAnim; }
    UIButton *upgradeSeatBtn() const { return m_upgradeSeatBtn; }
    UIButton *confirmButton() const { return m_confirmBtn; }
    UISegmentedControl *priceSegment() const { return m_priceSegment; }
    ACSegmentedControl *tktType() const { return m_tktType; }
    ListPopover *pop() const { return m_pop; }

private:
    void showPrice();
    void forcedUpgradeAnswer(int buttonIndex);

    SeatUpgradeModel m_model;
    QPointer<NavigationController> m_parentNav;
    // A plain pointer, checked only for null before each dismissal and passed on to the invoice as
    // its delegate.
    MainFrameServices *m_controllerDelegate = nullptr;
    QString m_pendingSeat;
    // Set by showUpgradeConfirm along with the current-seat image.
    QPixmap m_memberLevel;

    QLabel *m_fromSeatNo = nullptr;
    QLabel *m_toSeatNo = nullptr;
    QLabel *m_upgradePrice = nullptr;
    QLabel *m_currency = nullptr;
    QLabel *m_flightSection = nullptr;
    UIImageView *m_currentSeatImgV = nullptr;
    UIImageView *m_upgradeAnim = nullptr;
    UIButton *m_upgradeSeatBtn = nullptr;
    UIButton *m_confirmBtn = nullptr;
    UIButton *m_closeBtn = nullptr;
    UISegmentedControl *m_priceSegment = nullptr;
    ACSegmentedControl *m_tktType = nullptr;
    // The QPointer becomes null once the popover is deleted, so the null checks before dismiss and
    // deleteLater stay valid.
    QPointer<ListPopover> m_pop;
};
