#include "platform/frame/PagingScrollView.h"

#include <QScrollBar>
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
        bar->setValue(qBound(0, bar->value() + (delta < 0 ? page : -page), bar->maximum()));
    }
    event->accept();
}
