#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

// How the progress and status overlay shows a status text: the text itself (a "<ul>...</ul>" text turns
// into one "- " bullet per line, left-aligned) and the geometry of its panel, label, state image and
// spinner, in points.
struct StatusBulletLayout {
    QString text;
    bool leftAligned = false;
    QSize panelSize;
    QRect labelFrame;
    QPointF imageCentre;
    QPointF spinnerCentre;
};

// The bullet rule on its own: the text as shown and whether it turns left-aligned.
StatusBulletLayout statusBulletList(const QString &status);
// The rule with the panel geometry measured with the label's font.
StatusBulletLayout statusBulletList(const QString &status, const QFont &font);
