#include "shell/frame/bottomNavView.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/ImageResources.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace
{
const QString kSettingsTitle = QStringLiteral("系统设置");

bool isNewVersionOffered()
{
    return UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("IsNew")) == QLatin1String("NO");
}

QList<BottomMenuItem> allItems()
{
    using I = BottomMenuItem;
    return {
        // 0: no flight chosen
        I::itemWithId(16, QStringLiteral("切换航班"), 4),
        I::itemWithId(27, QStringLiteral("机供品模版"), 11),
        I::itemWithId(8, QStringLiteral("信息发布"), 14),
        I::itemWithId(9, QStringLiteral("网站入口"), 20),
        I::itemWithId(23, QStringLiteral("问题反馈"), 16),
        I::itemWithId(2, kSettingsTitle, 2),
        // 1: flight
        I::itemWithId(16, QStringLiteral("切换航班"), 4),
        I::itemWithId(3, QStringLiteral("旅客信息"), 6),
        I::itemWithId(7, QStringLiteral("航班信息"), 3),
        I::itemWithId(11, QStringLiteral("航站地图"), 1),
        I::itemWithId(23, QStringLiteral("问题反馈"), 16),
        I::itemWithId(1, QStringLiteral("返回主页"), 17),
        // 2: flight information
        I::itemWithId(7, QStringLiteral("航班信息"), 3),
        I::itemWithId(26, QStringLiteral("机供品管理"), 11),
        I::itemWithId(14, QStringLiteral("航站天气"), 9),
        I::itemWithId(10, QStringLiteral("站长通讯录"), 10),
        I::itemWithId(23, QStringLiteral("问题反馈"), 16),
        I::itemWithId(1, QStringLiteral("返回主页"), 17),
        // 3: passenger
        I::itemWithId(3, QStringLiteral("旅客列表"), 6),
        I::itemWithId(18, QStringLiteral("快速入会"), 8),
        I::itemWithId(19, QStringLiteral("偏好收集"), 7),
        I::itemWithId(21, QStringLiteral("服务事件"), 15),
        I::itemWithId(23, QStringLiteral("问题反馈"), 16),
        I::itemWithId(0, QStringLiteral("返回上级"), 18),
    };
}

// The red "NEW" badge component.
class NewBadge : public QLabel
{
public:
    explicit NewBadge(QWidget *parent) : QLabel(QStringLiteral("NEW"), parent)
    {
        setObjectName(QStringLiteral("newBadge"));
        setProperty("tag", bottomNavView::kBadgeTag);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("color: white; background: red; border: 2px solid red; border-radius: 11px;"
                                     "font-weight: bold; font-size: 11pt;"));
        resize(50, 24);
    }
};
// A menu entry: its icon centred above its title.
class MenuButton : public UIButton
{
public:
    using UIButton::UIButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const uint state = currentState();
        const QImage icon = imageForState(state);
        const int iconSide = 36;
        const int top = 8;
        if (!icon.isNull())
            p.drawImage(QRect((width() - iconSide) / 2, top, iconSide, iconSide), icon);
        p.setFont(font());
        p.setPen(titleColorForState(state));
        const int titleTop = top + iconSide + 2;
        p.drawText(QRect(0, titleTop, width(), height() - titleTop), Qt::AlignHCenter | Qt::AlignTop,
                   titleForState(state));
    }
};

// At the button's right edge, above its icon.
void placeBadge(QWidget *button, QWidget *badge)
{
    badge->move(button->width() - 50, qMax(0, button->height() - badge->height() - 80));
}

// The strip above the buttons that stays on screen, with the handle, while the bars are hidden.
constexpr int kHandleStrip = 10;

// The handle: a light rounded bar, drawn at the opacity the frame fades it through. It paints its own opacity
// rather than taking an effect, so that looks of the menu taken through a painter (its shadow's, a turn's) show it.
class SlideNob : public QLabel
{
public:
    using QLabel::QLabel;
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 153));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};
} // namespace

