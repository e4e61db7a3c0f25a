#include "shell/frame/vakoMainFrameVC.h"

#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/RecordEditor.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/frame/ScrollingForm.h"
#include "platform/seams/Battery.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/AYUIButton.h"
#include "platform/widgets/UIScrollViewWithTouch.h"
#include "shell/app/vakoAppDelegate.h"
#include "shell/frame/FrameBackend.h"
#include "shell/frame/LegChooserView.h"
#include "shell/frame/MainFrameRules.h"
#include "shell/frame/ServerCheck.h"
#include "shell/frame/UIMultiViewController.h"
#include "shell/frame/bottomNavView.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/topBarView.h"
#include "shell/info/vakoDataTableSubVC.h"
#include "shell/info/vakoPubMsgVC.h"
#include "shell/portal/PortalLoader.h"
#include "shell/settings/vakoSettingsVC.h"
#include "shell/sync/SyncDriver.h"
#include "shell/sync/vakoLoadingVC.h"
#include "shell/upload/vakoUpdStackSubVC.h"
#include "store/AppGlobals.h"
#include "store/PortalAccount.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using infoscreens::DocumentViewerVC;
using infoscreens::vakoDataTableSubVC;
using infoscreens::vakoPubMsgVC;
using infoscreens::vakoSettingsVC;

namespace
{

const QString kBackgroundKey = QStringLiteral("settings_background_pic");
constexpr double kMoveInSeconds = 0.3;
constexpr double kFlipSeconds = 0.5;
constexpr double kRotatePushSeconds = 0.3;
// Where an appended tab returns to: the view number asked for before it and the tab then shown.
constexpr char kReturnViewIdProperty[] = "vakoReturnViewId";
constexpr char kReturnTabProperty[] = "vakoReturnTab";
// What the document viewer's Done restores besides the tab: the back target, the menu group and the bars.
constexpr char kReturnLastViewIdProperty[] = "vakoReturnLastViewId";
constexpr char kReturnMenuProperty[] = "vakoReturnMenu";
constexpr char kReturnBarsHiddenProperty[] = "vakoReturnBarsHidden";

// View numbers whose screen is appended as a new tab at each request.
bool appendsAnew(int viewId)
{
    return viewId == 9 || viewId == 13 || viewId == 18 || viewId == 24 || viewId == 26 || viewId == 27;
}

void addShadow(QWidget *w, int dy)
{
    auto *shadow = new QGraphicsDropShadowEffect(w);
    shadow->setColor(QColor(0, 0, 0, int(0.3 * 255)));
    shadow->setBlurRadius(4);
    shadow->setOffset(0, dy);
    w->setGraphicsEffect(shadow);
}

// The PDF documents among the application's resources, in path order.
QStringList pdfResources()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    return paths;
}

} // namespace

vakoMainFrameVC::vakoMainFrameVC(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent), m_backend(FrameBackend::createDefault())
{
    m_syncDriver = new SyncDriver(this, this, this);
    connect(&m_timer, &QTimer::timeout, this, &vakoMainFrameVC::onInterval);
}

vakoMainFrameVC::~vakoMainFrameVC() = default;

void vakoMainFrameVC::setBackend(std::unique_ptr<FrameBackend> backend)
{
    m_backend = std::move(backend);
}

void vakoMainFrameVC::loadView()
{
    m_mainFrame = new mainFrameView;
    m_mainFrame->resize(logicalSize());
    setView(m_mainFrame);
}

mainFrameView *vakoMainFrameVC::frameView()
{
    view();
    return m_mainFrame;
}

FrameViewServices *vakoMainFrameVC::mainFrame() const
{
    return m_mainFrame;
}

