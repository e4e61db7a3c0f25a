/*
 * Queues the alert on the application object so that its event loop shows it later, while the
 * calling thread never waits; with no application only the title is logged.
 */
#include "sync/import/ImportAlert.h"

#include "platform/Logging.h"
#include "platform/ui/UIAlertView.h"

#include <QCoreApplication>

namespace ImportAlert {

void post(const QString &title, const QString &message, const QString &button)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcSync) << "alert not shown (no application):" << title;
        return;
    }
    QMetaObject::invokeMethod(
        app, [title, message, button] { UIAlertView::showAlert(title, message, button); }, Qt::QueuedConnection);
}

} // namespace ImportAlert
