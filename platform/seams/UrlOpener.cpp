/*
 * Decides whether the desktop can open an address by asking xdg-mime for the scheme's default
 * handler. It then opens a QUrl through Qt's desktop services, or passes raw text to xdg-open.
 * Both paths log and return false when no handler is named.
 */
#include "platform/seams/UrlOpener.h"

#include "platform/Logging.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
UrlOpener *g_opener = nullptr;
}

UrlOpener *UrlOpener::instance()
{
    static DesktopUrlOpener real;
    return g_opener ? g_opener : &real;
}

void UrlOpener::setInstance(UrlOpener *opener)
{
    g_opener = opener;
}

QString UrlOpener::schemeOf(const QString &address)
{
    // For example, "Mailto:x" gives "mailto"; a text that starts with a digit or has no colon
    // gives an empty scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    return scheme.match(address).captured(1).toLower();
}

QString DesktopUrlOpener::handlerForScheme(const QString &scheme)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty() || scheme.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    // The query may take up to three seconds; a tool that hangs is killed, and the scheme is
    // treated as unhandled.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool DesktopUrlOpener::canOpenURL(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    // file: addresses need no handler; they count as openable when the file exists.
    if (url.isLocalFile())
        return QFileInfo::exists(url.toLocalFile());
    return !handlerForScheme(url.scheme().toLower()).isEmpty();
}

bool DesktopUrlOpener::openURL(const QUrl &url)
{
    if (!canOpenURL(url)) {
        qCInfo(lcPlatform) << "no application opens addresses of the scheme" << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::openAddress(const QString &address)
{
    const QString scheme = schemeOf(address);
    if (scheme.isEmpty() || handlerForScheme(scheme).isEmpty()) {
        qCInfo(lcPlatform) << "no application opens addresses of the scheme" << scheme;
        return false;
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The text goes to the desktop's opener as one argument, unparsed and unchanged.
    return !tool.isEmpty() && QProcess::startDetached(tool, {address});
}
