/*
 * Defines the logging categories under the vako prefix, one per area, so each can be filtered
 * separately.
 */
#include "platform/Logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "vako.platform")
Q_LOGGING_CATEGORY(lcStore, "vako.store")
Q_LOGGING_CATEGORY(lcSync, "vako.sync")
Q_LOGGING_CATEGORY(lcShell, "vako.shell")
Q_LOGGING_CATEGORY(lcFlight, "vako.flight")
Q_LOGGING_CATEGORY(lcForms, "vako.forms")
Q_LOGGING_CATEGORY(lcSales, "vako.sales")
