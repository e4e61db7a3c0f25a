#pragma once

#include "platform/ui/PressMark.h"

#include <QPlainTextEdit>

// The multi-line text box of every screen that takes typed text. It takes plain text only, and a paste or a
// drop that offers no text leaves the box as it was: the text control of some Qt versions reads the first
// format a clipboard offers without checking that there is one, and an empty clipboard (its owner gone, or
// nothing copied since login) would end the app with whatever the crew was typing.
//
// A drag selects only while the press it began with lasts. As on a tablet, a drag that begins on selected text
// selects anew rather than carrying the text away: Qt's drag of text runs an event loop of its own inside the
// box's handler, in which the box may go, and the window system gives that drag's release to the drag, not the
// box. A selection drag whose release never reached the box (it went to another window, or the window went) ends
// at the next turn of the timer that scrolls it while the pointer is outside, or as the box hides; the box then
// gets a release far outside itself, which ends the drag and does nothing else.
class UITextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit UITextView(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void endSelectionDrag();

    // The press of the left button that reached the box, until its release does.
    PressMark m_press;
    // That press landed on selected text and has not moved yet, where it landed.
    bool m_onSelection = false;
    QPointF m_pressedAt;
};
