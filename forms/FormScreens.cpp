#include "forms/FormScreens.h"

#include "forms/supply/vakoSupplyVC.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/frame/ScreenRegistry.h"

void registerFormScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("Member_iPad"), [](const ScreenRequest &r) {
        auto *form = new vakoMemberSubVC(r.nibName);
        form->setDelegateObj(r.frame);
        return form;
    });
    ScreenRegistry::registerScreen(QStringLiteral("AirSupply_iPad"), [](const ScreenRequest &r) {
        auto *screen = new vakoSupplyVC(r.nibName, r.viewId == 27);
        screen->setDelegateObj(r.frame);
        return screen;
    });
}
