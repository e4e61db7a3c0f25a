#pragma once

#include "platform/ui/UIImageView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class DrawPatternLockViewController;

// The pattern lock's view: the nine dots, the title band, and the line drawn from dot to dot on to the
// finger. Mouse drags and touch-screen touches both reach the controller.
class DrawPatternLockView : public QWidget
{
    Q_OBJECT

public:
    explicit DrawPatternLockView(DrawPatternLockViewController *controller, QWidget *parent = nullptr);

    void addDotView(UIImageView *dotView);
    void clearDotViews();
    void drawLineFromLastDotTo(const QPointF &point);
    QList<UIImageView *> dotViews() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    // drawRect:
    void drawRect(QPainter &painter);

private:
    QPointer<DrawPatternLockViewController> m_controller;
    std::optional<QPointF> _trackPointValue;
    QList<QPointer<UIImageView>> _dotViews;
};
