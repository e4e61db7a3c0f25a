/*
 * Stores a widget's opacity in its "alpha" property and renders any value below 1 with an opacity
 * effect. An unset property reads as 1 and a null widget reads as 0.
 */
#include "shell/settings/ViewAlpha.h"

#include <QGraphicsOpacityEffect>
#include <QVariant>
#include <QWidget>

namespace ViewAlpha
{

void set(QWidget *widget, qreal alpha)
{
    if (!widget)
        return;
    alpha = qBound<qreal>(0.0, alpha, 1.0);
    widget->setProperty("alpha", alpha);
    if (alpha >= 1.0) {
        // Installing a null effect deletes whatever effect the widget had, whether it was an
        // opacity effect or not.
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

qreal get(const QWidget *widget)
{
    if (!widget)
        return 0.0;
    const QVariant v = widget->property("alpha");
    return v.isValid() ? v.toReal() : 1.0;
}

} // namespace ViewAlpha