void vakoMainFrameVC::viewDidLoad()
{
    onInterval();
    m_timer.start(1000);
    m_appd = vakoAppDelegate::sharedDelegate();
    loadBackground();
    addShadow(m_mainFrame->topBar(), 4);
    addShadow(m_mainFrame->bottomMenu(), -4);

    auto make = [this](const QString &nib) {
        ViewController *screen = ScreenRegistry::create(nib, this);
        screen->setParent(this);
        return screen;
    };
    ViewController *flightSelection = make(QStringLiteral("FlightSwitcher_iPad"));
    ViewController *home = make(QStringLiteral("Home_iPad"));
    ViewController *paxList = ScreenRegistry::create(QStringLiteral("PAXList_iPad"), this);
    ViewController *flightInfo = make(QStringLiteral("FlightInfo_iPad"));
    auto *uploads = new vakoUpdStackSubVC(QStringLiteral("UpdStack_iPad"), this);
    uploads->setDelegateObj(this);
    ViewController *feedback = make(QStringLiteral("Feedback_iPad"));
    m_subMainViewController = flightSelection;

    m_subNavCntlr = new NavigationController(paxList, this);
    m_subNavCntlr->view()->setGeometry(m_mainFrame->mainView()->rect());

    m_subMenuTabCntlr = new TabBarController(this);
    m_subMenuTabCntlr->setViewControllers({flightSelection, home, m_subNavCntlr, flightInfo, uploads, feedback});
    m_mainFrame->hostContent(m_subMenuTabCntlr->view());
    // The frame's background picture shows through the hosted screens.
    m_subMenuTabCntlr->view()->setAutoFillBackground(false);

    connect(m_mainFrame->bottomMenu(), &bottomNavView::menuButtonClicked, this, &vakoMainFrameVC::bottomMenuAction);
    connect(m_mainFrame->sectionButton(), &QAbstractButton::clicked, this, [this] { createSectionButton(); });
    connect(m_mainFrame->topBar()->btnUpload(), &QAbstractButton::clicked, this, [this] { switchToUpdStack(); });
    connect(m_mainFrame->topBar()->btnDocuments(), &QAbstractButton::clicked, this, [this] { switchView(13); });
    connect(m_mainFrame->topBar()->btnQVA(), &QAbstractButton::clicked, this, [this] { switchToQVA(); });
    // The handle is the frame's one-tap gesture.
    connect(m_mainFrame->bottomMenu(), &bottomNavView::handleTapped, this, [this] { handleHeadTapGesture(1); });
    connect(m_mainFrame->topBar(), &topBarView::tapped, this, [this](int taps) {
        // A double tap ends the gesture (state 3).
        if (taps == 2)
            handleDoubleTapGesture(3);
    });

    showBatteryLevel();
    checkConnection();
}

void vakoMainFrameVC::viewWillAppear(bool animated)
{
    if (!m_subMenuTabCntlr)
        return;
    m_subMenuTabCntlr->beginAppearanceTransition(true, animated);
    m_subNavCntlr->setNavigationBarHidden(true, false);
    m_subNavCntlr->setToolbarHidden(true, false);
    m_subMenuTabCntlr->setHidesBottomBarWhenPushed(true);
    // The frame keeps the hosted view at the content area's place; its size is the area's.
    m_subMenuTabCntlr->view()->resize(m_mainFrame->mainView()->size());
}

void vakoMainFrameVC::viewDidAppear(bool)
{
    if (m_subMenuTabCntlr)
        m_subMenuTabCntlr->endAppearanceTransition();
}

void vakoMainFrameVC::viewWillDisappear(bool animated)
{
    if (m_subMenuTabCntlr)
        m_subMenuTabCntlr->beginAppearanceTransition(false, animated);
}

void vakoMainFrameVC::viewDidDisappear(bool)
{
    if (m_subMenuTabCntlr)
        m_subMenuTabCntlr->endAppearanceTransition();
}

void vakoMainFrameVC::touchesBegan(const QList<QPointF> &touches)
{
    if (touches.isEmpty())
        return;
    m_touchStart = touches.first();
    if (m_changeSectionView && !m_changeSectionView->geometry().contains(m_touchStart.toPoint()))
        closeSectionView();
}

void vakoMainFrameVC::touchesEnded(const QList<QPointF> &touches)
{
    if (touches.isEmpty())
        return;
    // A long vertical drag over the frame is a swipe.
    const QPointF d = touches.first() - m_touchStart;
    if (qAbs(d.y()) > 80 && qAbs(d.y()) > 2 * qAbs(d.x()))
        handleSwipeGesture(d.y() < 0 ? 4 : 8);
}

// --- clock, status bar, background ------------------------------------------------------------------------

