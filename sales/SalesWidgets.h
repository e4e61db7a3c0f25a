#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;
class UIButton;

// The building blocks the sales screens lay themselves out with.
namespace SalesWidgets
{
QLabel *label(QWidget *parent, const QRect &frame, const QString &text, int pointSize,
              const QString &colour = QStringLiteral("white"),
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A button whose title is as large as the labels beside it (16 points).
UIButton *button(QWidget *parent, const QRect &frame, const QString &title, const QColor &colour, int cornerRadius = 6);
// The text size of an input or any other widget, in points.
void setTextSize(QWidget *widget, int pointSize);
// An input's border: width 1 grey when reset, width 3 orange when its check failed. Line edits get
// rounded corners of 5, text views square ones.
void setBorder(QWidget *field, int width, const QString &colour);
// A screen's root that scrolls a form of the given height (1024 wide) on the frame's background when the
// frame leaves it less room; the form (named objectName, dark translucent) is returned in *form.
QScrollArea *scrollingRoot(const QSize &screen, int formHeight, const QString &objectName, QWidget **form);
} // namespace SalesWidgets
