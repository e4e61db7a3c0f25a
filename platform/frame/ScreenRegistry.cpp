/*
 * Keeps one process-wide map from interface name to factory. create looks up the name and falls
 * back to a plain ViewController of that name when the name is unknown, the factory is empty or
 * the factory returns null.
 */
#include "platform/frame/ScreenRegistry.h"

#include "platform/ui/ViewController.h"

#include <QHash>

namespace
{

QHash<QString, ScreenRegistry::Factory> &factories()
{
    // A function-local static is built on first use, so registrations made during other files'
    // static initialisation find the map ready.
    static QHash<QString, ScreenRegistry::Factory> map;
    return map;
}

} // namespace

void ScreenRegistry::registerScreen(const QString &nibName, Factory factory)
{
    // Registering a name again replaces its earlier factory.
    factories().insert(nibName, std::move(factory));
}

bool ScreenRegistry::isRegistered(const QString &nibName)
{
    return factories().contains(nibName);
}

ViewController *ScreenRegistry::create(const ScreenRequest &request)
{
    const auto it = factories().constFind(request.nibName);
    // An empty std::function counts as no registration.
    if (it != factories().constEnd() && *it) {
        if (ViewController *screen = (*it)(request))
            return screen;
    }
    return new ViewController(request.nibName);
}

ViewController *ScreenRegistry::create(const QString &nibName, MainFrameServices *frame, int viewId)
{
    return create(ScreenRequest{nibName, frame, viewId});
}

bool ScreenRegistry::isScreen(const ViewController *screen, const QString &nibName)
{
    return screen && screen->nibName() == nibName;
}

void ScreenRegistry::clear()
{
    factories().clear();
}