void vakoMainFrameVC::onInterval()
{
    if (!m_mainFrame)
        return;
    const QDateTime now = Clock::currentDateTime();
    m_mainFrame->topBar()->lblTime()->setText(MainFrameRules::timeText(now));
    m_mainFrame->topBar()->lblDate()->setText(MainFrameRules::dateText(now, now.timeZoneAbbreviation()));
}

void vakoMainFrameVC::showBatteryLevel()
{
    const auto battery = MainFrameRules::batteryDisplay(Battery::instance()->batteryLevel());
    frameView()->topBar()->lblPowerPercent()->setText(battery.percentText);
    m_mainFrame->topBar()->setPowerIcon(battery.icon);
}

int vakoMainFrameVC::getConnectionStatus()
{
    if (AppGlobals::instance().offlineMode())
        return -1;
    const int raw = NetworkStatus::instance()->currentReachabilityStatus();
    m_networkStatus = uint(qMax(0, raw));
    return MainFrameRules::connectionStatus(false, raw);
}

bool vakoMainFrameVC::checkConnection()
{
    frameView()->topBar()->setSignalIcon(MainFrameRules::connectionIcon(getConnectionStatus()));
    return getConnectionStatus() > 0;
}

void vakoMainFrameVC::loadBackground()
{
    const qint64 index = UserDefaults::standardUserDefaults().integerForKey(kBackgroundKey);
    frameView()->setBackgroundPicture(Images::pixmapNamed(MainFrameRules::backgroundPicture(index)));
}

// --- view switching ----------------------------------------------------------------------------------------

ViewController *vakoMainFrameVC::visibleScreen() const
{
    return m_subNavCntlr ? m_subNavCntlr->visibleViewController() : nullptr;
}

int vakoMainFrameVC::appendTab(ViewController *screen)
{
    QList<ViewController *> tabs = m_subMenuTabCntlr->viewControllers();
    const int index = int(tabs.size());
    tabs.append(screen);
    m_subMenuTabCntlr->setViewControllers(tabs);
    return index;
}

int vakoMainFrameVC::appendReturningTab(ViewController *screen, int returnViewId, int returnTab)
{
    screen->setProperty(kReturnViewIdProperty, returnViewId);
    screen->setProperty(kReturnTabProperty, returnTab);
    return appendTab(screen);
}

bool vakoMainFrameVC::returnFromAppendedTab()
{
    ViewController *tab = m_subMenuTabCntlr->selectedViewController();
    if (m_subMenuTabCntlr->selectedIndex() < FirstAppendedTab || !tab ||
        !tab->property(kReturnViewIdProperty).isValid())
        return false;
    const int back = tab->property(kReturnViewIdProperty).toInt();
    if (back == 0) {
        switchView(16);
    } else if (appendsAnew(back)) {
        // Asking for that view again would append another tab: show the tab the crew left instead.
        m_lastViewId = back;
        m_lastRequestedViewId = back;
        m_subMenuTabCntlr->setSelectedIndex(tab->property(kReturnTabProperty).toInt());
    } else {
        switchView(back);
    }
    return true;
}

void vakoMainFrameVC::changeMenu(int group)
{
    m_mainFrame->bottomMenu()->changeMenu(group);
}

void vakoMainFrameVC::pushOntoPassengerStack(ViewController *screen)
{
    m_subNavCntlr->pushViewController(screen, NavigationController::rotateTransition(kRotatePushSeconds));
}

bool vakoMainFrameVC::enrolmentAllowed()
{
    const auto passenger = AppGlobals::instance().selectedPassenger();
    return !(passenger && !passenger->ffType().isEmpty() && passenger->ffAirline() == QLatin1String("QV"));
}

void vakoMainFrameVC::switchView(int viewId)
{
    switchView(viewId, false);
}

