#pragma once

#include <QWebEnginePage>

#include <functional>

// The portal's web page: asks its screen whether a load may start, and opens no further windows.
class PortalPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using Policy = std::function<bool(const QUrl &url, bool isMainFrame)>;
    explicit PortalPage(QWebEngineProfile *profile, QObject *parent = nullptr);
    ~PortalPage() override;
    void setPolicy(const Policy &policy) { m_policy = policy; }

Q_SIGNALS:
    // The page is about to be destroyed, and is still whole. What it was asked and has not yet answered (scripts'
    // results) is answered next, with nothing, by a page that is no longer a PortalPage and is asked nothing more.
    void aboutToBeDestroyed();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    Policy m_policy;
};
