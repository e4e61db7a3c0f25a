#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

// Recognises left and right swipes on a widget and everything inside it: a mouse drag or a one-finger
// touch that travels far enough sideways, and clearly more sideways than up or down. Presses that start
// outside the widget are ignored. A swipe is recognised as its release (or the finger's lift) passes through the
// application's event filters, and takes the press it began with, as a scroll view takes a drag: what the press
// began on (a button, a seat, a row) gets no click and loses its pressed look, and the release reaches no widget.
// It is reported on the next turn of the event loop, once that release has passed: what a swipe changes may delete
// the very widget that took the press.
class SwipeRecognizer : public QObject
{
    Q_OBJECT

public:
    // As the platform numbers swipe directions.
    enum Direction { Right = 1, Left = 2 };
    Q_DECLARE_FLAGS(Directions, Direction)

    explicit SwipeRecognizer(QWidget *target, Directions directions = Directions(Right | Left));
    ~SwipeRecognizer() override;

    QWidget *target() const { return m_target; }
    void setDirections(Directions directions) { m_directions = directions; }
    Directions directions() const { return m_directions; }
    // How far sideways a drag must travel, in pixels (50 unless set).
    void setMinimumDistance(int pixels) { m_minimumDistance = pixels; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // A press on a widget for which this answers true starts no swipe (a text being edited, where a drag selects).
    void setExcluded(std::function<bool(const QWidget *pressed)> excluded) { m_excluded = std::move(excluded); }
    // A swipe for which this answers true as it ends belongs to something else (a view that turns its own pages
    // with the same drag) and is not reported. Asked while the release is being delivered, before any widget has
    // it, so it must change nothing.
    void setTakenElsewhere(std::function<bool(int direction)> taken) { m_takenElsewhere = std::move(taken); }
    bool isEnabled() const { return m_enabled; }

    // Whether a press on this widget may become a swipe: it lies in the place of a recognizer that is on, on show,
    // and does not leave that widget out.
    static bool mayTake(const QWidget *pressed);

    // The direction of a drag from start to end, or 0 when it is no swipe (the rule, for tests).
    static int directionOf(const QPointF &start, const QPointF &end, int minimumDistance = 50);

    // Reports a swipe as a drag would, but at once (tests and keyboard shortcuts): never from inside an event
    // filter.
    void simulateSwipe(Direction direction);

Q_SIGNALS:
    void swiped(int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInside(const QWidget *w) const;
    // A press on w may begin a swipe: it lies inside the target and is not left out.
    bool startsOn(const QWidget *w) const;
    void finish(const QPointF &globalEnd);
    void report(int direction);

    QPointer<QWidget> m_target;
    Directions m_directions;
    int m_minimumDistance = 50;
    bool m_enabled = true;
    std::function<bool(const QWidget *)> m_excluded;
    std::function<bool(int)> m_takenElsewhere;
    bool m_tracking = false;
    QPointF m_start;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeRecognizer::Directions)