void vakoMainFrameVC::switchView(int viewId, bool force)
{
    view();
    if (m_flipping) {
        m_afterFlip.append([this, viewId, force] { switchView(viewId, force); });
        return;
    }
    if (viewId == 9 && !PortalLoader::browserCanStart()) {
        UIAlertView::showAlert(QStringLiteral("提示"),
                               QStringLiteral("网页浏览器不能在管理员(root)账户下运行，请以普通用户身份启动Vako。"),
                               QStringLiteral("知道了"));
        return;
    }
    if (viewId == 9 && !PortalLoader::load()) {
        UIAlertView::showAlert(QStringLiteral("提示"),
                               QStringLiteral("网页浏览器组件缺失或已损坏，无法打开网站入口，请重新安装Vako。"),
                               QStringLiteral("知道了"));
        return;
    }
    const int previousViewId = m_lastViewId;
    if (viewId != 22)
        m_lastViewId = viewId;
    const int previousRequest = m_lastRequestedViewId;
    m_lastRequestedViewId = viewId;

    TabBarController *tabs = m_subMenuTabCntlr;
    int target = tabs->selectedIndex();
    const int shownTab = target;
    ViewController *visible = visibleScreen();

    switch (viewId) {
    case 1:
        target = HomeTab;
        changeMenu(1);
        break;
    case 3:
        m_subNavCntlr->popToRootViewControllerAnimated(true);
        target = PassengerTab;
        changeMenu(1);
        break;
    case 7:
        target = FlightInfoTab;
        changeMenu(2);
        break;
    case 8:
        if (m_productVC) {
            target = tabs->indexOf(m_productVC);
            force = false;
        } else if (!qobject_cast<vakoPubMsgVC *>(visible)) {
            auto *screen = new vakoPubMsgVC(QStringLiteral("PubMsg_iPad"));
            m_productVC = screen;
            target = appendTab(screen);
        }
        break;
    case 9:
        if (!visible || visible->nibName() != QLatin1String("WebView_iPad")) {
            auto *screen = PortalLoader::createPortal(QStringLiteral("WebView_iPad"), this);
            target = appendReturningTab(screen, previousRequest, shownTab);
        }
        m_mainFrame->slideDown();
        break;
    case 10:
    case 11:
    case 14: {
        const int table = viewId == 10 ? 1 : viewId == 11 ? 2 : 0;
        if (auto *dataTable = qobject_cast<vakoDataTableSubVC *>(m_dtVC.data())) {
            target = tabs->indexOf(dataTable);
            dataTable->setTableName(table);
            dataTable->refresh();
            force = false;
        } else if (!qobject_cast<vakoDataTableSubVC *>(visible)) {
            auto *screen = new vakoDataTableSubVC(QStringLiteral("DataTable_iPad"));
            screen->setDelegateObj(this);
            screen->setTableName(table);
            m_dtVC = screen;
            target = appendTab(screen);
        }
        break;
    }
    case 13: {
        const QStringList paths = pdfResources();
        if (!paths.isEmpty() && DocumentViewerVC::canOpenDocument(paths.first())) {
            auto *viewer = new DocumentViewerVC(paths.first());
            viewer->setDelegate(this);
            viewer->setPdfFiles(paths);
            viewer->setProperty(kReturnLastViewIdProperty, previousViewId);
            viewer->setProperty(kReturnMenuProperty, m_mainFrame->bottomMenu()->currentMenuId());
            viewer->setProperty(kReturnBarsHiddenProperty, m_mainFrame->barsHidden());
            target = appendReturningTab(viewer, previousRequest, shownTab);
        } else {
            qCInfo(lcShell) << "no document to open";
        }
        m_mainFrame->slideDown();
        break;
    }
    case 16:
        AppGlobals::instance().setCurrentFlightNo(QString());
        AppGlobals::instance().setCurrentLegIndex(0);
        target = FlightSelectionTab;
        changeMenu(0);
        break;
    case 18: {
        if (!enrolmentAllowed()) {
            UIAlertView::showAlert(QStringLiteral("重复申请"), QStringLiteral("该乘客已经是会员了！"),
                                   QStringLiteral("知道了"));
            break;
        }
        ViewController *form = ScreenRegistry::create(QStringLiteral("Member_iPad"), this, viewId);
        auto *paged = dynamic_cast<ScrollingForm *>(form);
        if (PagingScrollView *scroll = paged ? paged->scrollView() : nullptr) {
            scroll->setPagingEnabled(true);
            scroll->setScrollEnabled(true);
            scroll->setShowsIndicators(false);
            scroll->setGeometry(0, 0, 768, 837);
            scroll->setContentSize(QSize(768, 2511));
        }
        const bool onEnrolment = ScreenRegistry::isScreen(visible, QStringLiteral("Member_iPad"));
        if (AppGlobals::instance().selectedPassenger()) {
            if (onEnrolment) {
                m_subNavCntlr->popViewControllerAnimated(true);
                delete form;
            } else {
                pushOntoPassengerStack(form);
            }
        } else if (!onEnrolment) {
            target = appendReturningTab(form, previousRequest, shownTab);
        } else {
            delete form;
        }
        break;
    }
    case 19:
        if (ScreenRegistry::isScreen(visible, QStringLiteral("PrefCollector_iPad"))) {
            m_subNavCntlr->popViewControllerAnimated(true);
        } else {
            pushOntoPassengerStack(ScreenRegistry::create(QStringLiteral("PrefCollector_iPad"), this, viewId));
        }
        break;
    case 21:
        if (ScreenRegistry::isScreen(visible, QStringLiteral("EventCollector_iPad"))) {
            m_subNavCntlr->popViewControllerAnimated(true);
        } else {
            pushOntoPassengerStack(ScreenRegistry::create(QStringLiteral("EventCollector_iPad"), this, viewId));
        }
        break;
    case 22:
        target = UploadTab;
        changeMenu(AppGlobals::instance().currentFlightNo().isEmpty() ? 0 : 1);
        break;
    case 23:
        target = FeedbackTab;
        break;
    case 24:
        if (!ScreenRegistry::isScreen(visible, QStringLiteral("BarCodeScan")))
            target = appendReturningTab(ScreenRegistry::create(QStringLiteral("BarCodeScan"), this, viewId),
                                        previousRequest, shownTab);
        break;
    case 25:
        // Shopping is also asked for from the upload queue (a stored order), where the passenger stack is
        // hidden: the new screen is shown, not only pushed out of sight.
        if (!ScreenRegistry::isScreen(visible, QStringLiteral("Shopping_iPad")))
            pushOntoPassengerStack(ScreenRegistry::create(QStringLiteral("Shopping_iPad"), this, viewId));
        target = PassengerTab;
        break;
    case 26:
    case 27:
        if (!ScreenRegistry::isScreen(visible, QStringLiteral("AirSupply_iPad")))
            target = appendReturningTab(ScreenRegistry::create(QStringLiteral("AirSupply_iPad"), this, viewId),
                                        previousRequest, shownTab);
        break;
    default:
        break;
    }

    closeSectionView();
    tabs->setCustomizableViewControllers({});

    const int selected = tabs->selectedIndex();
    if (target >= 0 && (target != selected || force)) {
        if (force && !flipsBetween(selected, target))
            tabs->setSelectedIndex(target);
        else
            showTab(target);
    }
    m_mainFrame->bottomMenu()->update();
}

