#pragma once

#include "platform/frame/MainFrameServices.h"
#include "sales/vakoShoppingVC.h"
#include "forms/supply/vakoSupplyVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QStringList>

// A main frame that records what screens ask of it; view 25 shows a shopping screen on the passenger
// stack and view 26 a supplies tab, as the real frame does.
class RecordingMainFrame : public ViewController, public MainFrameServices
{
public:
    RecordingMainFrame()
    {
        // This stack becomes the second tab below, and subNavCntlr returns it.
        m_nav = new NavigationController(new ViewController(QStringLiteral("PaxRoot")), this);
        m_tabs = new TabBarController(this);
        m_tabs->setViewControllers({new ViewController(QStringLiteral("Tab0"), this), m_nav});
    }

    QList<int> views;
    QStringList failures;
    int backs = 0;
    int pops = 0;
    // Returned unchanged by checkServer; a test can replace it before the screen asks.
    ServerCheckResult check{true, ServerCheckResult::Replied, QString()};

    void switchView(int viewId) override
    {
        views << viewId;
        if (viewId == 25)
            m_nav->pushViewController(new vakoShoppingVC, false);
        if (viewId == 26) {
            auto tabs = m_tabs->viewControllers();
            tabs << new vakoSupplyVC(QStringLiteral("AirSupply_iPad"), this);
            m_tabs->setViewControllers(tabs);
            // Selects the supply tab just appended as the last one.
            m_tabs->setSelectedIndex(int(tabs.size()) - 1);
        }
    }
    // The second argument is ignored, and the call records and acts as the one-argument form.
    void switchView(int viewId, bool) override { switchView(viewId); }
    void switchBack(QObject *) override { ++backs; }
    void popCurrentView() override { ++pops; }
    NavigationController *subNavCntlr() const override { return m_nav; }
    TabBarController *subMenuTabCntlr() const override { return m_tabs; }
    // No frame view, so code that asks for one gets null.
    FrameViewServices *mainFrame() const override { return nullptr; }
    ServerCheckResult checkServer() override { return check; }
    // A fixed status of 1; checkConnection likewise always answers true.
    int getConnectionStatus() override { return 1; }
    bool checkConnection() override { return true; }
    void loadBackground() override {}
    void showLoading(const QString &, int, int) override {}
    void downLoadFailed(const QString &message) override { failures << message; }
    void presentPopupViewController(ViewController *, int, int) override {}
    void dismissPopupViewControllerWithanimationType(int) override {}
    void presentViewController(ViewController *, bool, std::function<void()>) override {}

private:
    NavigationController *m_nav;
    TabBarController *m_tabs;
};
