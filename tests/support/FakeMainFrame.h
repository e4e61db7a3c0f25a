#pragma once

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>

// The main frame as the information screens see it: records what they ask of it.
class FakeMainFrame : public MainFrameServices, public FrameViewServices
{
public:
    // leg and content are made at construction, so btnSection and mainView answer real widgets
    // from the start.
    FakeMainFrame() : leg(std::make_unique<QPushButton>()), content(std::make_unique<QWidget>()) {}

    // MainFrameServices
    void switchView(int viewId) override { switchedTo.append(viewId); }
    void switchView(int viewId, bool) override { switchedTo.append(viewId); }
    void switchBack(QObject *) override {}
    void popCurrentView() override {}
    NavigationController *subNavCntlr() const override { return nullptr; }
    TabBarController *subMenuTabCntlr() const override { return nullptr; }
    // The fake is also its own frame view, so calls made through mainFrame reach these same
    // counters.
    FrameViewServices *mainFrame() const override { return const_cast<FakeMainFrame *>(this); }
    ServerCheckResult checkServer() override
    {
        ++serverChecks;
        return serverCheck;
    }
    int getConnectionStatus() override { return connectionStatus; }
    // Any status above zero counts as connected: the default 1 passes, and 0 or below fails.
    bool checkConnection() override { return connectionStatus > 0; }
    void loadBackground() override { ++backgroundLoads; }
    void showLoading(const QString &, int, int) override {}
    void downLoadFailed(const QString &) override {}
    void presentPopupViewController(ViewController *, int, int) override {}
    void dismissPopupViewControllerWithanimationType(int animationType) override
    {
        dismissedPopups.append(animationType);
    }
    void presentViewController(ViewController *controller, bool, std::function<void()> completion) override
    {
        // reset deletes any controller presented earlier, and view() is called on the new one
        // before completion runs.
        presented.reset(controller);
        if (controller)
            controller->view();
        if (completion)
            completion();
    }

    // FrameViewServices
    BottomMenuServices *bottomNavView() const override { return nullptr; }
    QWidget *mainView() const override { return content.get(); }
    QAbstractButton *btnSection() const override { return leg.get(); }
    void toggle() override {}
    void slideDown() override { ++slideDowns; }
    void slideUp() override { ++slideUps; }

    ServerCheckResult serverCheck;
    int connectionStatus = 1;
    int serverChecks = 0;
    int backgroundLoads = 0;
    int slideDowns = 0;
    int slideUps = 0;
    QList<int> switchedTo;
    QList<int> dismissedPopups;
    std::unique_ptr<ViewController> presented;
    std::unique_ptr<QPushButton> leg;
    std::unique_ptr<QWidget> content;
};
