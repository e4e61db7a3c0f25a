/*
 * Pads a label's text with line breaks so it sits at the top or bottom of a box numberOfLines
 * lines tall. padFor measures how many whole lines the wrapped text leaves free, and each aligner
 * adds that many blank lines on one side.
 */
#include "platform/widgets/VerticalAlign.h"

#include <QFontMetrics>
#include <QLabel>

#include <cmath>

int VerticalAlign::padFor(const QLabel *label, int numberOfLines)
{
    if (!label)
        return 0;
    const QFontMetrics fm(label->font());
    const int lineHeight = fm.height();
    if (lineHeight <= 0)
        return 0;
    const int boxHeight = lineHeight * numberOfLines;
    const int boxWidth = label->width();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    // Example: a line height of 20 with 3 lines gives a 60-pixel box. If the text wraps to 20, the
    // result is (60 - 20) / 20 = 2 pad lines. With numberOfLines 0 the box is 0 high, so the
    // height is capped to 0 and the pad is 0.
    const QRect measured = fm.boundingRect(QRect(0, 0, qMax(1, boxWidth), qMax(0, boxHeight)), flags, label->text());
    const int height = qMin(measured.height(), boxHeight);
    return int(std::floor(double(boxHeight - height) / lineHeight));
}

void VerticalAlign::alignTop(QLabel *label, int numberOfLines)
{
    const int pad = padFor(label, numberOfLines);
    if (pad < 1)
        return;
    QString text = label->text();
    for (int i = 0; i < pad; ++i)
        text += QStringLiteral("\n ");
    label->setText(text);
}

void VerticalAlign::alignBottom(QLabel *label, int numberOfLines)
{
    const int pad = padFor(label, numberOfLines);
    if (pad < 1)
        return;
    QString text = label->text();
    for (int i = 0; i < pad; ++i)
        text.prepend(QStringLiteral(" \n"));
    label->setText(text);
}
