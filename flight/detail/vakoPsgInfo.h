#pragma once

#include "flight/detail/PassengerECIFController.h"
#include "flight/detail/PersonInfoView.h"
#include "flight/detail/PsgInfoRules.h"
#include "flight/detail/PsgInfoTabBar.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewController.h"
#include "store/records/PassengerEntity.h"

#include <QLabel>
#include <QPointer>

#include <optional>

class MainFrameServices;

// The passenger detail pane: the selected passenger's header, avatar, loyalty line and flag icons, the
// upgrade and shop shortcuts, and six tabs (personal details, then the customer history). Pushed onto the
// passenger stack by the passenger list and the seat map; a touch that ends on the pane itself closes it.
class vakoPsgInfo : public ViewController
{
    Q_OBJECT

public:
    explicit vakoPsgInfo(const QString &nibName = QStringLiteral("PsgInfo_iPad"), QObject *parent = nullptr);
    ~vakoPsgInfo() override;

    MainFrameServices *delegateObj() const { return m_delegateObj; }
    void setDelegateObj(MainFrameServices *frame) { m_delegateObj = frame; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const QList<QPointF> &touches) override;
    void touchesEnded(const QList<QPointF> &touches) override;

    // Shows history tab i (0 the personal details).
    void loadECIFInfo(int index);
    // A swipe on the history area: 1 right, 2 left.
    void handleSwipeFrom(int direction);
    // Whether the swipe now ending is the history pages' own page turn (asked as its release arrives, before the
    // pages have it).
    bool pagesTakeSwipe(int direction) const;
    // Places a flag icon in the personal view's icon holder.
    void createImgIcon(const QImage &icon);
    void loadUpgradeModal(QObject *sender = nullptr);
    void loadAirShop(QObject *sender = nullptr);
    // Closes the pane: bottom menu group 1, and the pane leaves the passenger stack.
    void closePane();

    const _PassengerEntity &passengerEntity() const { return m_passengerEntity; }
    int ecifTag() const { return m_ecifTag; }
    PassengerECIFController *ecifViewController() const { return m_ecifViewController; }
    PsgInfoTabBar *tabView() const { return m_tabView; }
    PersonInfoView *personInfoView() const { return m_personInfoView; }
    QLabel *lblCnNameLogo() const { return m_lblCnNameLogo; }
    QLabel *lblEnName() const { return m_lblEnName; }
    QLabel *lblSeatNOLogo() const { return m_lblSeatNOLogo; }
    QLabel *lblSection() const { return m_lblSection; }
    QLabel *lblMemberScore() const { return m_lblMemberScore; }
    QLabel *lblFFNo() const { return m_lblFFNo; }
    QLabel *lblWeiboLogo() const { return m_lblWeiboLogo; }
    UIImageView *imgLogo() const { return m_imgLogo; }
    UIImageView *imgSTSPTagView() const { return m_imgSTSPTagView; }
    UIButton *btnUpgrade() const { return m_btnUpgrade; }
    QWidget *infoTabView() const { return m_infoTabView; }
    QWidget *ecifInfoView() const { return m_ecifInfoView; }
    QWidget *shortcutView() const { return m_shortcutView; }
    // The last tab change (for the look of the transition).
    std::optional<PsgInfoRules::TabStep> lastTabStep() const { return m_lastTabStep; }
    // The flag icons placed, in order.
    QList<int> flagIcons() const { return m_flagIcons; }

private:
    void buildTabBar();
    void displayData();
    void placeHistoryView(QWidget *view);

    MainFrameServices *m_delegateObj = nullptr;
    _PassengerEntity m_passengerEntity;
    int m_ecifTag = 0;
    QPointer<PsgInfoTabBar> m_tabView;
    QPointer<PassengerECIFController> m_ecifViewController;
    QPointer<PassengerECIFController> m_backgroundViewController;
    QPointer<PagingScrollView> m_root;
    QPointer<QWidget> m_card;
    QPointer<PersonInfoView> m_personInfoView;
    QPointer<QLabel> m_lblCnNameLogo;
    QPointer<QLabel> m_lblEnName;
    QPointer<QLabel> m_lblSeatNOLogo;
    QPointer<QLabel> m_lblSection;
    QPointer<QLabel> m_lblMemberScore;
    QPointer<QLabel> m_lblFFNo;
    QPointer<QLabel> m_lblWeiboLogo;
    QPointer<UIImageView> m_imgLogo;
    QPointer<UIImageView> m_imgSTSPTagView;
    QPointer<UIButton> m_btnUpgrade;
    QPointer<QWidget> m_infoTabView;
    QPointer<QWidget> m_ecifInfoView;
    QPointer<QWidget> m_shortcutView;
    std::optional<PsgInfoRules::TabStep> m_lastTabStep;
    std::optional<QPointF> m_touchStart;
    QList<int> m_flagIcons;
};
