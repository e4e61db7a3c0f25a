/*
 * Shows one passenger as a card inside a full-screen paging scroll view. The card has a header
 * with avatar, names, loyalty line, seat, route, and upgrade and shop buttons, followed by a tab
 * bar and a history area holding either the personal view or a PassengerECIFController's view.
 * viewDidLoad copies the selected passenger from AppGlobals, builds the tab bar, fills the header
 * and personal view through PsgInfoRules, and installs swipe recognizers. Every tab change goes
 * through loadECIFInfo, which animates a push and replaces the history controller inside the
 * transition, and a short touch outside the history closes the pane through the delegate.
 */
#include "flight/detail/vakoPsgInfo.h"

#include "flight/detail/DetailStyle.h"
#include "flight/detail/EcifLayout.h"
#include "flight/detail/PassengerECIFController.h"
#include "flight/detail/PersonInfoView.h"
#include "flight/detail/PsgInfoTabBar.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/frame/SeatUpgradePopup.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/widgets/ImageResources.h"
#include "store/AppGlobals.h"
#include "sync/DataManager.h"

#include <QApplication>
#include <QLineF>
#include <QPainterPath>
#include <QRegion>

using namespace PsgInfoRules;

namespace
{

// The pane scrolls over this much height, whatever the screen gives it.
constexpr int kContentHeight = 816;
// The card is centred in the scrolled content, and content narrower than this is widened to it.
constexpr int kCardWidth = 960;
// A touch that travels further than this is a drag, not a tap.
constexpr qreal kTapSlop = 10;

// One icon set serves the whole pane, built on first use.
const TagIcons &tagIcons()
{
    static const TagIcons icons;
    return icons;
}

} // namespace

vakoPsgInfo::vakoPsgInfo(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("旅客信息"));
}

vakoPsgInfo::~vakoPsgInfo() = default;

