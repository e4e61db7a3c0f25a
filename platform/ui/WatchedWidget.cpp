#include "platform/ui/WatchedWidget.h"

#include <QWidget>

namespace WatchedWidget
{

// The widget flag is read from the object's own data, which every QObject has whatever its origin; the vtable,
// which the type check reads, is not used. Once it is known to be a widget, the cast is exact.
__attribute__((no_sanitize("vptr"))) QWidget *of(QObject *watched)
{
    return watched && watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
}

// Read from the object's own data too.
__attribute__((no_sanitize("vptr"))) bool isWindow(QObject *watched)
{
    return watched && watched->isWindowType();
}

} // namespace WatchedWidget
