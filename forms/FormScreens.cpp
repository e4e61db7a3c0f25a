/*
 * Registers one factory per form screen under its nib name. Each factory builds the screen from
 * the request's nib name. The member, preference, event and supply screens also get the request's
 * frame as their delegate object; the feedback screen does not.
 */
#include "forms/FormScreens.h"

#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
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
    ScreenRegistry::registerScreen(QStringLiteral("PrefCollector_iPad"), [](const ScreenRequest &r) {
        auto *form = new vakoPrefCollector(r.nibName);
        form->setDelegateObj(r.frame);
        return form;
    });
    ScreenRegistry::registerScreen(QStringLiteral("EventCollector_iPad"), [](const ScreenRequest &r) {
        auto *form = new vakoEventCollector(r.nibName);
        form->setDelegateObj(r.frame);
        return form;
    });
    // The feedback tab works without the main frame.
    ScreenRegistry::registerScreen(QStringLiteral("Feedback_iPad"),
                                   [](const ScreenRequest &r) { return new vakoFeedback(r.nibName); });
    ScreenRegistry::registerScreen(QStringLiteral("AirSupply_iPad"), [](const ScreenRequest &r) {
        // The second constructor argument is true only when the request's view id is 27.
        auto *screen = new vakoSupplyVC(r.nibName, r.viewId == 27);
        screen->setDelegateObj(r.frame);
        return screen;
    });
}
