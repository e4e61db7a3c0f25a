#pragma once

#include <QString>
#include <QStringList>

// The app home holds Library/ (store, settings, user defaults) and Documents/ (queues, caches, PDFs).
// It defaults to the platform's application data folder; --home DIR or VAKO_HOME redirects it.
class AppPaths
{
public:
    // Reads --home DIR (or --home=DIR) from the arguments, else VAKO_HOME, else the default.
    static void initFromArguments(const QStringList &arguments);
    static void setHome(const QString &dir);
    static QString home();
    // Both folders (and their parents) are created when asked for.
    static QString libraryDir();
    static QString documentsDir();
    static bool ensureDir(const QString &dir);
};
