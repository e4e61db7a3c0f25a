#pragma once

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/ViewController.h"
#include "shell/documents/DocumentViewerVC.h"
#include "shell/frame/LegChooserView.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class AYUIButton;
class DataManager;
class SyncDriver;
class FrameBackend;
class UIButton;
class mainFrameView;
class vakoAppDelegate;

// The one screen that hosts all others for the whole run. Its view has the top bar, the content area with
// a tab controller whose bar is never shown, the bottom menu and the leg button. Screens change screens
// only through it, by view number (switchView), back (switchBack) or by popping the root stack.
class vakoMainFrameVC : public ViewController, public MainFrameServices, public infoscreens::DocumentViewerDelegate
{
    Q_OBJECT

public:
    // Tabs created at load, by index.
    enum Tab { FlightSelectionTab = 0, HomeTab, PassengerTab, FlightInfoTab, UploadTab, FeedbackTab, FirstAppendedTab };

    explicit vakoMainFrameVC(const QString &nibName = QStringLiteral("MainFrameView_iPad"), QObject *parent = nullptr);
    ~vakoMainFrameVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const QList<QPointF> &touches) override;
    void touchesEnded(const QList<QPointF> &touches) override;

    // MainFrameServices
    void switchView(int viewId) override;
    void switchView(int viewId, bool force) override;
    void switchBack(QObject *sender = nullptr) override;
    void popCurrentView() override;
    NavigationController *subNavCntlr() const override { return m_subNavCntlr; }
    TabBarController *subMenuTabCntlr() const override { return m_subMenuTabCntlr; }
    FrameViewServices *mainFrame() const override;
    ServerCheckResult checkServer() override;
    int getConnectionStatus() override;
    bool checkConnection() override;
    void loadBackground() override;
    void showLoading(const QString &text, int completed, int sumCount) override;
    void downLoadFailed(const QString &message) override;
    void presentPopupViewController(ViewController *popup, int animationType, int dismissTag = 0) override;
    void dismissPopupViewControllerWithanimationType(int animationType) override;
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {}) override;

    // The frame view itself (loads the view).
    mainFrameView *frameView();

    // The 1-second clock and the status shown in the top bar.
    void onInterval();
    void showBatteryLevel();

    // Actions of the frame's buttons and gestures.
    void bottomMenuAction(UIButton *sender);
    void createSectionButton(QObject *sender = nullptr);
    void btnSectionPress(AYUIButton *sender);
    void closeSectionView();
    void switchToUpdStack(QObject *sender = nullptr);
    void switchToQVA(QObject *sender = nullptr);
    void handleHeadTapGesture(int numberOfTapsRequired);
    void handleDoubleTapGesture(int state);
    // Directions as the platform numbers them: 4 up, 8 down.
    void handleSwipeGesture(int direction);
    // Gestures never take a touch that lands on a button.
    static bool gestureRecognizerShouldReceiveTouch(const QWidget *touched);
    // Rotation is passed on to the selected screen.
    void willRotateToInterfaceOrientation(int orientation, double duration);

    // The document viewer was closed.
    void dismissDocumentViewer(infoscreens::DocumentViewerVC *viewer) override;

    int lastViewId() const { return m_lastViewId; }
    vakoAppDelegate *appd() const { return m_appd; }
    // Raw network status at the last check: 0 none, 1 mobile network, 2 Wi-Fi.
    uint networkStatus() const { return m_networkStatus; }
    ViewController *subMainViewController() const { return m_subMainViewController; }
    LegChooserView *changeSectionView() const { return m_changeSectionView; }
    ViewController *dtVC() const { return m_dtVC; }
    ViewController *productVC() const { return m_productVC; }
    // The synchronisation driver behind showLoading and downLoadFailed.
    SyncDriver *syncDriver() const { return m_syncDriver; }
    int mDownloadsCompleted() const;
    DataManager *dbm() const;
    QTimer &timer() { return m_timer; }

    // The web service and store behind the server check and the leg chooser (a fake in tests).
    void setBackend(std::unique_ptr<FrameBackend> backend);
    FrameBackend *backend() const { return m_backend.get(); }

private:
    // The visible screen of the passenger stack.
    ViewController *visibleScreen() const;
    // Adds a screen as a further tab; its index.
    int appendTab(ViewController *screen);
    // The same for a screen that is appended anew at each request (portal, documents, enrolment without a
    // passenger, scanner, supplies): going back from it returns to where the crew came from instead of
    // asking for it again, which would only append another tab.
    int appendReturningTab(ViewController *screen, int returnViewId, int returnTab);
    // Back from such a tab; false when the selected tab is not one.
    bool returnFromAppendedTab();
    // Brings a tab on show as a switch does: a flip when it goes to the flight selection or from there to the flight
    // home, the move-in from the top otherwise. then() runs once the tab is selected.
    void showTab(int target, const std::function<void()> &then = {});
    // Whether going from one tab to the other flips.
    static bool flipsBetween(int selected, int target);
    // Flips the content area to the tab; the tab is selected (and the passenger stack popped to its root)
    // when the flip has finished, and then() runs. A switch or a step back asked for meanwhile waits until then
    // and is carried out in turn: acting on the screen being left, it would end under the flip's own tab (a
    // documents tab left appended behind the flight selection, the bars hidden).
    void flipToTab(int target, int selected, const std::function<void()> &then = {});
    // Carries out what was asked for during a flip, in order, unless one of them flips again.
    void runAfterFlip();
    // Selects a tab with the move-in from the top.
    void moveInTab(int target);
    // How a tab's screen looks over the frame's background at the hosted view's place, at the given size.
    QPixmap lookOfTab(QWidget *page, const QSize &size) const;
    void showSettings();
    void changeMenu(int group);
    void pushOntoPassengerStack(ViewController *screen);
    // Checks the enrolment request; false when the selected passenger already holds a card.
    bool enrolmentAllowed();

    vakoAppDelegate *m_appd = nullptr;
    SyncDriver *m_syncDriver = nullptr;
    TabBarController *m_subMenuTabCntlr = nullptr;
    QTimer m_timer;
    int m_lastViewId = 0;
    // Every view number asked for, the upload queue included: where an appended tab returns to.
    int m_lastRequestedViewId = 0;
    bool m_flipping = false;
    QList<std::function<void()>> m_afterFlip;
    QPointer<LegChooserView> m_changeSectionView;
    QPointer<ViewController> m_dtVC;
    QPointer<ViewController> m_productVC;
    const QString m_weeksChn = QStringLiteral("天一二三四五六");
    ViewController *m_subMainViewController = nullptr;
    NavigationController *m_subNavCntlr = nullptr;
    mainFrameView *m_mainFrame = nullptr;
    uint m_networkStatus = 0;
    std::unique_ptr<FrameBackend> m_backend;
    QPointF m_touchStart;
};
