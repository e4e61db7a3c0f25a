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
    void setPolicy(const Policy &policy) { m_policy = policy; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    Policy m_policy;
};
