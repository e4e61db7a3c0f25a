/*
 * Creates and styles the sales screens' widgets: labels, buttons, input borders, font sizes, and a
 * scrolling root that holds a fixed-width form. Widgets are placed by absolute geometry under the
 * given parent, except the root, which is unparented. Styling goes through each widget's own style
 * sheet and font, so a later call replaces what an earlier one set.
 */
#include "sales/SalesWidgets.h"

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

QLabel *SalesWidgets::label(QWidget *parent, const QRect &frame, const QString &text, int pointSize,
                            const QString &colour, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setAlignment(alignment);
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    // The colour text goes into the sheet as given, so any style-sheet colour form works, and the
    // call replaces any sheet the label had.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return l;
}

UIButton *SalesWidgets::button(QWidget *parent, const QRect &frame, const QString &title, const QColor &colour,
                               int cornerRadius)
{
    auto *b = new UIButton(parent);
    b->setGeometry(frame);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(colour);
    b->setCornerRadius(cornerRadius);
    // Button titles are always 16 points, whatever the caller passes elsewhere.
    setTextSize(b, 16);
    return b;
}

void SalesWidgets::setTextSize(QWidget *widget, int pointSize)
{
    QFont f = widget->font();
    f.setPointSize(pointSize);
    widget->setFont(f);
}

void SalesWidgets::setBorder(QWidget *field, int width, const QString &colour)
{
    // The selector and radius are chosen by type. A line edit gets QLineEdit with radius 5;
    // anything else gets QPlainTextEdit with radius 0. For example, (edit, 3, "orange") gives a
    // 3px orange border rounded by 5.
    const bool line = qobject_cast<QLineEdit *>(field) != nullptr;
    field->setStyleSheet(QStringLiteral("%1 { border: %2px solid %3; border-radius: %4px; background: white;"
                                        " color: black; padding: 2px 6px; }")
                             .arg(line ? QStringLiteral("QLineEdit") : QStringLiteral("QPlainTextEdit"))
                             .arg(width)
                             .arg(colour)
                             .arg(line ? 5 : 0));
}

QScrollArea *SalesWidgets::scrollingRoot(const QSize &screen, int formHeight, const QString &objectName, QWidget **form)
{
    auto *root = new QScrollArea;
    root->resize(screen);
    root->setFrameShape(QFrame::NoFrame);
    // The form keeps its 1024 x formHeight size instead of following the viewport. A screen
    // shorter than formHeight therefore scrolls vertically, while any horizontal excess is clipped
    // because that bar is off.
    root->setWidgetResizable(false);
    root->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }"
                       "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90); border-radius: 2px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    auto *content = new QWidget;
    content->resize(1024, formHeight);
    // A plain QWidget paints a style-sheet background only with this attribute. Selecting by
    // object name keeps the dark fill on the form itself rather than its children.
    content->setAttribute(Qt::WA_StyledBackground, true);
    content->setObjectName(objectName);
    content->setStyleSheet(QStringLiteral("#%1 { background: rgba(16, 24, 34, 235); }").arg(objectName));
    root->setWidget(content);
    root->viewport()->setAutoFillBackground(false);
    *form = content;
    // The caller owns the root; the form belongs to the root through setWidget. form must point to
    // a writable pointer.
    return root;
}
