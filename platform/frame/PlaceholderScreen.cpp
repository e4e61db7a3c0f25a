/*
 * Builds the view of a screen that is not made yet: a widget at the controller's logical size,
 * named with its interface name, holding only the title, centred in large white text.
 */
#include "platform/frame/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &nibName, const QString &title, QObject *parent)
    : ViewController(nibName, parent)
{
    setTitle(title);
}

void PlaceholderScreen::loadView()
{
    auto *w = new QWidget;
    w->resize(logicalSize());
    w->setObjectName(nibName());
    auto *layout = new QVBoxLayout(w);
    auto *label = new QLabel(title(), w);
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(28);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(label);
    setView(w);
}
