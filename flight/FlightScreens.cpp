#include "flight/FlightScreens.h"

#include "flight/paxlist/vakoPAXListSubVC.h"
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "platform/frame/ScreenRegistry.h"

void registerFlightScreens()
{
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
