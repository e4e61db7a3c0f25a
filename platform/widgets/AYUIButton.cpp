/*
 * Stores a background colour per control state and fades the background to a state's colour on
 * press, release and leaving, through a 0.25-second Transition. A state with no stored colour
 * leaves the background as it is.
 */
#include "platform/widgets/AYUIButton.h"

#include "platform/ui/Transition.h"

#include <QMouseEvent>

void AYUIButton::setBackgroundColor(const QColor &color, uint state)
{
    m_backgroundStates.insert(state, color);
    // The first colour given becomes the shown background while none is set, so the button does
    // not start blank.
    if (!backgroundColor().isValid())
        UIButton::setBackgroundColor(color);
}

void AYUIButton::fadeTo(uint state)
{
    if (!m_backgroundStates.contains(state))
        return;
    const QColor color = m_backgroundStates.value(state);
    Transition::animate(this, Transition::Type::Fade, Transition::Subtype::FromTop, 0.25,
                        [this, color] { UIButton::setBackgroundColor(color); });
}

void AYUIButton::mousePressEvent(QMouseEvent *event)
{
    UIButton::mousePressEvent(event);
    fadeTo(Highlighted);
}

void AYUIButton::mouseReleaseEvent(QMouseEvent *event)
{
    UIButton::mouseReleaseEvent(event);
    fadeTo(Normal);
}

void AYUIButton::leaveEvent(QEvent *event)
{
    UIButton::leaveEvent(event);
    // A drag off the button cancels the touch.
    if (backgroundColor() == m_backgroundStates.value(Highlighted) && m_backgroundStates.contains(Normal))
        fadeTo(Normal);
}
