#pragma once

#include <QtGlobal>

class QWidget;

// A view's opacity as the layout code sets it (0 fully transparent, 1 opaque); kept in the widget's
// "alpha" property so tests and later code can read it back.
namespace ViewAlpha
{
void set(QWidget *widget, qreal alpha);
qreal get(const QWidget *widget);
} // namespace ViewAlpha