bottomNavView::bottomNavView(QWidget *parent) : QWidget(parent)
{
    m_imageResource = MenuIcons().iconSets();
    m_bgOverlayView = new QWidget(this);
    m_bgOverlayView->setObjectName(QStringLiteral("bgOverlayView"));
    for (int i = 0; i < 6; ++i) {
        auto *b = new MenuButton(m_bgOverlayView);
        b->setObjectName(QStringLiteral("menuButton%1").arg(i));
        b->setTitleColor(Qt::white);
        b->setTitleColor(QColor(255, 210, 0), UIButton::Highlighted);
        QFont f = b->font();
        f.setPointSize(13);
        b->setTitleFont(f);
        auto *opacity = new QGraphicsOpacityEffect(b);
        opacity->setOpacity(0.7);
        b->setGraphicsEffect(opacity);
        connect(b, &UIButton::clicked, this, [this, b] { Q_EMIT menuButtonClicked(b); });
        m_buttons.append(b);
    }
    m_slideNob = new SlideNob(this);
    m_slideNob->setObjectName(QStringLiteral("slideNob"));
    m_slideNob->hide();

    const QList<BottomMenuItem> items = allItems();
    for (int g = 0; g < 4; ++g)
        m_menuGroup.append(items.mid(g * 6, 6));
    m_currentMenuId = -1;
    changeMenu(0);
}

double bottomNavView::handleOpacity() const
{
    return static_cast<SlideNob *>(m_slideNob)->opacity;
}

void bottomNavView::setHandleOpacity(double opacity)
{
    static_cast<SlideNob *>(m_slideNob)->opacity = qBound(0.0, opacity, 1.0);
    m_slideNob->update();
}

UIButton *bottomNavView::menuButton(int position) const
{
    return m_buttons.value(position);
}

QWidget *bottomNavView::badgeOf(const QWidget *button)
{
    if (!button)
        return nullptr;
    for (QObject *child : button->children()) {
        if (child->isWidgetType() && child->property("tag").toInt() == kBadgeTag)
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}

void bottomNavView::changeMenu(int group)
{
    if (group < 0 || group >= m_menuGroup.size())
        return;
    const bool isNew = isNewVersionOffered();
    // The same group again only matters when the badge may have to appear.
    if (group == m_currentMenuId && !isNew)
        return;
    auto show = [this, group, isNew] {
        for (int i = 0; i < m_buttons.size(); ++i) {
            UIButton *button = m_buttons.at(i);
            const BottomMenuItem &item = m_menuGroup.at(group).at(i);
            button->setTag(item.index());
            button->setTitle(item.description());
            button->setImage(m_imageResource.value(item.icon()));
            const bool isSettings = item.description() == kSettingsTitle;
            if (QWidget *badge = badgeOf(button)) {
                badge->setVisible(isSettings && isNew);
            } else if (isSettings && isNew) {
                auto *badge = new NewBadge(button);
                placeBadge(button, badge);
                badge->show();
            }
        }
        m_currentMenuId = group;
    };
    // The buttons' row is pushed across on its own: the menu's dark strip and the frame's background behind it stay.
    Transition::animate(m_bgOverlayView, Transition::Type::Push, Transition::Subtype::FromLeft, 0.5, show);
}

void bottomNavView::resizeEvent(QResizeEvent *)
{
    m_bgOverlayView->setGeometry(rect());
    m_slideNob->setGeometry((width() - 60) / 2, 1, 60, 8);
    const int w = width() / 6;
    for (int i = 0; i < m_buttons.size(); ++i) {
        UIButton *b = m_buttons.at(i);
        b->setGeometry(i * w, kHandleStrip, w, height() - kHandleStrip);
        if (QWidget *badge = badgeOf(b))
            placeBadge(b, badge);
    }
}

void bottomNavView::mousePressEvent(QMouseEvent *event)
{
    // Taken while the handle shows, so that its release comes back here.
    m_handlePress.reset();
    if (m_slideNob->isVisible() && event->button() == Qt::LeftButton) {
        m_handlePress = event->globalPosition();
        m_handleTouch.mark();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void bottomNavView::mouseReleaseEvent(QMouseEvent *event)
{
    // The handle is small: a tap anywhere on the strip it lies in counts, and so does a pull upwards from
    // it; only a pull further down is none.
    // Only for the press it took: a button's release passed on to the strip is no tap on it.
    const std::optional<QPointF> start = std::exchange(m_handlePress, std::nullopt);
    if (start && m_handleTouch.take()) {
        event->accept();
        if (m_slideNob->isVisible() && event->globalPosition().y() - start->y() <= kHandleStrip)
            Q_EMIT handleTapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void bottomNavView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 165));
}
