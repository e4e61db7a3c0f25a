#pragma once

#include <QItemSelection>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>

class QAbstractItemView;
class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

// A scroll view that moves under a drag in a way of its own (a paging view turns whole pages, up and down or
// sideways) implements this; every other scroll view follows the finger.
class DragScrollable
{
public:
    virtual ~DragScrollable() = default;
    // Whether an up-or-down drag would move the view now.
    virtual bool followsVerticalDrag() const = 0;
    // The drag has travelled dy (negative: up) since the press; first is set on the call that begins it.
    virtual void verticalDragMoved(qreal dy, bool first) = 0;
    virtual void verticalDragEnded(qreal dy) = 0;
    // A view that turns its pages sideways takes a sideways drag wherever it begins on it (on a text box too): it
    // is told the drag began, and at its release how far it went; it does not follow the finger.
    virtual bool takesSidewaysDrag() const { return false; }
    virtual void sidewaysDragBegan() {}
    virtual void sidewaysDragEnded(QPointF travelled) { Q_UNUSED(travelled); }
    // A press the view was following became a drag of another view, or a gesture took it: the view forgets it.
    virtual void dragTakenElsewhere() {}
};

// The one place where drags scroll: every scroll view of the application (lists, grids, tables, text views
// and boxes, scrolled forms) follows an up-or-down drag, by mouse or by finger, that starts on it. Once the
// press has travelled the platform's drag distance, more up or down than sideways, the innermost scroll view
// under it that can move up or down takes the drag, and the press that began it comes to nothing: no button
// clicks, no row is chosen, no text gets selected (a drag in an editable text box scrolls it, as on a
// tablet). A sideways strip (a scroll view that moves sideways but not up or down, such as a bar of buttons)
// follows a sideways drag in the same way. Taps, and sideways drags on anything else, stay with the widgets
// beneath (a swipe, a row's delete), but no drag, whichever way it goes, chooses a row of a list (the rows stay as
// they were before the press); a view that turns sideways pages takes a sideways drag that begins anywhere on it.
// Where a swipe may take a press, a drag on a text box selects no text (as on a tablet, the swipe turns the page
// instead). A press inside a popover never moves what the popover floats over.
class DragScroller : public QObject
{
public:
    // Watches the whole application; once is enough, later calls do nothing. Whoever else watches the
    // application's input installs this first, so that it sees each event before this keeps it from the widgets.
    static void install();
    // Whether a drag is moving a scroll view now.
    static bool isDragging();
    // A gesture recognised from the press under way (a swipe, as its release passes) takes it: what the press
    // began on comes to nothing, as when a scroll view takes a drag (no click, no row chosen, no text selected,
    // the pressed look cleared, a page turn underway forgotten), and its release goes to no widget. False when a
    // scroll view has moved with the drag: the drag was a scroll, and the gesture does not act.
    static bool takePress();
    // Whether the release being delivered is the one this sends to end a press taken from a widget (a watcher that
    // waits for the end of a drag ignores it).
    static bool isEndingPress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Pending: a press that a scroll view may still take; Passed: a press whose drag no scroll view takes;
    // Taken: a press a gesture took.
    enum class State { Idle, Pending, Passed, Dragging, Taken };
    struct SavedSelection {
        QPointer<QAbstractItemView> view;
        QItemSelection selection;
        QPersistentModelIndex current;
    };

    explicit DragScroller(QObject *parent);

    void pressed(QWidget *w, QMouseEvent *event);
    bool moved(QMouseEvent *event);
    bool released(QMouseEvent *event);
    void reset();
    QAbstractScrollArea *takerOfVerticalDrag() const;
    QAbstractScrollArea *takerOfSidewaysDrag() const;
    void endRowPresses();
    void restoreSelections();
    void cancelPress(const QWidget *upTo);
    void endPress();
    // Whether a move with the button held is kept from the widget it is offered to while no view follows the drag.
    bool keepsMoveFrom(const QWidget *w) const;
    // d: how far the drag has travelled since the press; the view follows it along its own direction.
    void follow(QPointF d, bool first);

    State m_state = State::Idle;
    quint64 m_pressTime = 0;
    QPointF m_start;
    QPointer<QWidget> m_target;
    // The scroll views whose content holds the press, innermost first.
    QList<QPointer<QAbstractScrollArea>> m_chain;
    QPointer<QAbstractScrollArea> m_area;
    // The direction m_area moves in.
    Qt::Orientation m_orientation = Qt::Vertical;
    int m_startValue = 0;
    int m_step = 1;
    QList<SavedSelection> m_selections;
    // The text box a press lies in where a swipe may take it: a drag there selects nothing.
    QPointer<QWidget> m_textBox;
    // The widget a release is being sent to, to end its press.
    QPointer<QWidget> m_ending;
};
