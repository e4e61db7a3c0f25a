#include "shell/frame/mainFrameView.h"

#include "shell/frame/bottomNavView.h"
#include "shell/frame/topBarView.h"
#include "platform/ui/Transition.h"
#include "platform/widgets/UIScrollViewWithTouch.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>

mainFrameView::mainFrameView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainFrameView"));
    m_mainView = new UIScrollViewWithTouch(this);
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setFrameShape(QFrame::NoFrame);
    m_mainView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainView->setWidgetResizable(true);
    m_mainView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_mainView->viewport()->setAutoFillBackground(false);
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_bottomNavView = new class bottomNavView(this);
    m_topBarView = new topBarView(this);
    m_btnSection = new QPushButton(QStringLiteral("航段"), this);
    m_btnSection->setObjectName(QStringLiteral("btnSection"));
    m_btnSection->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(0,0,0,0.35);"
                                               " border: 1px solid rgba(255,255,255,0.5); border-radius: 8px;"
                                               " font-size: 14pt; } QPushButton:pressed { color: #ffd200; }"));
    resize(1024, 768);
    layoutBars(false);
}

BottomMenuServices *mainFrameView::bottomNavView() const
{
    return m_bottomNavView;
}

QWidget *mainFrameView::mainView() const
{
    return m_mainView;
}

QAbstractButton *mainFrameView::btnSection() const
{
    return m_btnSection;
}

void mainFrameView::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void mainFrameView::toggle()
{
    if (m_yOffset == 0)
        m_yOffset = kBottomMenuHeight - 10;
    else
        m_yOffset = -m_yOffset;
    layoutBars(true);
    m_bottomNavView->update();
}

void mainFrameView::slideDown()
{
    if (m_yOffset <= 0)
        toggle();
}

void mainFrameView::slideUp()
{
    if (m_yOffset > 0)
        toggle();
}

void mainFrameView::resizeEvent(QResizeEvent *)
{
    layoutBars(false);
}

void mainFrameView::layoutBars(bool animated)
{
    const int w = width();
    const int h = height();
    const bool hidden = barsHidden();
    // While hidden the bottom menu keeps a strip with its handle on screen.
    const int down = hidden ? int(m_yOffset) : 0;
    const int topShift = hidden ? -kTopBarHeight : 0;
    const int legShift = hidden ? -(kTopBarHeight - 20) : 0;
    const QRect top(0, topShift, w, kTopBarHeight);
    const QRect bottom(0, h - kBottomMenuHeight + down, w, kBottomMenuHeight);
    const QRect content(0, kTopBarHeight + topShift, w, h - kTopBarHeight - kBottomMenuHeight + down - topShift);
    // The leg button sits in the middle of the top bar, clear of the hosted screens' own bars.
    const QRect leg((w - 200) / 2, 7 + legShift, 200, 36);

    m_bottomNavView->slideNob()->setVisible(hidden);
    if (m_animation)
        m_animation->stop();
    const int ms = animated ? Transition::scaledMs(0.5) : 0;
    if (ms <= 0 || !isVisible()) {
        m_topBarView->setGeometry(top);
        m_bottomNavView->setGeometry(bottom);
        m_toolbar->setGeometry(bottom);
        m_mainView->setGeometry(content);
        m_btnSection->setGeometry(leg);
        return;
    }
    auto *group = new QParallelAnimationGroup(this);
    const QList<std::pair<QWidget *, QRect>> moves{{m_topBarView, top},
                                                   {m_bottomNavView, bottom},
                                                   {m_toolbar, bottom},
                                                   {m_mainView, content},
                                                   {m_btnSection, leg}};
    for (const auto &[widget, target] : moves) {
        auto *a = new QPropertyAnimation(widget, "geometry", group);
        a->setDuration(ms);
        a->setEasingCurve(QEasingCurve::InOutQuad);
        a->setEndValue(target);
        group->addAnimation(a);
    }
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void mainFrameView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull()) {
        p.drawTiledPixmap(rect(), m_background);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(24, 58, 102));
    g.setColorAt(1, QColor(8, 20, 40));
    p.fillRect(rect(), g);
}