bool vakoMainFrameVC::flipsBetween(int selected, int target)
{
    return target == FlightSelectionTab || (target == HomeTab && selected == FlightSelectionTab);
}

void vakoMainFrameVC::showTab(int target, const std::function<void()> &then)
{
    const int selected = m_subMenuTabCntlr->selectedIndex();
    if (flipsBetween(selected, target)) {
        flipToTab(target, selected, then);
        return;
    }
    moveInTab(target);
    if (then)
        then();
}

QPixmap vakoMainFrameVC::lookOfTab(QWidget *page, const QSize &size) const
{
    // The hosted screens let the frame's background show through them: draw them over it, as on screen.
    QPixmap look(size);
    look.fill(Qt::transparent);
    QPainter painter(&look);
    QWidget *area = m_subMenuTabCntlr->view();
    m_mainFrame->drawBackground(painter, QRect(QPoint(0, 0), size), QRect(area->pos(), size));
    if (page) {
        if (page->size() != size)
            page->resize(size);
        const Transition::Settled settled;
        page->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    }
    return look;
}

void vakoMainFrameVC::moveInTab(int target)
{
    TabBarController *tabs = m_subMenuTabCntlr;
    QWidget *area = tabs->view();
    if (Transition::scaledMs(kMoveInSeconds) <= 0 || !area->isVisible()) {
        tabs->setSelectedIndex(target);
        return;
    }
    // A move-in still running ends first: the old look is the screen it was bringing in, not a frame of it.
    Transition::endRunning(area);
    // The new screen may change the hosted view's height (the screens that cover the menu): the old look is
    // taken over the frame as it will be covered, menu included, so nothing blank shows beside it.
    const QRect before = area->geometry();
    QPixmap frameLook;
    {
        const Transition::Settled settled;
        frameLook = m_mainFrame->grab(
            QRect(before.topLeft(), QSize(before.width(), qMax(1, m_mainFrame->height() - before.y()))));
    }
    tabs->setSelectedIndex(target);
    const QSize after = area->size();
    QPixmap from(after);
    from.fill(Qt::black);
    {
        QPainter painter(&from);
        painter.drawPixmap(0, 0, frameLook);
    }
    const QPixmap to =
        lookOfTab(tabs->selectedViewController() ? tabs->selectedViewController()->view() : nullptr, after);
    Transition::run(area, from, to, Transition::Type::MoveIn, Transition::Subtype::FromTop, kMoveInSeconds);
}

