#pragma once

#include "platform/ui/ViewController.h"

// Screens side by side with one selected and shown. The bar is never shown (the main frame has its own
// menu); the list of screens can be replaced by a longer one at any time. Selection changes at once and
// sends the appearance calls; appearance calls that reach the controller go to the selected screen.
class TabBarController : public ViewController
{
    Q_OBJECT

public:
    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    // Keeps the selected screen when it is still in the list, else selects the first one.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    QList<ViewController *> viewControllers() const;

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);
    int indexOf(ViewController *controller) const;

    // The bar's height when shown; always hidden here.
    bool isTabBarHidden() const { return true; }
    int tabBarHeight() const { return 0; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }
    // Kept for the screens that set them; there is no "More" list to customise.
    void setCustomizableViewControllers(const QList<ViewController *> &controllers) { Q_UNUSED(controllers); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

Q_SIGNALS:
    void didSelectViewController(ViewController *controller);

private:
    void showSelected(ViewController *previous);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
    bool m_hidesBottomBar = false;
};
