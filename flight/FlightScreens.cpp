#include "flight/FlightScreens.h"

#include "flight/home/vakoHomeSubVC.h"
#include "flight/info/vakoFlightInfo.h"
#include "flight/selection/vakoFlightSwitherSubVC.h"
#include "platform/frame/ScreenRegistry.h"

void registerFlightScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("FlightSwitcher_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoFlightSwitherSubVC(r.nibName);
        screen->setMainFrameDelegate(r.frame);
        return screen;
    });
    ScreenRegistry::registerScreen(QStringLiteral("Home_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoHomeSubVC(r.nibName);
        screen->setMainFrameDelegate(r.frame);
        return screen;
    });
    ScreenRegistry::registerScreen(QStringLiteral("FlightInfo_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoFlightInfo(r.nibName);
        screen->setDelegateObj(r.frame);
        return screen;
    });
}
