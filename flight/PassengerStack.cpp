/*
 * Lets the passenger list and the seat map reach the main frame: finding the stack to push onto,
 * stretching the tab controller's view and pushing the passenger detail pane. Each one falls back
 * or does nothing when the frame or a part of it is missing.
 */
#include "flight/PassengerStack.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QWidget>

NavigationController *PassengerStack::stack(MainFrameServices *frame, const ViewController *screen)
{
    if (frame && frame->subNavCntlr())
        return frame->subNavCntlr();
    return screen ? screen->navigationController() : nullptr;
}

void PassengerStack::setTabExtraHeight(MainFrameServices *frame, int extra)
{
    if (!frame || !frame->subMenuTabCntlr() || !frame->mainFrame() || !frame->mainFrame()->mainView())
        return;
    QWidget *tabs = frame->subMenuTabCntlr()->view();
    // The height is worked out again from the main view on each call, so passing 0 restores it
    // instead of undoing an earlier extra.
    tabs->resize(tabs->width(), frame->mainFrame()->mainView()->height() + extra);
}

void PassengerStack::openSelectedPassenger(MainFrameServices *frame, const ViewController *screen)
{
    NavigationController *nav = stack(frame, screen);
    if (!nav)
        return;
    nav->pushViewController(ScreenRegistry::create(QStringLiteral("PsgInfo_iPad"), frame),
                            NavigationController::ghostTransition(0.3));
    // The bottom menu changes only after a push has happened; with no stack the function has
    // already returned.
    if (frame && frame->mainFrame() && frame->mainFrame()->bottomNavView())
        frame->mainFrame()->bottomNavView()->changeMenu(3);
}
