/*
 * Keeps one process-wide home path behind a mutex and builds the Library and Documents folders
 * beneath it, creating each whenever it is asked for.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex g_mutex;
QString g_home;

QString defaultHome()
{
    const QByteArray env = qgetenv("VAKO_HOME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/vako");
}
} // namespace

void AppPaths::initFromArguments(const QStringList &arguments)
{
    // Index 0 is the program name; the first --home form found wins, and a bare trailing --home
    // with no value is skipped.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            setHome(arguments.at(i + 1));
            return;
        }
        if (a.startsWith(QLatin1String("--home="))) {
            // Seven is the length of "--home=", so "--home=/x" gives "/x".
            setHome(a.mid(7));
            return;
        }
    }
}

void AppPaths::setHome(const QString &dir)
{
    QMutexLocker lock(&g_mutex);
    g_home = QDir(dir).absolutePath();
}

QString AppPaths::home()
{
    QMutexLocker lock(&g_mutex);
    // Resolved on first use unless setHome ran earlier, then cached as an absolute path.
    if (g_home.isEmpty())
        g_home = QDir(defaultHome()).absolutePath();
    return g_home;
}

bool AppPaths::ensureDir(const QString &dir)
{
    return QDir().mkpath(dir);
}

QString AppPaths::libraryDir()
{
    const QString dir = home() + QStringLiteral("/Library");
    ensureDir(dir);
    return dir;
}

QString AppPaths::documentsDir()
{
    const QString dir = home() + QStringLiteral("/Documents");
    ensureDir(dir);
    return dir;
}
