#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// The detail pane's text style: "HelveticaNeue-Light" in white on a clear background.
namespace DetailStyle
{
QFont font(int pixelSize);
// A white label at the frame, in the font size given.
QLabel *label(QWidget *parent, const QString &objectName, const QRect &frame, int pixelSize,
              const QString &text = QString());
// Every label placed directly in the widget: clear background, white text.
void whitenLabels(QWidget *holder);
} // namespace DetailStyle
