#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/support/FakeMainFrame.h"

#include <QList>
#include <QPointer>

#include <memory>

// The main frame as the sales screens use it: a passenger stack to push onto, and the popups shown.
class SalesFrame : public FakeMainFrame
{
public:
    SalesFrame() : nav(std::make_unique<NavigationController>(new ViewController(QStringLiteral("PAXList_iPad"))))
    {
        nav->view()->resize(ViewController::logicalSize());
        nav->view()->show();
    }

    NavigationController *subNavCntlr() const override { return nav.get(); }
    void presentPopupViewController(ViewController *popup, int animationType, int) override
    {
        popups.append(popup);
        popupAnimations.append(animationType);
        if (popup)
            popup->view();
    }

    std::unique_ptr<NavigationController> nav;
    QList<QPointer<ViewController>> popups;
    QList<int> popupAnimations;
};
