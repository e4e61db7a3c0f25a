/*
 * Keeps a stack of screen controllers in m_stack, each with the transition it was pushed with, and
 * shows the top one's view filling the stack's own view. Every change (push, pop, pop to a screen,
 * replacement) edits m_stack first and then goes through swapTop. swapTop sends appearance calls
 * to the outgoing and incoming screens while on screen, runs the transition, and at its end
 * releases the screens that left. release detaches them at once but deletes each only on a later
 * turn of the event loop, and only if the stack is still its parent and it is not stacked again.
 */
#include "platform/ui/NavigationController.h"

#include "platform/Logging.h"

#include <QEvent>
#include <QTimer>

// A null root leaves the stack empty; topViewController then gives nullptr until a push or
// setViewControllers fills it.
NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(QString(), parent)
{
    if (rootViewController) {
        adopt(rootViewController);
        m_stack.append(Item{rootViewController, PushTransition{}, false});
    }
}

NavigationController::~NavigationController()
{
    // The screens' views are deleted by their own controllers.
    for (const Item &item : std::as_const(m_stack)) {
        if (item.controller && item.controller->isViewLoaded())
            item.controller->view()->setParent(nullptr);
    }
}

NavigationController::PushTransition NavigationController::rotateTransition(double seconds)
{
    return PushTransition{Transition::Type::Rotate, Transition::Subtype::FromRight, seconds};
}

NavigationController::PushTransition NavigationController::ghostTransition(double seconds)
{
    return PushTransition{Transition::Type::Ghost, Transition::Subtype::FromRight, seconds};
}

// swapTop places nothing before the view exists, so the top screen present at that moment is
// placed here instead.
void NavigationController::loadView()
{
    auto *w = new QWidget;
    w->resize(logicalSize());
    // The filter lets eventFilter refit the top screen whenever this container is resized.
    w->installEventFilter(this);
    setView(w);
    if (ViewController *top = topViewController()) {
        QWidget *v = top->view();
        v->setParent(w);
        v->setGeometry(w->rect());
        v->show();
    }
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutTop();
    return ViewController::eventFilter(watched, event);
}

void NavigationController::layoutTop()
{
    if (!isViewLoaded())
        return;
    if (ViewController *top = topViewController(); top && top->isViewLoaded())
        top->view()->setGeometry(view()->rect());
}

void NavigationController::adopt(ViewController *controller)
{
    controller->setParentViewController(this);
    // A controller that already has a QObject parent keeps it, so the stack owns only the screens
    // given to it without one.
    if (!controller->parent())
        controller->setParent(this);
}

// Detaches each popped screen now and deletes it on a later turn of the event loop, unless someone
// took it meanwhile.
void NavigationController::release(const QList<ViewController *> &popped)
{
    QList<QPointer<ViewController>> refs;
    for (ViewController *c : popped) {
        // Only a view still sitting in this container is taken out; a view parented elsewhere is
        // left where it is.
        if (c->isViewLoaded() && c->view()->parentWidget() == view()) {
            c->view()->hide();
            c->view()->setParent(nullptr);
        }
        c->setParentViewController(nullptr);
        refs.append(c);
    }
    // A caller that keeps a popped screen takes it (setParent) right after the pop.
    QPointer<NavigationController> self(this);
    QTimer::singleShot(0, this, [self, refs] {
        for (const auto &c : refs) {
            // A screen already deleted, or re-parented by its caller after the pop, is left alone.
            if (!c || c->parent() != self)
                continue;
            // A screen pushed back onto the stack before the timer fired must survive, for example
            // one popped and pushed again within the same turn.
            bool stillStacked = false;
            for (const Item &item : std::as_const(self->m_stack))
                stillStacked = stillStacked || item.controller == c;
            if (!stillStacked)
                delete c.data();
        }
    });
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    PushTransition t;
    // A seconds of 0 is what swapTop reads as no animation; otherwise the default 0.35 s push from
    // the right is used.
    if (!animated)
        t.seconds = 0;
    pushViewController(controller, t);
}

void NavigationController::pushViewController(ViewController *controller, const PushTransition &transition)
{
    if (!controller)
        return;
    // A duplicate is refused with a warning, and the stack is left unchanged.
    for (const Item &item : std::as_const(m_stack)) {
        if (item.controller == controller) {
            qCWarning(lcPlatform) << "a screen cannot be pushed twice onto one stack";
            return;
        }
    }
    ViewController *from = topViewController();
    adopt(controller);
    // The transition is stored with the Item so that a later pop of this screen can replay it
    // backwards.
    const bool animated = transition.seconds > 0;
    m_stack.append(Item{controller, transition, animated});
    swapTop(from, controller, animated, transition, false, {});
}

ViewController *NavigationController::popViewControllerAnimated(bool animated)
{
    // The root is never popped: with one screen or none, nothing happens and nullptr is returned.
    if (m_stack.size() < 2)
        return nullptr;
    const Item item = m_stack.takeLast();
    ViewController *to = topViewController();
    PushTransition t = item.transition;
    // A screen already deleted (its QPointer null) is swapped out without animation. The popped
    // screen goes into released, so it is deleted after the transition unless the caller takes it
    // first.
    swapTop(item.controller, to, animated && item.controller, t, true, {item.controller});
    return item.controller;
}

