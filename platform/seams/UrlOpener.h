#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

// Opens addresses in other applications (browser, sibling apps, install links).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Whether some application handles the address's scheme.
    virtual bool canOpenURL(const QUrl &url) = 0;
    // false when nothing handles the scheme or the hand-over failed.
    virtual bool openURL(const QUrl &url) = 0;

    static UrlOpener *instance();
    // Installs an opener (not owned); nullptr restores the real one.
    static void setInstance(UrlOpener *opener);
};

// The desktop's opener: a scheme counts as handled when the desktop names a handler for it
// (xdg-mime's x-scheme-handler, or a local file for file: addresses).
class DesktopUrlOpener : public UrlOpener
{
public:
    bool canOpenURL(const QUrl &url) override;
    bool openURL(const QUrl &url) override;

    // The desktop file that handles a scheme, empty when none does.
    static QString handlerForScheme(const QString &scheme);
};

// An opener that records what it was asked and answers yes for the schemes given to it.
class FakeUrlOpener : public UrlOpener
{
public:
    explicit FakeUrlOpener(const QSet<QString> &handledSchemes = {}) : m_schemes(handledSchemes) {}
    bool canOpenURL(const QUrl &url) override { return m_schemes.contains(url.scheme().toLower()); }
    bool openURL(const QUrl &url) override
    {
        m_opened.append(url);
        return canOpenURL(url);
    }
    QList<QUrl> opened() const { return m_opened; }

private:
    QSet<QString> m_schemes;
    QList<QUrl> m_opened;
};
