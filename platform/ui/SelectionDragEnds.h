#pragma once

#include "platform/ui/PressMark.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextCursor>
#include <QWidget>

// A text view (a QPlainTextEdit, a QTextEdit or a QTextBrowser) whose selection drag lasts only while the press it
// began with lasts. As on a tablet, a drag that begins on selected text selects anew rather than carrying the text
// away: Qt's drag of text runs an event loop of its own inside the view's handler, in which the view may go, and the
// window system gives that drag's release to the drag, not the view, which then goes on starting drags from the timer
// that scrolls it. A selection drag whose release never reached the view (it went to another window, or the window
// went) ends at the next turn of that timer, or as the view hides; the view then gets a release far outside itself,
// which ends the drag and does nothing else.
template <class TextView>
class SelectionDragEnds : public TextView
{
public:
    explicit SelectionDragEnds(QWidget *parent = nullptr) : TextView(parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QTextCursor before = this->textCursor();
        TextView::mousePressEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        m_press.mark();
        // Qt leaves a press on selected text as it finds it, to carry the text away once the pointer moves: the
        // selection and the cursor stay put (a press elsewhere, or with Shift, moves the cursor).
        const QTextCursor now = this->textCursor();
        m_onSelection = before.hasSelection() && now.anchor() == before.anchor() &&
                        now.position() == before.position() && !(event->modifiers() & Qt::ShiftModifier);
        m_pressedAt = event->position();
    }

    // The first move of a press on selected text makes it a press that selects, as a tap there would have dropped the
    // selection: the text stays, and the drag selects from where the press landed. A press whose moves never reach
    // the view (a swipe's) leaves the selection as it was.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_onSelection && (event->buttons() & Qt::LeftButton)) {
            m_onSelection = false;
            QTextCursor cursor = this->textCursor();
            cursor.clearSelection();
            this->setTextCursor(cursor);
            QMouseEvent press(QEvent::MouseButtonPress, m_pressedAt, event->scenePosition(), event->globalPosition(),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            TextView::mousePressEvent(&press);
        }
        TextView::mouseMoveEvent(event);
    }

    // A second press soon after a tap at the same place comes as a double click alone; it selects a word and drags
    // on word by word, and carries no text away.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_press.mark();
            m_onSelection = false;
        }
        TextView::mouseDoubleClickEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_press.take();
            m_onSelection = false;
        }
        TextView::mouseReleaseEvent(event);
    }

    // The view's only timer of its own scrolls it, and drags the selection on to the pointer, while a selection drag
    // is outside it; Qt stops it only on the release that reaches the view. A turn that comes once the press is over
    // (the button is up, or another press has begun) ends the drag instead.
    void timerEvent(QTimerEvent *event) override
    {
        if (!m_press.isMarked() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            endSelectionDrag();
            return;
        }
        TextView::timerEvent(event);
    }

    // A view put away, or in a window minimised or closed, stops selecting at once: its release may come to it later,
    // or never.
    void hideEvent(QHideEvent *event) override
    {
        TextView::hideEvent(event);
        if (m_press.isMarked())
            endSelectionDrag();
    }

private:
    // Handled by the view alone, as the release it missed: the application's watchers never see it. Far outside the
    // view it ends a selection drag and does nothing else; a press still resting on selected text ends where it
    // landed, as a tap there does (far outside, Qt would put the cursor at an end of the text).
    void endSelectionDrag()
    {
        const QPointF at = m_onSelection ? m_pressedAt : QPointF(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        m_press.take();
        m_onSelection = false;
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        TextView::mouseReleaseEvent(&release);
    }

    // The press of the left button that reached the view, until its release does.
    PressMark m_press;
    // That press landed on selected text and has not moved yet, where it landed.
    bool m_onSelection = false;
    QPointF m_pressedAt;
};
