#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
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
    // Opens an address given as text, handed over byte for byte. QUrl would normalise it (a host part is
    // lower-cased), which breaks addresses that carry data, such as Base64 text right after the scheme.
    virtual bool openAddress(const QString &address) = 0;

    // The scheme of an address text (before its first ':'), lower-cased; empty when it has none.
    static QString schemeOf(const QString &address);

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
    bool openAddress(const QString &address) override;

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
    bool openAddress(const QString &address) override
    {
        m_addresses.append(address);
        return m_schemes.contains(schemeOf(address));
    }
    QList<QUrl> opened() const { return m_opened; }
    // The texts given to openAddress, as given.
    QStringList openedAddresses() const { return m_addresses; }

private:
    QSet<QString> m_schemes;
    QList<QUrl> m_opened;
    QStringList m_addresses;
};