void vakoPsgInfo::loadView()
{
    m_root = new PagingScrollView;
    m_root->setObjectName(nibName());
    m_root->resize(logicalSize());
    m_root->setShowsIndicators(false);
    QWidget *content = m_root->widget();

    m_card = new QWidget(content);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("QWidget#card { background: rgba(18, 28, 46, 225); border-radius: 16px; }"));
    // The card is placed 20 down and is 40 shorter than the content, leaving 20 free below it.
    m_card->resize(kCardWidth, kContentHeight - 40);

    m_imgLogo = new UIImageView(m_card);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // Same size as the figure rectangle avatar() draws into.
    m_imgLogo->setGeometry(24, 24, 101, 128);
    m_lblCnNameLogo = DetailStyle::label(m_card, QStringLiteral("lblCnNameLogo"), QRect(145, 20, 420, 48), 36);
    m_lblEnName = DetailStyle::label(m_card, QStringLiteral("lblEnName"), QRect(145, 68, 420, 30), 20);
    m_lblFFNo = DetailStyle::label(m_card, QStringLiteral("lblFFNo"), QRect(145, 100, 480, 30), 20);
    m_lblFFNo->setStyleSheet(QStringLiteral("color: rgb(255, 214, 102); background: transparent;"));
    m_imgSTSPTagView = new UIImageView(m_card);
    m_imgSTSPTagView->setObjectName(QStringLiteral("imgSTSPTagView"));
    m_imgSTSPTagView->setGeometry(145, 132, 26, 26);
    // Marks a partner-alliance status; it is shown only when displayData finds one.
    m_imgSTSPTagView->setImage(tagIcons().getIcon(18, QSizeF(26, 26)));
    m_imgSTSPTagView->setVisible(false);
    DetailStyle::label(m_card, QStringLiteral("lblMemberScoreTitle"), QRect(180, 130, 50, 30), 18,
                       QStringLiteral("积分"))
        ->setStyleSheet(QStringLiteral("color: rgb(190, 200, 215); background: transparent;"));
    m_lblMemberScore = DetailStyle::label(m_card, QStringLiteral("lblMemberScore"), QRect(230, 130, 160, 30), 20);
    m_lblWeiboLogo = DetailStyle::label(m_card, QStringLiteral("lblWeiboLogo"), QRect(400, 130, 230, 30), 18);

    m_lblSeatNOLogo = DetailStyle::label(m_card, QStringLiteral("lblSeatNOLogo"), QRect(630, 14, 150, 72), 56);
    m_lblSeatNOLogo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblSection = DetailStyle::label(m_card, QStringLiteral("lblSection"), QRect(560, 92, 220, 30), 20);
    m_lblSection->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_btnUpgrade = new UIButton(m_card);
    m_btnUpgrade->setObjectName(QStringLiteral("btnUpgrade"));
    m_btnUpgrade->setGeometry(806, 28, 130, 50);
    m_btnUpgrade->setTitle(QStringLiteral("升舱"));
    m_btnUpgrade->setTitleColor(Qt::white);
    m_btnUpgrade->setTitleFont(DetailStyle::font(22));
    m_btnUpgrade->setBackgroundColor(QColor(214, 120, 30));
    m_btnUpgrade->setCornerRadius(8);
    connect(m_btnUpgrade, &UIButton::clicked, this, [this] { loadUpgradeModal(m_btnUpgrade); });

    m_shortcutView = new QWidget(m_card);
    m_shortcutView->setObjectName(QStringLiteral("shortcutView"));
    m_shortcutView->setGeometry(806, 90, 130, 50);
    auto *shop = new UIButton(m_shortcutView);
    shop->setObjectName(QStringLiteral("btnAirShop"));
    shop->setGeometry(0, 0, 130, 50);
    shop->setTitle(QStringLiteral("机上购物"));
    shop->setTitleColor(Qt::white);
    shop->setTitleFont(DetailStyle::font(20));
    shop->setBackgroundColor(QColor(40, 110, 190));
    connect(shop, &UIButton::clicked, this, [this, shop] { loadAirShop(shop); });

    m_infoTabView = new QWidget(m_card);
    m_infoTabView->setObjectName(QStringLiteral("infoTabView"));
    // The tab bar area and the history area below it take the card's width less 24-pixel margins,
    // 912 wide, the width PersonInfoView is built for.
    m_infoTabView->setGeometry(24, 172, kCardWidth - 48, 60);

    m_ecifInfoView = new QWidget(m_card);
    m_ecifInfoView->setObjectName(QStringLiteral("ecifInfoView"));
    m_ecifInfoView->setGeometry(24, 244, kCardWidth - 48, 500);
    m_personInfoView = new PersonInfoView(m_ecifInfoView);
    // The personal view is the history area's own child and fills it; history controllers' views
    // are added beside it by placeHistoryView.
    m_personInfoView->setGeometry(m_ecifInfoView->rect());

    setView(m_root);
}

void vakoPsgInfo::viewDidLoad()
{
    // Content height is fixed at kContentHeight, and viewDidLayoutSubviews corrects the width
    // later.
    m_root->setContentSize(QSize(m_root->width(), kContentHeight));
    if (const auto selected = AppGlobals::instance().selectedPassenger())
        m_passengerEntity = *selected;
    // buildTabBar also starts loading the stored tab.
    buildTabBar();
    displayData();
    for (const auto direction : {SwipeRecognizer::Right, SwipeRecognizer::Left}) {
        auto *swipe = new SwipeRecognizer(m_ecifInfoView, direction);
        // While the history's pages are being dragged and can still turn, the swipe is left to
        // them instead of changing tabs.
        swipe->setTakenElsewhere([this](int swiped) { return pagesTakeSwipe(swiped); });
        connect(swipe, &SwipeRecognizer::swiped, this, &vakoPsgInfo::handleSwipeFrom);
    }
    // The screen beneath stays dimly visible around the card. Painted by the scrolled content, which covers
    // the whole view: a host's style sheet for its scroll views leaves the content alone.
    m_root->viewport()->setAutoFillBackground(false);
    QWidget *content = m_root->widget();
    content->setObjectName(QStringLiteral("psgInfoContent"));
    content->setAttribute(Qt::WA_TranslucentBackground, false);
    content->setAttribute(Qt::WA_NoSystemBackground, false);
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(
        QStringLiteral("QWidget#psgInfoContent { background: rgba(0, 0, 0, %1); }").arg(int(0.45 * 255)));
    // Only the shortcut view's direct child buttons are rounded.
    for (UIButton *button : m_shortcutView->findChildren<UIButton *>(Qt::FindDirectChildrenOnly))
        button->setCornerRadius(5);
    // Called once here so the card is centred for the width the view has now.
    viewDidLayoutSubviews();
}

