#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QWidget;

// Recognises left and right swipes on a widget and everything inside it: a mouse drag or a one-finger
// touch that travels far enough sideways, and clearly more sideways than up or down. Presses that start
// outside the widget are ignored.
class SwipeRecognizer : public QObject
{
    Q_OBJECT

public:
    // As the platform numbers swipe directions.
    enum Direction { Right = 1, Left = 2 };
    Q_DECLARE_FLAGS(Directions, Direction)

    explicit SwipeRecognizer(QWidget *target, Directions directions = Directions(Right | Left));

    QWidget *target() const { return m_target; }
    void setDirections(Directions directions) { m_directions = directions; }
    Directions directions() const { return m_directions; }
    // How far sideways a drag must travel, in pixels (50 unless set).
    void setMinimumDistance(int pixels) { m_minimumDistance = pixels; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // A press on a widget for which this answers true starts no swipe (a text being edited, where a drag selects).
    void setExcluded(std::function<bool(const QWidget *pressed)> excluded) { m_excluded = std::move(excluded); }
    bool isEnabled() const { return m_enabled; }

    // The direction of a drag from start to end, or 0 when it is no swipe (the rule, for tests).
    static int directionOf(const QPointF &start, const QPointF &end, int minimumDistance = 50);

    // Reports a swipe as a drag would (tests and keyboard shortcuts).
    void simulateSwipe(Direction direction);

Q_SIGNALS:
    void swiped(int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInside(QObject *watched) const;
    bool isExcluded(QObject *watched) const;
    void finish(const QPointF &globalEnd);

    QPointer<QWidget> m_target;
    Directions m_directions;
    int m_minimumDistance = 50;
    bool m_enabled = true;
    std::function<bool(const QWidget *)> m_excluded;
    bool m_tracking = false;
    QPointF m_start;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeRecognizer::Directions)
