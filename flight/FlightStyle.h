#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Fonts and small label helpers shared by the flight screens.
namespace FlightStyle
{
// The light sans-serif face of the flight screens at a pixel size.
QFont lightFont(int pixelSize);
// A white label on a clear background at a frame.
QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int pixelSize = 18);
} // namespace FlightStyle
