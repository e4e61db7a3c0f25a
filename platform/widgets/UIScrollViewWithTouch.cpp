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
    QApplication::sendEvent(next, &copy);
}

void UIScrollViewWithTouch::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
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
    if (!m_dragging) {
        passOn(event);
        Q_EMIT touchesEnded(event->position());
    }
    m_dragging = false;
    QScrollArea::mouseReleaseEvent(event);
    event->accept();
}
