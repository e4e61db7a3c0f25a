#pragma once

#include "platform/ui/PressMark.h"

#include <QScrollArea>

// A scroll view that lets the screen behind it see taps: a press or release that reaches it while it is not
// being dragged goes first to its parent widget, then to its own handling. A release is passed on only for a press
// that reached the view itself.
class UIScrollViewWithTouch : public QScrollArea
{
    Q_OBJECT

public:
    explicit UIScrollViewWithTouch(QWidget *parent = nullptr);
    bool isDragging() const { return m_dragging; }

Q_SIGNALS:
    void touchesBegan(const QPointF &position);
    void touchesEnded(const QPointF &position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void passOn(QMouseEvent *event);

    bool m_dragging = false;
    PressMark m_touch;
};
