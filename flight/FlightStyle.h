#pragma once

#include "flight/LightFont.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QTextEdit;
class QWidget;

// Fonts and small label helpers shared by the flight screens.
namespace FlightStyle
{
using ::lightFont;
// A white label on a clear background at a frame.
QLabel *label(const QString &text, QWidget *parent, const QRect &frame, int pixelSize = 18);
// Gives the label the light face at the largest pixel size, up to largest, at which its whole text fits its width.
void fitWidth(QLabel *label, int largest);
// A read-only white text view on a clear background.
QTextEdit *textView(QWidget *parent, const QString &name, const QRect &frame, int pixelSize);
} // namespace FlightStyle