void vakoPsgInfo::viewDidLayoutSubviews()
{
    if (!m_card || !m_root)
        return;
    // The viewport follows the view's size only after this call: take the view's own width.
    const int width = qMax(m_root->width(), kCardWidth);
    if (m_root->contentSize().width() != width)
        m_root->setContentSize(QSize(width, kContentHeight));
    // For example, a 1024-wide view puts the card at x 32, while a view narrower than the card
    // leaves it at 0 with the content wider than the view.
    m_card->move((width - kCardWidth) / 2, 20);
}

void vakoPsgInfo::buildTabBar()
{
    QList<PsgInfoTabBar::Item> items;
    for (const TabItem &item : tabItems())
        items.append({item.title, Images::imageNamed(item.icon)});
    m_tabView = new PsgInfoTabBar(items, m_infoTabView);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setGeometry(0, 0, m_infoTabView->width(), 60);
    // The stored tab is clamped into range (e.g. 9 becomes 5) and loaded directly, since
    // setSelectedIndex never reports.
    const int tab = qBound(0, AppGlobals::instance().passengerDetailTab(), kTabCount - 1);
    m_tabView->setSelectedIndex(tab);
    loadECIFInfo(tab);
    // Connected after the first load; a touch on the already selected tab reloads it.
    connect(m_tabView, &PsgInfoTabBar::didSelectItem, this, &vakoPsgInfo::loadECIFInfo);
    m_tabView->show();
}

void vakoPsgInfo::displayData()
{
    const Tier t = tier(m_passengerEntity);
    if (t.platinum) {
        // The forms reached from here read the card number without the tier's "P"; the store keeps it.
        m_passengerEntity.FFNo = writtenBackFFNo(m_passengerEntity);
        AppGlobals::instance().setSelectedPassenger(std::make_shared<const _PassengerEntity>(m_passengerEntity));
    }
    const _PassengerEntity &p = m_passengerEntity;
    m_lblCnNameLogo->setText(p.chineseName());
    m_lblEnName->setText(p.passengerName());
    m_lblSeatNOLogo->setText(p.seatNo());
    m_lblSection->setText(QStringLiteral("%1-%2").arg(p.departCity(), p.arrivalCity()));
    m_lblMemberScore->setText(p.ffPoint());
    m_lblWeiboLogo->setText(p.weibo());

    PersonInfoView *info = m_personInfoView;
    info->lblCabin->setText(p.cabin());
    info->lblGender->setText(genderText(p.gender()));
    info->lblFood->setText(p.GetSpecailMealName());
    info->lblPhone->setText(phoneText(p.passengerTel()));
    info->txtChange->setPlainText(p.transit);
    info->lblEMail->setText(p.GetEmail().toLower());

    m_lblFFNo->setText(loyaltyLine(p, t));
    m_imgSTSPTagView->setVisible(hasPartnerStatus(p));

    const QImage avatarImage = avatar(t.seatImage, figureImage(p));
    m_imgLogo->setImage(avatarImage);

    // The flag rules start from what the personal view shows now, such as the "否" defaults, and
    // their texts replace it.
    const Flags shown =
        flags(p, t.highTier, {{}, info->lblSpecial->text(), info->lblHasBaby->text(), info->lblisChild->text()});
    info->lblSpecial->setText(shown.special);
    info->lblHasBaby->setText(shown.hasBaby);
    info->lblisChild->setText(shown.isChild);
    // Icons are created in the order flags() lists them, each taking the next free place in the
    // holder.
    m_flagIcons = shown.icons;
    for (const int icon : shown.icons)
        createImgIcon(tagIcons().getIcon(icon));

    const AppGlobals &g = AppGlobals::instance();
    DataManager dm;
    // The button starts visible and is only ever hidden here, when upgradeHidden says so for the
    // current leg.
    if (upgradeHidden(dm, p, g.currentFlightNo(), g.currentFlightType(), g.currentLegIndex()))
        m_btnUpgrade->setVisible(false);
}

