/*
 * Turns a status text into a layout. The one-argument form rewrites a text wrapped in <ul> and
 * </ul> into dash bullets. The font form measures the rewritten text to size the panel, places the
 * label below the state image, and centres the image and the spinner.
 */
#include "platform/widgets/StatusBulletList.h"

#include <QFontMetrics>
#include <QStringList>

#include <cmath>

StatusBulletLayout statusBulletList(const QString &status)
{
    StatusBulletLayout layout;
    layout.text = status;
    if (status.startsWith(QLatin1String("<ul>")) && status.endsWith(QLatin1String("</ul>"))) {
        QString t = status;
        // "<ul>One\nTwo</ul>" becomes "- One\n- Two". A <ul> tag inside the text is also replaced.
        t.replace(QLatin1String("<ul>"), QLatin1String("- "));
        t.remove(QLatin1String("</ul>"));
        t.replace(QLatin1String("\n"), QLatin1String("\n- "));
        layout.text = t;
        layout.leftAligned = true;
    }
    return layout;
}

StatusBulletLayout statusBulletList(const QString &status, const QFont &font)
{
    StatusBulletLayout layout = statusBulletList(status);
    // An empty text gives a fixed 210 by 200 panel with no label; the spinner centre sits half a
    // pixel past the rounded-up middle.
    if (layout.text.isEmpty()) {
        layout.panelSize = QSize(210, 200);
        layout.labelFrame = QRect();
        layout.imageCentre = QPointF(105, 100);
        layout.spinnerCentre = QPointF(std::ceil(210 / 2.0) + 0.5, std::ceil(200 / 2.0) + 0.5);
        return layout;
    }
    const QFontMetrics fm(font);
    // The panel widens (up to a limit) for a line that would otherwise break just short of its end: a
    // message such as a form's one-line complaint reads whole rather than leaving a character alone below.
    int widest = 0;
    for (const QString &line : layout.text.split(u'\n'))
        widest = qMax(widest, fm.horizontalAdvance(line) + 4);
    const int labelWidth = qBound(210, widest, 360);
    const QRect measured = fm.boundingRect(QRect(0, 0, labelWidth, 300), Qt::TextWordWrap, layout.text);
    // The text height is capped at 300, so the panel is at most 380 high.
    const int textHeight = qMin(300, int(std::ceil(measured.height())));
    const int width = labelWidth + 24;
    const int height = textHeight + 80;
    layout.panelSize = QSize(width, height);
    // A panel over 100 high (text over 20 high) gets a label inset 12 on each side; a shorter one
    // spans the full width.
    if (height > 100)
        layout.labelFrame = QRect(12, 66, labelWidth, textHeight);
    else
        layout.labelFrame = QRect(0, 66, width, textHeight);
    layout.imageCentre = QPointF(width / 2.0, 36);
    layout.spinnerCentre = QPointF(std::ceil(width / 2.0) + 0.5, 40.5);
    return layout;
}
