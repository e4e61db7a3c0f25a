/*
 * A web page whose loads are decided by the policy callback its screen installs, and that opens no
 * pop-up windows.
 */
#include "shell/portal/PortalPage.h"

#include "platform/Logging.h"

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {}

PortalPage::~PortalPage()
{
    // Emitted from the destructor while the page is still whole.
    Q_EMIT aboutToBeDestroyed();
}

bool PortalPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    // With no policy set, every load is refused.
    const bool allowed = m_policy && m_policy(url, isMainFrame);
    if (!allowed)
        qCInfo(lcShell) << "portal load refused:" << url.scheme();
    return allowed;
}

QWebEnginePage *PortalPage::createWindow(WebWindowType)
{
    // Returning no page means requests for new windows open nothing.
    return nullptr;
}
