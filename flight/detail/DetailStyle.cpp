/*
 * Builds the detail pane's text: a light-face font at a pixel size, white transparent labels, and
 * a pass that restyles labels already in place.
 */
#include "flight/detail/DetailStyle.h"

namespace DetailStyle
{

QFont font(int pixelSize)
{
    QFont f(QStringLiteral("HelveticaNeue-Light"));
    f.setPixelSize(pixelSize);
    return f;
}

QLabel *label(QWidget *parent, const QString &objectName, const QRect &frame, int pixelSize, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setGeometry(frame);
    l->setFont(font(pixelSize));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}

void whitenLabels(QWidget *holder)
{
    // Only direct children are restyled; labels nested inside child widgets keep their own style.
    for (QLabel *l : holder->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

} // namespace DetailStyle
