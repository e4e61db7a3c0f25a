#pragma once

#include <QtGlobal>

class QEvent;

// Whether the press being released reached a widget. A control that takes a press keeps its release, but a release
// that ends off the control is ignored by it and passed on to the widgets around, which never saw the press: as on a
// tablet, where a touch belongs to the control it began on until it ends, they must not take it for a tap of their
// own. A widget that acts on a release marks each press that reaches it, and acts on a release only when the press
// it ends is the one it marked.
class PressMark
{
public:
    // Starts watching the application's presses (once for all marks).
    PressMark();

    // The press under way reached the widget.
    void mark();
    // Whether the press under way is the one last marked (for moves with the button held).
    bool isMarked() const;
    // On a release: whether it ends the press marked; the mark is spent either way.
    bool take();

    // Whether the event is a press of the left button, a second press delivered as a double click included.
    static bool isPress(const QEvent *event);

private:
    quint64 m_press = 0;
};
