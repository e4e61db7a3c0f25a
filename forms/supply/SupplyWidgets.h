#pragma once

#include "platform/ui/UIButton.h"

#include <QString>

namespace SupplyWidgets
{
// A light button of the supplies screens' bars: white title on a translucent rounded plate.
inline UIButton *barButton(const QString &title, QWidget *parent)
{
    auto *button = new UIButton(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(255, 255, 255, 90), UIButton::Disabled);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setTitleFont(font);
    button->setBackgroundColor(QColor(255, 255, 255, 40));
    button->setCornerRadius(6);
    return button;
}
} // namespace SupplyWidgets
