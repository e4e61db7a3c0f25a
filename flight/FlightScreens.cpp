/*
 * Binds six screen names to factories in the screen registry, so the main frame can build a flight
 * screen from a name alone. Each factory builds its screen with the requested nib name and hands
 * it the requesting frame: the switcher and home screens take the frame as their main-frame
 * delegate, the other four as their delegate object. Registration has to run before any of these
 * names is created.
 */
#include "flight/FlightScreens.h"

#include "flight/detail/vakoPsgInfo.h"
#include "flight/home/vakoHomeSubVC.h"
#include "flight/info/vakoFlightInfo.h"
#include "flight/paxlist/vakoPAXListSubVC.h"
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "flight/selection/vakoFlightSwitherSubVC.h"
#include "platform/frame/ScreenRegistry.h"

void registerFlightScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("FlightSwitcher_iPad"), [](const ScreenRequest &r) {
        // The factory returns the new screen and keeps no reference to it.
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
    // PsgInfo_iPad is the name PassengerStack::openSelectedPassenger asks the registry for when it
    // opens the passenger detail pane.
    ScreenRegistry::registerScreen(QStringLiteral("PsgInfo_iPad"), [](const ScreenRequest &r) {
        auto *pane = new vakoPsgInfo(r.nibName);
        pane->setDelegateObj(r.frame);
        return pane;
    });
    ScreenRegistry::registerScreen(QStringLiteral("PAXList_iPad"), [](const ScreenRequest &r) {
        auto *s = new vakoPAXListSubVC(r.nibName);
        s->setDelegateObj(r.frame);
        return s;
    });
    ScreenRegistry::registerScreen(QStringLiteral("PAXGraph_iPad"), [](const ScreenRequest &r) {
        auto *s = new vakoPAXGraphSubVC(r.nibName);
        s->setDelegateObj(r.frame);
        return s;
    });
}
