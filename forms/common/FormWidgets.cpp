/*
 * Builds the widgets the form screens are laid out with: labels and rounded action buttons at
 * fixed frames inside a parent, and a root scroll view around a dark content widget. Each function
 * creates its widget with new and returns it. Labels and buttons are parented at once; the scroll
 * root is created without a parent.
 */
#include "forms/common/FormWidgets.h"

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QScrollArea>

namespace FormWidgets
{

QLabel *label(QWidget *parent, const QString &text, const QRect &frame, int pixelSize, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    // Starting from the label's own font means only the pixel size and weight change.
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

UIButton *actionButton(QWidget *parent, const QString &outlet, const QString &title, const QRect &frame,
                       const QColor &colour)
{
    auto *button = new UIButton(parent);
    button->setObjectName(outlet);
    button->setGeometry(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(colour);
    button->setCornerRadius(5);
    QFont font = button->font();
    font.setPixelSize(18);
    button->setTitleFont(font);
    return button;
}

QScrollArea *scrollingRoot(const QString &name, const QString &contentName, const QSize &minimum, QWidget **content)
{
    auto *root = new QScrollArea;
    root->setObjectName(name);
    root->setFrameShape(QFrame::NoFrame);
    // With horizontal scrolling off and widgetResizable on, the content stretches to the viewport
    // width and scrolls only vertically once the viewport is smaller than the minimum size.
    root->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->setWidgetResizable(true);
    // The selector names this one object, so nested scroll areas do not pick up the transparent
    // background.
    root->setStyleSheet(QStringLiteral("QScrollArea#%1 { background: transparent; }").arg(name));
    root->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setObjectName(contentName);
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(
        QStringLiteral("QWidget#%1 { background: rgba(20, 28, 40, 215); } QLabel { color: white; }").arg(contentName));
    inner->setMinimumSize(minimum);
    root->setWidget(inner);
    root->resize(QSize(1024, 768));
    // A null content pointer lets a caller skip receiving the inner widget.
    if (content)
        *content = inner;
    return root;
}

} // namespace FormWidgets