void vakoMainFrameVC::flipToTab(int target, int selected, const std::function<void()> &then)
{
    TabBarController *tabs = m_subMenuTabCntlr;
    QWidget *area = tabs->view();
    // The new look is drawn from the target tab's view, without selecting it yet. It is told first that it
    // is about to show, so that the look is its current one (the flight home of the flight just chosen or
    // synchronised, not the one it showed before).
    const QPixmap from =
        lookOfTab(tabs->selectedViewController() ? tabs->selectedViewController()->view() : nullptr, area->size());
    QPixmap to = from;
    if (ViewController *next = tabs->viewControllers().value(target)) {
        next->view();
        if (area->isVisible() && Transition::scaledMs(kFlipSeconds) > 0)
            next->viewWillAppear(true);
        to = lookOfTab(next->view(), area->size());
    }
    const auto side = target > selected ? Transition::Subtype::FromLeft : Transition::Subtype::FromRight;
    QPointer<vakoMainFrameVC> self(this);
    // The screen left is put away while its picture turns: one that fills its place (the documents), held back from
    // drawing, would keep Qt from drawing the frame behind it, and the turn would show a picture of the frame taken as
    // it began instead, missing what changes there meanwhile (a background chosen in the settings). The flip's end
    // selects the new tab as before.
    ViewController *leaving = tabs->selectedViewController();
    if (leaving && target != selected && tabs->selectedIndex() == selected && leaving->isViewLoaded() &&
        area->isVisible() && Transition::scaledMs(kFlipSeconds) > 0)
        leaving->view()->hide();
    // The platform's own view transition: it runs to its end, and what is asked for meanwhile waits for it.
    m_flipping = true;
    Transition::run(
        area, from, to, Transition::Type::Flip, side, kFlipSeconds,
        [self, target, then] {
            if (!self)
                return;
            self->m_flipping = false;
            self->m_subNavCntlr->popToRootViewControllerAnimated(false);
            self->m_subMenuTabCntlr->setSelectedIndex(target);
            if (then)
                then();
            self->runAfterFlip();
        },
        false, Transition::Overlap::Beside);
}

void vakoMainFrameVC::runAfterFlip()
{
    while (!m_flipping && !m_afterFlip.isEmpty())
        m_afterFlip.takeFirst()();
}

void vakoMainFrameVC::switchBack(QObject *)
{
    view();
    if (m_flipping) {
        m_afterFlip.append([this] { switchBack(); });
        return;
    }
    if (m_lastViewId == 0) {
        switchView(16);
        return;
    }
    if (returnFromAppendedTab())
        return;
    const QList<ViewController *> stack = m_subNavCntlr->viewControllers();
    if (stack.size() < 2) {
        switchView(m_lastViewId);
        return;
    }
    ViewController *below = stack.at(stack.size() - 2);
    m_subNavCntlr->popViewControllerAnimated(true);
    if (ScreenRegistry::isScreen(below, QStringLiteral("PAXList_iPad")) ||
        ScreenRegistry::isScreen(below, QStringLiteral("PAXGraph_iPad")) ||
        ScreenRegistry::isScreen(below, QStringLiteral("FlightInfo_iPad")))
        changeMenu(1);
    m_subMenuTabCntlr->setSelectedIndex(PassengerTab);
}

void vakoMainFrameVC::popCurrentView()
{
    // The main frame is the root of its stack: only a screen above it is popped.
    NavigationController *root = navigationController();
    if (root && root->viewControllers().size() > 1 && root->topViewController() != this)
        root->popViewControllerAnimated(true);
    switchView(1);
}

