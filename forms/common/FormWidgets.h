#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;
class UIButton;

// The pieces every form screen is laid out with.
namespace FormWidgets
{
QLabel *label(QWidget *parent, const QString &text, const QRect &frame, int pixelSize = 17, bool bold = false);
// A rounded button with a white title on a plain colour.
UIButton *actionButton(QWidget *parent, const QString &outlet, const QString &title, const QRect &frame,
                       const QColor &colour);
// A form's root view: a vertical scroll view (named) over a dark content widget (named contentName) of at
// least the minimum size; the content widget is handed back too.
QScrollArea *scrollingRoot(const QString &name, const QString &contentName, const QSize &minimum, QWidget **content);
} // namespace FormWidgets
