/*
 * Sizes the layer to its parent when built and again on each of the parent's resizes, through an
 * event filter that moves to the new parent when the layer is reparented. It paints its dim colour
 * over its whole area unless the colour is fully transparent. takesTouches decides whether presses
 * are accepted or ignored, and it also registers the layer with ModalFocus or releases it.
 */
#include "platform/ui/OverlayLayer.h"

#include "platform/ui/ModalFocus.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

OverlayLayer::OverlayLayer(QWidget *parent, const QColor &dim, bool takesTouches)
    : QWidget(parent), m_dim(dim), m_takesTouches(takesTouches)
{
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    ModalFocus::setModal(this, takesTouches);
}

void OverlayLayer::setTakesTouches(bool takesTouches)
{
    m_takesTouches = takesTouches;
    ModalFocus::setModal(this, takesTouches);
}

bool OverlayLayer::event(QEvent *event)
{
    // A layer moved to another widget (an alert raised before its window existed) follows the new one's size.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool OverlayLayer::focusNextPrevChild(bool next)
{
    return ModalFocus::focusNextPrevChild(this, next) || QWidget::focusNextPrevChild(next);
}

void OverlayLayer::setDim(const QColor &dim)
{
    m_dim = dim;
    update();
}

bool OverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutContent();
    }
    // Returning false lets the resize still reach the parent itself.
    return false;
}

void OverlayLayer::paintEvent(QPaintEvent *)
{
    if (m_dim.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_dim);
}

void OverlayLayer::mousePressEvent(QMouseEvent *event)
{
    // An ignored press goes on to the parent widget, so a layer that takes no touches leaves what
    // lies beneath usable.
    if (m_takesTouches)
        event->accept();
    else
        event->ignore();
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_takesTouches)
        event->accept();
    else
        event->ignore();
}
