/*
 * An on/off switch built on a checkable abstract button, painted by hand as a rounded track and a
 * white knob at one end. Clicks toggle it and emit valueChanged(), while setOn() changes the state
 * with its signals blocked.
 */
#include "platform/ui/UISwitch.h"

#include <QPainter>

UISwitch::UISwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT valueChanged(); });
}

void UISwitch::setOn(bool on)
{
    // Blocking signals silences toggled() as well.
    const QSignalBlocker block(this);
    setChecked(on);
    update();
}

void UISwitch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void UISwitch::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void UISwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2;
    if (isOn()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_onTint);
    } else {
        // The off track gets a 2 px border only when the tint is not fully transparent.
        p.setPen(m_tint.alpha() ? QPen(m_tint, 2) : QPen(Qt::NoPen));
        // A faint track keeps the off switch visible on dark panels.
        p.setBrush(QColor(255, 255, 255, 38));
    }
    p.drawRoundedRect(track, r, r);
    const double d = track.height() - 2;
    // At the default 61 x 31 the track is 59 x 29 from (1, 1) and the knob 27 wide, at x 2 when
    // off and x 32 when on.
    const double x = isOn() ? track.right() - d - 1 : track.left() + 1;
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 1, d, d));
}
