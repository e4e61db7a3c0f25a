#include "flight/FlightScreens.h"

#include "flight/detail/vakoPsgInfo.h"
#include "platform/frame/ScreenRegistry.h"

void registerFlightScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("PsgInfo_iPad"), [](const ScreenRequest &r) {
        auto *pane = new vakoPsgInfo(r.nibName);
        pane->setDelegateObj(r.frame);
        return pane;
    });
}
