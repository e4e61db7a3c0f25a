#include "platform/ui/UITextView.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

UITextView::UITextView(QWidget *parent) : QPlainTextEdit(parent) {}

bool UITextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void UITextView::insertFromMimeData(const QMimeData *source)
{
    if (canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

void UITextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_press.mark();
    QPlainTextEdit::mousePressEvent(event);
}

// A second press soon after a tap at the same place comes as a double click alone.
void UITextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_press.mark();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void UITextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_press.take();
    QPlainTextEdit::mouseReleaseEvent(event);
}

// The box's only timer of its own scrolls it, and drags the selection on to the pointer, while a selection drag is
// outside it; Qt stops it only on the release that reaches the box. A turn that comes once the press is over (the
// button is up, or another press has begun) ends the drag instead.
void UITextView::timerEvent(QTimerEvent *event)
{
    if (!m_press.isMarked() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        endSelectionDrag();
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

// A box put away, or in a window minimised or closed, stops selecting at once: its release may come to it later,
// or never.
void UITextView::hideEvent(QHideEvent *event)
{
    QPlainTextEdit::hideEvent(event);
    if (m_press.isMarked())
        endSelectionDrag();
}

// Handled by the box alone, as the release it missed: the application's watchers never see it. Far outside the box it
// ends a selection drag and does nothing else.
void UITextView::endSelectionDrag()
{
    m_press.take();
    const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QPlainTextEdit::mouseReleaseEvent(&release);
}
