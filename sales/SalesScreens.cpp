#include "sales/SalesScreens.h"

#include "platform/frame/ScreenRegistry.h"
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
}