void vakoPsgInfo::createImgIcon(const QImage &icon)
{
    QWidget *holder = m_personInfoView->imgIconView;
    // The icons already in the holder give the new icon's index, so calls must come in display
    // order, and each call adds one icon.
    const int n = int(holder->findChildren<UIImageView *>(Qt::FindDirectChildrenOnly).size());
    const QPoint at = iconPlace(n, m_personInfoView->iconFrameWidth());
    auto *view = new UIImageView(icon, holder);
    // The 40-pixel square fits within the 45-pixel spacing iconPlace uses.
    view->setGeometry(at.x(), at.y(), 40, 40);
    view->show();
}

void vakoPsgInfo::placeHistoryView(QWidget *view)
{
    view->setParent(m_ecifInfoView);
    // Kept centred in the history area.
    view->move((m_ecifInfoView->width() - view->width()) / 2, 0);
    view->show();
}

void vakoPsgInfo::loadECIFInfo(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    // Direction is worked out against the tab shown before the change: a higher index slides in
    // from the right, and the same or a lower one from the left.
    const TabStep step = selectTab(m_ecifTag, index);
    m_lastTabStep = step;
    // Runs as the transition's change callback; the tag, the controllers and the stored tab all
    // change inside it.
    const auto change = [this, index] {
        // Qt hands the focus of a hidden widget on to the next one, and the pane's scroll view would scroll to that:
        // what the crew touched in the history (a description box, a button) lets it go first, so the card stays.
        if (QWidget *focus = QApplication::focusWidget(); focus && m_ecifInfoView->isAncestorOf(focus))
            focus->clearFocus();
        // The current controller is moved to m_backgroundViewController so it can be hidden and
        // deleted once the new view is in place.
        if (m_ecifViewController)
            m_backgroundViewController = m_ecifViewController;
        m_ecifTag = index;
        m_personInfoView->hide();
        if (index == 0) {
            m_ecifViewController = nullptr;
            m_personInfoView->show();
        } else {
            const TabItem &item = tabItems().at(index);
            auto *controller = new PassengerECIFController(this);
            controller->setViewType(item.viewType);
            // Only tabs flagged needsMainFrame get the delegate; on the others run() can show its
            // alert but never switches screens.
            if (item.needsMainFrame)
                controller->setDelegateObj(m_delegateObj);
            m_ecifViewController = controller;
            placeHistoryView(controller->view());
        }
        if (PassengerECIFController *old = m_backgroundViewController) {
            m_backgroundViewController = nullptr;
            // The old view is hidden only when it was loaded, and the controller is then deleted
            // later through the event loop.
            if (old->isViewLoaded())
                old->view()->hide();
            old->deleteLater();
        }
        // Stored so the pane reopens on this tab; buildTabBar reads it back.
        AppGlobals::instance().setPassengerDetailTab(index);
    };
    Transition::animate(m_ecifInfoView, Transition::Type::Push,
                        step.fromRight ? Transition::Subtype::FromRight : Transition::Subtype::FromLeft, 0.5, change);
}

