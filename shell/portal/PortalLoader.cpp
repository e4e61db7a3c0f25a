#include "shell/portal/PortalLoader.h"

#include "platform/Logging.h"
#include "shell/portal/PortalScreenFactory.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QStringList>

#include <unistd.h>

namespace
{
PortalScreenFactory *s_factory = nullptr;

QStringList moduleFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef VAKO_PORTAL_BUILD_DIR
    // Tests and tools run from their own folders of the build tree; the module is built beside the program.
    folders << QStringLiteral(VAKO_PORTAL_BUILD_DIR);
#endif
    return folders;
}
} // namespace

bool PortalLoader::browserCanStart()
{
    if (geteuid() != 0)
        return true;
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

bool PortalLoader::load(QString *reason)
{
    if (s_factory)
        return true;
    // The web engine, loaded after the application exists, only works when the application was created
    // sharing its GL contexts; without that it crashes on its first page.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        qCWarning(lcShell) << "portal module not loaded: the application does not share its GL contexts";
        if (reason)
            *reason = QStringLiteral("Qt::AA_ShareOpenGLContexts not set before the application was created");
        return false;
    }
    QStringList reasons;
    for (const QString &folder : moduleFolders()) {
        QPluginLoader loader(folder + QStringLiteral("/vako_portal"));
        // Every symbol resolved now: a module that does not fit this program fails here, not mid-use.
        loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (auto *factory = qobject_cast<PortalScreenFactory *>(loader.instance())) {
            s_factory = factory;
            return true;
        }
        reasons << loader.errorString();
    }
    qCWarning(lcShell) << "portal module not loaded:" << reasons;
    if (reason)
        *reason = reasons.join(QLatin1String("; "));
    return false;
}

ViewController *PortalLoader::createPortal(const QString &nibName, MainFrameServices *frame)
{
    return load() ? s_factory->createPortal(nibName, frame) : nullptr;
}
