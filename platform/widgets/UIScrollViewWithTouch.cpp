#include "platform/widgets/UIScrollViewWithTouch.h"

#include <QApplication>
#include <QMouseEvent>

UIScrollViewWithTouch::UIScrollViewWithTouch(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
}

void UIScrollViewWithTouch::passOn(QMouseEvent *event)
{
    QWidget *next = parentWidget();
    if (!next)
        return;
    const QPointF local = next->mapFromGlobal(event->globalPosition());
    QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    // The same press or release, at the same time: the application's watchers take it for no new one.
    copy.setTimestamp(event->timestamp());
    QApplication::sendEvent(next, &copy);
}

void UIScrollViewWithTouch::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
    if (PressMark::isPress(event))
        m_touch.mark();
    passOn(event);
    Q_EMIT touchesBegan(event->position());
    QScrollArea::mousePressEvent(event);
    event->accept();
}

void UIScrollViewWithTouch::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_dragging = true;
    QScrollArea::mouseMoveEvent(event);
}

void UIScrollViewWithTouch::mouseReleaseEvent(QMouseEvent *event)
{
    // A release passed on from a control that took the press (it ended off the control) is no tap here.
    if (m_touch.take() && !m_dragging) {
        passOn(event);
        Q_EMIT touchesEnded(event->position());
    }
    m_dragging = false;
    QScrollArea::mouseReleaseEvent(event);
    event->accept();
}