// --- server check, synchronisation start -------------------------------------------------------------------

ServerCheckResult vakoMainFrameVC::checkServer()
{
    const bool connected = checkConnection();
    return ServerCheck::evaluate(connected, AppGlobals::instance().offlineMode(), m_backend.get());
}

void vakoMainFrameVC::showLoading(const QString &text, int completed, int sumCount)
{
    m_syncDriver->showLoading(text, completed, sumCount);
}

void vakoMainFrameVC::downLoadFailed(const QString &message)
{
    m_syncDriver->downLoadFailed(message);
}

int vakoMainFrameVC::mDownloadsCompleted() const
{
    return m_syncDriver->mDownloadsCompleted();
}

DataManager *vakoMainFrameVC::dbm() const
{
    return m_syncDriver->dbm().get();
}

// --- popups ------------------------------------------------------------------------------------------------

void vakoMainFrameVC::presentPopupViewController(ViewController *popup, int animationType, int dismissTag)
{
    ViewController::presentPopupViewController(popup, animationType, dismissTag);
}

void vakoMainFrameVC::dismissPopupViewControllerWithanimationType(int animationType)
{
    ViewController::dismissPopupViewControllerWithanimationType(animationType);
}

void vakoMainFrameVC::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    ViewController::presentViewController(controller, animated, std::move(completion));
}

void vakoMainFrameVC::showSettings()
{
    auto *settings = new vakoSettingsVC(QStringLiteral("Settings"));
    settings->setDelegateObj(this);
    // The popup's view rounds its own corners (radius 5) in the style that also draws its panel and
    // fields: setting a style sheet here would replace that one and leave the page without them.
    presentPopupViewController(settings, 3, 0);
}

// --- actions -----------------------------------------------------------------------------------------------

void vakoMainFrameVC::bottomMenuAction(UIButton *sender)
{
    if (!sender)
        return;
    switch (sender->tag()) {
    case 0:
        switchBack(sender);
        break;
    case 2:
        showSettings();
        break;
    default:
        switchView(sender->tag());
        break;
    }
}

void vakoMainFrameVC::switchToUpdStack(QObject *)
{
    switchView(22);
}

void vakoMainFrameVC::switchToQVA(QObject *)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString user = defaults.stringForKey(QStringLiteral("orbisk_user"));
    const QString stored = defaults.stringForKey(QStringLiteral("orbisk_pass"));
    const QString password = stored.isEmpty() ? QString() : PortalAccount::decryptPassword(user, stored);
    // The sibling application signs in with what it is handed and returns through our own scheme. The
    // address carries the password: it goes as written to the scheme's registered handler only (no parsing
    // that could change it) and is never logged.
    const QString address = QStringLiteral("%1login/%2,%3/0;%4")
                                .arg(QStringLiteral("bremlow://"), user, password, QStringLiteral("vako://"));
    if (!UrlOpener::instance()->openAddress(address))
        UIAlertView::showAlert(QStringLiteral("提示"), QStringLiteral("请确认QVA APP是否已下载！"),
                               QStringLiteral("确定"));
}

void vakoMainFrameVC::handleHeadTapGesture(int numberOfTapsRequired)
{
    if (numberOfTapsRequired == 1)
        frameView()->toggle();
}

void vakoMainFrameVC::handleDoubleTapGesture(int state)
{
    if (state == 3)
        frameView()->toggle();
}

void vakoMainFrameVC::handleSwipeGesture(int direction)
{
    if (direction == 4)
        frameView()->slideUp();
    else if (direction == 8)
        frameView()->slideDown();
}

bool vakoMainFrameVC::gestureRecognizerShouldReceiveTouch(const QWidget *touched)
{
    return !qobject_cast<const QAbstractButton *>(touched);
}

void vakoMainFrameVC::willRotateToInterfaceOrientation(int orientation, double duration)
{
    ViewController *selected = m_subMenuTabCntlr ? m_subMenuTabCntlr->selectedViewController() : nullptr;
    if (auto *nav = qobject_cast<NavigationController *>(selected))
        selected = nav->visibleViewController();
    if (auto *multi = qobject_cast<UIMultiViewController *>(selected)) {
        multi->willRotateToInterfaceOrientation(orientation, duration);
        multi->syncViews(orientation);
    }
}

