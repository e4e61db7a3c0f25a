#include "flight/FlightStyle.h"

#include <QLabel>

namespace FlightStyle
{

QFont lightFont(int pixelSize)
{
    QFont f(QStringLiteral("HelveticaNeue-Light"));
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(QFont::Light);
    f.setPixelSize(pixelSize);
    return f;
}

QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int pixelSize)
{
    auto *l = new QLabel(text, parent);
    l->setFont(lightFont(pixelSize));
    l->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 230); background: transparent;"));
    l->setGeometry(frame);
    return l;
}

} // namespace FlightStyle