QList<ViewController *> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return {};
    return popToViewController(m_stack.first().controller, animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    // A controller that is not on the stack, or is already on top, leaves everything as it is and
    // returns an empty list.
    int index = -1;
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack.at(i).controller == controller)
            index = i;
    }
    if (index < 0 || index == m_stack.size() - 1)
        return {};
    QList<ViewController *> popped;
    // The old top's push transition is what plays backwards. Example: for stack [A,B,C,D],
    // popToViewController(B) takes off C and D, popped is [C,D] in stack order, and D's transition
    // plays backwards to B.
    const Item top = m_stack.last();
    while (m_stack.size() > index + 1) {
        const Item item = m_stack.takeLast();
        // Entries whose screen was deleted meanwhile are left out of popped.
        if (item.controller)
            popped.prepend(item.controller);
    }
    swapTop(top.controller, controller, animated, top.transition, true, popped);
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    if (controllers.isEmpty()) {
        qCWarning(lcPlatform) << "a navigation stack needs a root screen";
        return;
    }
    ViewController *from = topViewController();
    QList<ViewController *> dropped;
    // Screens in the old stack but not in the new list are released afterwards. Screens that stay,
    // and new ones, are adopted again, and adopt keeps any existing parent.
    for (const Item &item : std::as_const(m_stack)) {
        if (item.controller && !controllers.contains(item.controller))
            dropped.append(item.controller);
    }
    m_stack.clear();
    for (ViewController *c : controllers) {
        adopt(c);
        m_stack.append(Item{c, PushTransition{}, false});
    }
    ViewController *to = controllers.last();
    // When the top screen stays the same no transition runs, but the dropped screens are still
    // released.
    if (from == to) {
        release(dropped);
        return;
    }
    swapTop(from, to, animated, PushTransition{}, false, dropped);
}

void NavigationController::swapTop(ViewController *from, ViewController *to, bool animated,
                                   const PushTransition &transition, bool pop,
                                   const QList<ViewController *> &released)
{
    if (!isViewLoaded()) {
        // Nothing is on screen yet: the top screen's view is placed when the stack's view loads.
        release(released);
        return;
    }
    // Appearance calls go out only while the stack is on screen, and then in pairs: begin here,
    // end in done.
    const bool onScreen = isVisibleOnScreen();
    QWidget *container = view();
    // view() is called ahead of the signal and the appearance calls, so the incoming screen's view
    // exists before any of them.
    if (to)
        to->view();
    Q_EMIT willShowViewController(to, animated);
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    // Either screen may be deleted while the transition runs; the QPointers let change and done
    // skip it then.
    QPointer<ViewController> fromRef(from);
    QPointer<ViewController> toRef(to);
    // change fits the incoming view to the container and raises it. It then hides the outgoing
    // view unless both are the same screen.
    auto change = [container, fromRef, toRef] {
        if (toRef) {
            QWidget *v = toRef->view();
            v->setParent(container);
            v->setGeometry(container->rect());
            v->show();
            v->raise();
        }
        if (fromRef && fromRef->isViewLoaded() && fromRef != toRef)
            fromRef->view()->hide();
    };
    QPointer<NavigationController> self(this);
    // done closes the appearance pairs begun above, releases the screens that left, and only then
    // reports didShowViewController. If the stack was deleted meanwhile it does nothing at all.
    auto done = [self, fromRef, toRef, onScreen, animated, released] {
        if (!self)
            return;
        if (onScreen) {
            if (fromRef)
                fromRef->endAppearanceTransition();
            if (toRef)
                toRef->endAppearanceTransition();
        }
        self->release(released);
        Q_EMIT self->didShowViewController(toRef, animated);
    };
    // A non-animated change passes 0 seconds, whatever the transition says.
    const double seconds = animated ? transition.seconds : 0.0;
    // A push or pop is the platform's own screen change: it runs to its end, whatever comes meanwhile.
    Transition::animate(container, transition.type, transition.subtype, seconds, change, done, pop,
                        Transition::Overlap::Beside);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> list;
    // Screens deleted while stacked leave null entries, which are skipped.
    for (const Item &item : m_stack) {
        if (item.controller)
            list.append(item.controller);
    }
    return list;
}

ViewController *NavigationController::topViewController() const
{
    // .data() gives nullptr for a top screen that was deleted.
    return m_stack.isEmpty() ? nullptr : m_stack.last().controller.data();
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    // A screen presented over the top one is the one visible.
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_navigationBarHidden = hidden;
}

void NavigationController::setToolbarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_toolbarHidden = hidden;
}

// Each appearance call on the stack is forwarded as the matching begin or end to its top screen,
// so that screen sees the same pairs the stack does.
void NavigationController::viewWillAppear(bool animated)
{
    if (ViewController *top = topViewController())
        top->beginAppearanceTransition(true, animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    if (ViewController *top = topViewController())
        top->endAppearanceTransition();
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController *top = topViewController())
        top->beginAppearanceTransition(false, animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    Q_UNUSED(animated);
    if (ViewController *top = topViewController())
        top->endAppearanceTransition();
}
