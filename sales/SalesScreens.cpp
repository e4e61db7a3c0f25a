#include "sales/SalesScreens.h"

#include "platform/frame/ScreenRegistry.h"
#include "sales/scan/vakoBarCodeScanVC.h"
#include "sales/upgrade/vakoModalSeatUpg.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "sales/vakoShoppingVC.h"

void registerSalesScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("Shopping_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoShoppingVC(r.nibName);
        screen->setDelegateObj(r.frame);
        return screen;
    });
    ScreenRegistry::registerScreen(QStringLiteral("SeatUpgInvoice_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoSeatUpgInvoiceVC(r.nibName);
        screen->setDelegateObj(r.frame);
        return screen;
    });
    // View 24: the scanner as a tab of its own, closing back to where the crew came from.
    ScreenRegistry::registerScreen(QStringLiteral("BarCodeScan"), [](const ScreenRequest &r) {
        auto *screen = new vakoBarCodeScanVC(r.nibName);
        screen->setDelegateObj(r.frame);
        return screen;
    });
    // The passenger detail pane sets the navigation stack and main frame itself.
    ScreenRegistry::registerScreen(QStringLiteral("Modal_SeatUpg_iPad"),
                                   [](const ScreenRequest &r) { return new vakoModalSeatUpg(r.nibName); });
}
