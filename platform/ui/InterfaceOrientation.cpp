/*
 * Answers portrait or landscape by comparing height with width, first of the widget's window, else
 * of the primary screen, unless a set answer wins.
 */
#include "platform/ui/InterfaceOrientation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{
std::optional<bool> &portraitOverride()
{
    static std::optional<bool> value;
    return value;
}
} // namespace

namespace InterfaceOrientation
{

bool isPortrait(const QWidget *widget)
{
    if (portraitOverride())
        return *portraitOverride();
    if (widget && widget->window()) {
        const QSize size = widget->window()->size();
        // A square window counts as landscape: 800 by 800 gives false.
        return size.height() > size.width();
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the answer is landscape.
    return screen && screen->size().height() > screen->size().width();
}

void setPortraitOverride(std::optional<bool> portrait)
{
    portraitOverride() = portrait;
}

} // namespace InterfaceOrientation
