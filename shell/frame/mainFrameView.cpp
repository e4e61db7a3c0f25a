#include "shell/frame/mainFrameView.h"

#include "platform/ui/Transition.h"
#include "platform/widgets/UIScrollViewWithTouch.h"
#include "shell/frame/bottomNavView.h"
#include "shell/frame/topBarView.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVariantAnimation>

mainFrameView::mainFrameView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainFrameView"));
    m_mainView = new UIScrollViewWithTouch(this);
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setFrameShape(QFrame::NoFrame);
    m_mainView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    m_mainView->installEventFilter(this);
    resize(1024, 768);
    layoutBars(false);
}

void mainFrameView::hostContent(QWidget *view)
{
    if (m_hosted)
        m_hosted->removeEventFilter(this);
    m_hosted = view;
    m_hostedExtra = 0;
    if (!view)
        return;
    view->setParent(this);
    view->installEventFilter(this);
    placeHosted();
    restack();
    view->show();
}

void mainFrameView::placeHosted()
{
    if (!m_hosted || m_placing)
        return;
    m_placing = true;
    const QRect area = m_mainView->geometry();
    m_hosted->setGeometry(area.x(), area.y(), area.width(), qMax(0, area.height() + m_hostedExtra));
    m_placing = false;
}

void mainFrameView::restack()
{
    // Bottom to top: content area, the hosted screens, the bar behind the menu, the menu, the top bar and
    // the leg button. A screen grown by the menu's height runs on beneath the translucent menu, which stays
    // usable above it (its shadow falls on the content); its own bottom inset lets its last rows come out
    // above the menu.
    if (m_hosted)
        m_hosted->stackUnder(m_toolbar);
    m_toolbar->stackUnder(m_bottomNavView);
    m_mainView->lower();
    m_btnSection->raise();
}

bool mainFrameView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_mainView && (type == QEvent::Move || type == QEvent::Resize)) {
        placeHosted();
    } else if (watched == m_hosted && !m_placing && (type == QEvent::Move || type == QEvent::Resize)) {
        // A screen sets the height; place and width stay the content area's.
        m_hostedExtra = m_hosted->height() - m_mainView->height();
        if (m_hosted->geometry().topLeft() != m_mainView->geometry().topLeft() ||
            m_hosted->width() != m_mainView->width())
            placeHosted();
    }
    return QWidget::eventFilter(watched, event);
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
    // With the top bar the leg button leaves the screen entirely: no system status bar covers the top edge
    // here, and any part of it left would lie over the hosted screen's own bar.
    const int legShift = hidden ? -kTopBarHeight : 0;
    const QRect top(0, topShift, w, kTopBarHeight);
    const QRect bottom(0, h - kBottomMenuHeight + down, w, kBottomMenuHeight);
    const QRect content(0, kTopBarHeight + topShift, w, h - kTopBarHeight - kBottomMenuHeight + down - topShift);
    // The leg button sits in the middle of the top bar, clear of the hosted screens' own bars.
    const QRect leg((w - 200) / 2, 7 + legShift, 200, 36);

    // The handle shows while the bars are hidden; it fades in and out with their slide, and goes only once faded.
    QLabel *handle = m_bottomNavView->slideNob();
    if (m_animation)
        m_animation->stop();
    const int ms = animated ? Transition::scaledMs(0.5) : 0;
    if (ms <= 0 || !isVisible()) {
        m_bottomNavView->setHandleOpacity(hidden ? 1.0 : 0.0);
        handle->setVisible(hidden);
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
    handle->show();
    auto *fade = new QVariantAnimation(group);
    fade->setDuration(ms);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    fade->setStartValue(m_bottomNavView->handleOpacity());
    fade->setEndValue(hidden ? 1.0 : 0.0);
    connect(fade, &QVariantAnimation::valueChanged, m_bottomNavView,
            [menu = m_bottomNavView](const QVariant &value) { menu->setHandleOpacity(value.toDouble()); });
    group->addAnimation(fade);
    // A toggle that stops the slide half-way leaves the handle to the next one.
    connect(group, &QAbstractAnimation::finished, handle, [handle, hidden] { handle->setVisible(hidden); });
    m_animation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void mainFrameView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawBackground(p, rect(), rect());
}

void mainFrameView::drawBackground(QPainter &painter, const QRect &target, const QRect &source) const
{
    if (!m_background.isNull()) {
        painter.drawTiledPixmap(target, m_background, source.topLeft());
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(24, 58, 102));
    g.setColorAt(1, QColor(8, 20, 40));
    painter.save();
    painter.translate(target.topLeft() - source.topLeft());
    painter.fillRect(source, g);
    painter.restore();
}
