#pragma once

#include "platform/frame/ServerCheckResult.h"

#include <QString>

#include <functional>

class NavigationController;
class QAbstractButton;
class QObject;
class QWidget;
class TabBarController;
class ViewController;

// The bottom menu as screens see it: one of four groups of six buttons.
class BottomMenuServices
{
public:
    virtual ~BottomMenuServices() = default;
    // 0 no flight chosen, 1 flight, 2 flight information, 3 passenger.
    virtual void changeMenu(int group) = 0;
    virtual int currentMenuId() const = 0;
};

// The main frame's view as screens see it: the bottom menu, the content area and the leg button.
class FrameViewServices
{
public:
    virtual ~FrameViewServices() = default;
    virtual BottomMenuServices *bottomNavView() const = 0;
    // The content area that holds the hosted screens.
    virtual QWidget *mainView() const = 0;
    // The leg chooser button; screens show or hide it.
    virtual QAbstractButton *btnSection() const = 0;
    // Hides (slideDown) or shows (slideUp) the top bar and bottom menu; toggle flips them.
    virtual void toggle() = 0;
    virtual void slideDown() = 0;
    virtual void slideUp() = 0;
};

// The main frame as every hosted screen reaches it (their delegateObj or mainFrameDelegate): screens of
// all features change screens, test the server and start a synchronisation only through it.
class MainFrameServices
{
public:
    virtual ~MainFrameServices() = default;

    // Shows the screen of a view number (1 home, 3 passenger list, 7 flight information, 8 published
    // information, 9 portal, 10 contacts, 11 airport maps, 13 documents, 14 weather, 16 flight selection,
    // 18 enrolment, 19 preference, 21 service event, 22 upload queue, 23 feedback, 24 scanner, 25 shopping,
    // 26 supplies, 27 supplies template). Other numbers change nothing.
    virtual void switchView(int viewId) = 0;
    virtual void switchView(int viewId, bool force) = 0;
    // Pops the passenger stack, or returns to the last view number asked for.
    virtual void switchBack(QObject *sender = nullptr) = 0;
    // Pops the top screen of the root stack (the progress screen) and shows the flight home.
    virtual void popCurrentView() = 0;

    // The passenger navigation stack (tab 2) and the hidden tab controller of all hosted screens.
    virtual NavigationController *subNavCntlr() const = 0;
    virtual TabBarController *subMenuTabCntlr() const = 0;
    virtual FrameViewServices *mainFrame() const = 0;

    // Network and server test; blocks for up to two web-service calls.
    virtual ServerCheckResult checkServer() = 0;
    // -1 offline mode, 0 no network, 1 Wi-Fi, 2 mobile network.
    virtual int getConnectionStatus() = 0;
    virtual bool checkConnection() = 0;
    // Re-applies the background picture chosen in the settings.
    virtual void loadBackground() = 0;

    // Starts the synchronisation of the current flight; every caller passes "Loading...", 0, 0.
    virtual void showLoading(const QString &text, int completed, int sumCount) = 0;
    // Reports a failed start or server check to the crew.
    virtual void downLoadFailed(const QString &message) = 0;

    // Popups centred over the main frame, and modal screens presented by it.
    virtual void presentPopupViewController(ViewController *popup, int animationType, int dismissTag = 0) = 0;
    virtual void dismissPopupViewControllerWithanimationType(int animationType) = 0;
    virtual void presentViewController(ViewController *controller, bool animated,
                                       std::function<void()> completion = {}) = 0;
};
