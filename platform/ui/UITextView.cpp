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
    const QTextCursor before = textCursor();
    QPlainTextEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_press.mark();
    // Qt leaves a press on selected text as it finds it, to carry the text away once the pointer moves: the selection
    // and the cursor stay put (a press elsewhere, or with Shift, moves the cursor).
    const QTextCursor now = textCursor();
    m_onSelection = before.hasSelection() && now.anchor() == before.anchor() && now.position() == before.position() &&
                    !(event->modifiers() & Qt::ShiftModifier);
    m_pressedAt = event->position();
}

// The first move of a press on selected text makes it a press that selects, as a tap there would have dropped the
// selection: the text stays, and the drag selects from where the press landed. A press whose moves never reach the box
// (a swipe's) leaves the selection as it was.
void UITextView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_onSelection && (event->buttons() & Qt::LeftButton)) {
        m_onSelection = false;
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        QMouseEvent press(QEvent::MouseButtonPress, m_pressedAt, event->scenePosition(), event->globalPosition(),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QPlainTextEdit::mousePressEvent(&press);
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

// A second press soon after a tap at the same place comes as a double click alone; it selects a word and drags on
// word by word, and carries no text away.
void UITextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_press.mark();
        m_onSelection = false;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void UITextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_press.take();
        m_onSelection = false;
    }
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
// ends a selection drag and does nothing else; a press still resting on selected text ends where it landed, as a tap
// there does (far outside, Qt would put the cursor at an end of the text).
void UITextView::endSelectionDrag()
{
    const QPointF at = m_onSelection ? m_pressedAt : QPointF(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    m_press.take();
    m_onSelection = false;
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QPlainTextEdit::mouseReleaseEvent(&release);
}
