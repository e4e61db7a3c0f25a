#pragma once

#include <QString>

class MainFrameServices;
class NavigationController;
class QPixmap;

// The seat-upgrade popup as the passenger detail pane opens it (interface name "Modal_SeatUpg_iPad").
// The sales screens implement it; where none is registered the pane's upgrade button does nothing.
class SeatUpgradePopup
{
public:
    virtual ~SeatUpgradePopup() = default;
    // The passenger stack the invoice form is pushed onto.
    virtual void setParentNavDelegate(NavigationController *nav) = 0;
    // The passenger's seat and member-level picture.
    virtual void showUpgradeConfirm(const QString &seatNo, const QPixmap &memberLevel) = 0;
    // The main frame that presents and dismisses the popup.
    virtual void setControllerDelegate(MainFrameServices *mainFrame) = 0;
};
