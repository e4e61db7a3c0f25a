#pragma once

#include "platform/ui/UIButton.h"

#include <QHash>

// A button whose background colour follows its control state: the highlighted colour while pressed and
// the normal colour after, each change fading in.
class AYUIButton : public UIButton
{
    Q_OBJECT

public:
    using UIButton::UIButton;

    void setBackgroundColor(const QColor &color, uint state);
    // An invalid colour when none is stored for the state.
    QColor backgroundColorForState(uint state) const { return m_backgroundStates.value(state); }
    using UIButton::setBackgroundColor;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fadeTo(uint state);

    QHash<uint, QColor> m_backgroundStates;
};
