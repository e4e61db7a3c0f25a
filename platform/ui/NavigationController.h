#pragma once

#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

// A stack of screens with the top one shown. Pushing and popping animate (a push from the right unless
// the push names its own transition; a pop plays the push backwards). The root screen is never popped.
// Appearance calls that reach the stack are passed on to its top screen. The stack owns the screens pushed
// onto it that have no other QObject parent and releases each popped one unless its parent changed.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    struct PushTransition {
        Transition::Type type = Transition::Type::Push;
        Transition::Subtype subtype = Transition::Subtype::FromRight;
        double seconds = 0.35;
    };

    explicit NavigationController(ViewController *rootViewController, QObject *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *controller, bool animated);
    void pushViewController(ViewController *controller, const PushTransition &transition);
    // The popped screen, or nullptr when only the root is left.
    ViewController *popViewControllerAnimated(bool animated);
    QList<ViewController *> popToRootViewControllerAnimated(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    // Replaces the stack (the first entry becomes the root); an empty list is refused.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    ViewController *visibleViewController() const;

    // There is no bar to show; the flags are kept for the screens that set them.
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // The 3-D rotating push of 0.3 s and the ghost transition, as the passenger stack uses them.
    static PushTransition rotateTransition(double seconds = 0.3);
    static PushTransition ghostTransition(double seconds = 0.3);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

Q_SIGNALS:
    void willShowViewController(ViewController *controller, bool animated);
    void didShowViewController(ViewController *controller, bool animated);

private:
    struct Item {
        QPointer<ViewController> controller;
        PushTransition transition;
        bool animatedPush = false;
    };
    void adopt(ViewController *controller);
    void release(const QList<ViewController *> &popped);
    // Shows `to` in place of `from`; `pop` plays the transition backwards.
    void swapTop(ViewController *from, ViewController *to, bool animated, const PushTransition &transition, bool pop,
                 const QList<ViewController *> &released);
    void layoutTop();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<Item> m_stack;
    bool m_navigationBarHidden = false;
    bool m_toolbarHidden = true;
};