bool vakoPsgInfo::pagesTakeSwipe(int direction) const
{
    // A drag across event or complaint pages turns the pages while there are pages to turn.
    if (!m_ecifViewController || !m_ecifViewController->ECIFview())
        return false;
    const PagingScrollView *pages = m_ecifViewController->ECIFview();
    // With no history controller, as on the personal tab, the swipe always changes tabs.
    return pages->isDragging() && pages->canPage(direction);
}

void vakoPsgInfo::handleSwipeFrom(int direction)
{
    const TabStep step = swipe(m_ecifTag, direction);
    loadECIFInfo(step.tab);
    // Syncs the bar without a second load, since setSelectedIndex does not report.
    m_tabView->setSelectedIndex(step.tab);
}

void vakoPsgInfo::touchesBegan(const QList<QPointF> &touches)
{
    // Only the first touch point is kept.
    m_touchStart = touches.isEmpty() ? std::nullopt : std::optional<QPointF>(touches.first());
}

void vakoPsgInfo::touchesEnded(const QList<QPointF> &touches)
{
    // The start is cleared whatever happens below; an end with no recorded start skips the
    // distance test and counts as a tap.
    const std::optional<QPointF> start = std::exchange(m_touchStart, std::nullopt);
    if (touches.isEmpty())
        return;
    const QPointF end = touches.first();
    // A drag (a swipe across the history, a scroll) is no touch on the pane.
    if (start && QLineF(*start, end).length() > kTapSlop)
        return;
    // The history views scroll: touches on them are theirs.
    if (m_ecifViewController && m_ecifViewController->isViewLoaded()) {
        QWidget *history = m_ecifViewController->view();
        // The end point is mapped from the root scroll view into the history view to test whether
        // it falls inside.
        if (history->isVisible() && history->rect().contains(history->mapFrom(m_root, end.toPoint())))
            return;
    }
    closePane();
}

void vakoPsgInfo::closePane()
{
    // Without a delegate the pane stays open.
    if (!m_delegateObj)
        return;
    if (FrameViewServices *frame = m_delegateObj->mainFrame()) {
        if (BottomMenuServices *menu = frame->bottomNavView())
            menu->changeMenu(1);
    }
    if (NavigationController *nav = m_delegateObj->subNavCntlr())
        nav->popViewControllerAnimated(true);
}

void vakoPsgInfo::loadUpgradeModal(QObject *)
{
    const QString name = QStringLiteral("Modal_SeatUpg_iPad");
    // Nothing opens without a delegate, or when no screen is registered under this name.
    if (!m_delegateObj || !ScreenRegistry::isRegistered(name))
        return;
    ViewController *screen = ScreenRegistry::create(name, m_delegateObj);
    auto *popup = dynamic_cast<SeatUpgradePopup *>(screen);
    // A registered screen of another type is deleted at once.
    if (!popup) {
        delete screen;
        return;
    }
    // Falls back to the delegate's sub navigation controller when this controller has none.
    NavigationController *nav = navigationController() ? navigationController() : m_delegateObj->subNavCntlr();
    popup->setParentNavDelegate(nav);
    screen->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    QWidget *popupView = screen->view();
    popupView->setEnabled(true);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(popupView->rect()), 10, 10);
    // The mask is cut from the view's size at this moment, rounding its corners by 10 pixels.
    popupView->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    // The popup gets the seat number and the composed avatar shown in the header.
    popup->showUpgradeConfirm(m_passengerEntity.seatNo(), QPixmap::fromImage(m_imgLogo->image()));
    popup->setControllerDelegate(m_delegateObj);
    m_delegateObj->presentPopupViewController(screen, 5, 0);
}

void vakoPsgInfo::loadAirShop(QObject *)
{
    // Does nothing without a delegate.
    if (m_delegateObj)
        m_delegateObj->switchView(25);
}
