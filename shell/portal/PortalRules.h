#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the crew portal lives. Each base address is a user default whose default is the production
// host; tests point them at the local simulator.
namespace PortalSettings
{

inline const QString kSignOnBaseKey = QStringLiteral("portal_sso_base_url");
inline const QString kPortalBaseKey = QStringLiteral("portal_base_url");
inline const QString kCabinBaseKey = QStringLiteral("portal_cabin_base_url");
inline const QString kMobileSiteKey = QStringLiteral("portal_mobile_site_url");

QString defaultSignOnBase(); // "http://sso.orvan.example:7010"
QString defaultPortalBase(); // "http://portal.orvan.example:7011"
QString defaultCabinBase();  // "http://cabin.orvan.example:7012"
QString defaultMobileSite(); // "http://m.orvan.example/"

QString signOnURL();        // ".../sso/sso-login.do"
QString portalHomeURL();    // ".../portal/v2/index2.do"
QString managementURL();    // ".../index/zul/index.zul"
QString taskBookURL();      // ".../index/zul/cabin/assess/task_paper_list.zul"
QString cabinTaskBookURL(); // ".../cabin/zul/cabin/assess/task_paper_list.zul" on the cabin task host
QString mobileSiteURL();    // the root of the public mobile site
QString mobileSiteHost();

} // namespace PortalSettings

// The crew portal's rules, apart from the web view.
namespace PortalRules
{

// The sign-on request: a form POST of the account when remember is on (or never set), else a plain GET
// of the sign-on page so that the portal asks for the account itself.
struct SignOnRequest {
    QUrl url;
    bool post = false;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};
SignOnRequest signOnRequest(const QString &signOnUrl, const QString &userCode, const QString &password,
                            std::optional<bool> remember);
// "userCode=...&password=..." with both values URL-encoded (UTF-8).
QByteArray signOnBody(const QString &userCode, const QString &password);

// The typed address as loaded: "http://" in front when it has no "://".
QString normalizedAddress(const QString &typed);
// Only web addresses are ever loaded.
bool isLoadable(const QUrl &url);
bool isTaskBookPage(const QUrl &url);
bool isMobileSite(const QUrl &url, const QString &mobileHost);

// A text as a JavaScript string literal in single quotes, safe to place into a page script.
QString scriptStringLiteral(const QString &text);
// Run on every portal page: no touch callout, no text selection, window.open in the same window.
QStringList portalPageScripts();
// Run on the public mobile site's pages.
QString mobileZoomScript();
// Clean the task-book page for printing.
QStringList taskPageCleanupScripts();
// Replaces the whole page by the framed page's address.
QString frameReplaceScript(const QString &frameUrl);

// The bookmark list: the fixed entries, then the portal menu's entries.
struct Bookmarks {
    QStringList titles;
    QStringList urls;
};
Bookmarks fixedBookmarks();
// Appends one entry per link ("a" child) of every "li" of the menu's body, in document order: the link's
// text, and the portal home address followed by the "li" element's "src". False (and the reason) when the
// menu does not parse; nothing is appended then.
bool appendMenuBookmarks(const QString &menuHtml, const QString &homeUrl, Bookmarks &bookmarks,
                         QString *error = nullptr);

// The document name of a saved page: the page title reduced to one safe file name, ".pdf" appended;
// "cabin_task_page.do.pdf" when nothing of the title is left.
QString pdfFileName(const QString &title);

} // namespace PortalRules
