#pragma once

#include <QString>
#include <QtPlugin>

class MainFrameServices;
class ViewController;

// What the portal module offers the main frame: the crew portal's browser screen. The module carries the
// web engine, which costs tens of megabytes the moment it is loaded, so it is loaded only when the portal
// is first opened.
class PortalScreenFactory
{
public:
    virtual ~PortalScreenFactory() = default;
    virtual ViewController *createPortal(const QString &nibName, MainFrameServices *frame) = 0;
};

#define PortalScreenFactory_iid "com.orvan.vako.PortalScreenFactory/1"
Q_DECLARE_INTERFACE(PortalScreenFactory, PortalScreenFactory_iid)
