#pragma once

#include <QString>

// Alerts raised by an import on a worker thread: shown on the UI thread, without waiting for them.
namespace ImportAlert {

void post(const QString &title, const QString &message, const QString &button);

} // namespace ImportAlert
