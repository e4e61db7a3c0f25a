// The portal module's entry: built as a loadable module with the web engine, opened by PortalLoader.
#include "shell/portal/PortalScreenFactory.h"
#include "shell/portal/vakoWebViewController.h"

#include <QObject>

class PortalPlugin : public QObject, public PortalScreenFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PortalScreenFactory_iid)
    Q_INTERFACES(PortalScreenFactory)

public:
    ViewController *createPortal(const QString &nibName, MainFrameServices *frame) override
    {
        auto *screen = new vakoWebViewController(nibName);
        screen->setDelegateObj(frame);
        return screen;
    }
};

#include "PortalPlugin.moc"
