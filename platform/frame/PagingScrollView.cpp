#include "platform/frame/PagingScrollView.h"

#include "platform/ui/Transition.h"

#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

PagingScrollView::PagingScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(content);
}

void PagingScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    setShowsIndicators(m_indicators);
}

void PagingScrollView::setShowsIndicators(bool shows)
{
    m_indicators = shows;
    const auto policy = shows && m_scrollEnabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

QSize PagingScrollView::contentSize() const
{
    return widget() ? widget()->size() : QSize();
}

void PagingScrollView::setContentSize(const QSize &size)
{
    if (widget())
        widget()->resize(size);
}

void PagingScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    if (!m_paging) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Paging: one whole view height per wheel step.
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        QScrollBar *bar = verticalScrollBar();
        const int page = viewport()->height();
        const int before = bar->value();
        bar->setValue(qBound(0, before + (delta < 0 ? page : -page), bar->maximum()));
        // Only a move comes to rest: a step against either end changes nothing.
        if (bar->value() != before)
            Q_EMIT didEndDecelerating();
    }
    event->accept();
}

QPoint PagingScrollView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PagingScrollView::setContentOffset(const QPoint &offset, bool animated)
{
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    const int ms = animated ? Transition::scaledMs(0.3) : 0;
    if (ms <= 0) {
        horizontalScrollBar()->setValue(offset.x());
        verticalScrollBar()->setValue(offset.y());
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(contentOffset());
    animation->setEndValue(offset);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        horizontalScrollBar()->setValue(value.toPoint().x());
        verticalScrollBar()->setValue(value.toPoint().y());
    });
    m_offsetAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