// --- leg chooser -------------------------------------------------------------------------------------------

void vakoMainFrameVC::createSectionButton(QObject *)
{
    closeSectionView();
    const AppGlobals &globals = AppGlobals::instance();
    const QList<FrameLeg> legs = m_backend->legsOfFlight(globals.currentFlightNo(), globals.currentFlightType());
    if (legs.isEmpty())
        return;
    mainFrameView *frame = frameView();
    const double width = frame->width();
    auto *chooser = new LegChooserView(legs, globals.currentLegIndex(), width, frame);
    chooser->setGeometry(
        MainFrameRules::chooserFrame(int(legs.size()), width, frame->sectionButton()->geometry().y()).toRect());
    connect(chooser, &LegChooserView::legPressed, this, &vakoMainFrameVC::btnSectionPress);
    connect(chooser, &LegChooserView::closePressed, this, &vakoMainFrameVC::closeSectionView);
    chooser->show();
    chooser->raise();
    m_changeSectionView = chooser;
}

void vakoMainFrameVC::btnSectionPress(AYUIButton *sender)
{
    if (!sender || !m_changeSectionView)
        return;
    for (AYUIButton *b : m_changeSectionView->legButtons())
        b->setTitleColor(Qt::white);
    AppGlobals::instance().setCurrentLegIndex(sender->tag());
    AppGlobals::instance().setPaxFilterType(0);
    sender->setTitleColor(LegChooserView::currentLegColor());
    closeSectionView();
    // The screens reload for the new leg when they are told they appear.
    if (ViewController *selected = m_subMenuTabCntlr->selectedViewController())
        selected->viewWillAppear(true);
}

void vakoMainFrameVC::closeSectionView()
{
    if (!m_changeSectionView)
        return;
    m_changeSectionView->hide();
    m_changeSectionView->deleteLater();
    m_changeSectionView = nullptr;
    // Closed by a tap on a leg or on its close button: the rest of a quick double tap acts on nothing beneath.
    SecondTapGuard::guardRestOfTap();
}

// --- document viewer ---------------------------------------------------------------------------------------

void vakoMainFrameVC::dismissDocumentViewer(DocumentViewerVC *viewer)
{
    QList<ViewController *> tabs = m_subMenuTabCntlr->viewControllers();
    // The documents are open from every screen (the top bar's button): Done goes back to the screen they
    // were opened from, as it was there, the flight selection included (counting tabs would bring up the
    // flight information of no flight once a kept tab exists). A viewer not on show keeps the frame's own rule.
    const bool shown = viewer && m_subMenuTabCntlr->selectedViewController() == viewer;
    const QVariant returnTab = viewer ? viewer->property(kReturnTabProperty) : QVariant();
    ViewController *from = shown && returnTab.isValid() ? tabs.value(returnTab.toInt()) : nullptr;
    if (!from || from == viewer) {
        tabs.removeAll(viewer);
        m_subMenuTabCntlr->setViewControllers(tabs);
        if (viewer)
            viewer->deleteLater();
        switchView(tabs.size() < 7 ? 16 : 7);
        return;
    }
    closeSectionView();
    const int lastViewId = viewer->property(kReturnLastViewIdProperty).toInt();
    const int lastRequestedViewId = viewer->property(kReturnViewIdProperty).toInt();
    const int menu = viewer->property(kReturnMenuProperty).toInt();
    const bool barsHidden = viewer->property(kReturnBarsHiddenProperty).toBool();
    // The way back is turned as any switch to that screen is (a flip to the flight selection); the viewer leaves
    // the tabs once its screen is off show, at the flip's end.
    QPointer<vakoMainFrameVC> self(this);
    QPointer<DocumentViewerVC> gone(viewer);
    showTab(int(tabs.indexOf(from)), [self, gone] {
        if (!self || !gone)
            return;
        QList<ViewController *> left = self->m_subMenuTabCntlr->viewControllers();
        left.removeAll(gone);
        self->m_subMenuTabCntlr->setViewControllers(left);
        gone->deleteLater();
    });
    m_lastViewId = lastViewId;
    m_lastRequestedViewId = lastRequestedViewId;
    changeMenu(menu);
    if (!barsHidden)
        m_mainFrame->slideUp();
    m_mainFrame->bottomMenu()->update();
}
