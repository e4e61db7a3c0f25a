#pragma once

#include "flight/LightFont.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// The look of the passenger screens: the light face, and plain palette fills instead of style sheets (a
// style sheet on a container makes every widget inside it draw through the slower style-sheet style).

// A widget filled with a colour (translucent colours tint what lies behind it).
inline void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(color.alpha() > 0);
}

// Text in a colour on a fill (none when transparent).
inline void setTextColors(QWidget *widget, const QColor &text, const QColor &background = Qt::transparent)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(background.alpha() > 0);
}
