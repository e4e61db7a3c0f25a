/*
 * Builds the portal's addresses from user defaults with built-in fallbacks. It also holds the
 * sign-on request, the address checks and the scripts injected into pages. It parses the portal
 * menu into bookmarks with libxml2 and turns page titles into file names. Everything here is a
 * free function with no state of its own, apart from the user defaults it reads.
 */
#include "shell/portal/PortalRules.h"

#include "platform/UserDefaults.h"

#include <functional>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace PortalSettings
{

namespace
{
QString baseOf(const QString &key, const QString &fallback)
{
    QString v = UserDefaults::standardUserDefaults().stringForKey(key);
    if (v.isEmpty())
        v = fallback;
    while (v.endsWith(QLatin1Char('/')))
        v.chop(1);
    return v;
}
} // namespace

QString defaultSignOnBase()
{
    return QStringLiteral("http://sso.orvan.example:7010");
}

QString defaultPortalBase()
{
    return QStringLiteral("http://portal.orvan.example:7011");
}

QString defaultCabinBase()
{
    return QStringLiteral("http://cabin.orvan.example:7012");
}

QString defaultMobileSite()
{
    return QStringLiteral("http://m.orvan.example/");
}

QString signOnURL()
{
    return baseOf(kSignOnBaseKey, defaultSignOnBase()) + QStringLiteral("/sso/sso-login.do");
}

QString portalHomeURL()
{
    return baseOf(kPortalBaseKey, defaultPortalBase()) + QStringLiteral("/portal/v2/index2.do");
}

QString managementURL()
{
    return baseOf(kPortalBaseKey, defaultPortalBase()) + QStringLiteral("/index/zul/index.zul");
}

QString taskBookURL()
{
    return baseOf(kPortalBaseKey, defaultPortalBase()) + QStringLiteral("/index/zul/cabin/assess/task_paper_list.zul");
}

QString cabinTaskBookURL()
{
    return baseOf(kCabinBaseKey, defaultCabinBase()) + QStringLiteral("/cabin/zul/cabin/assess/task_paper_list.zul");
}

QString mobileSiteURL()
{
    // The stored or default site loses its trailing slashes and gets exactly one back, so the root
    // always ends in a single "/".
    return baseOf(kMobileSiteKey, defaultMobileSite()) + QLatin1Char('/');
}

QString mobileSiteHost()
{
    return QUrl(mobileSiteURL()).host();
}

} // namespace PortalSettings

namespace PortalRules
{

QByteArray signOnBody(const QString &userCode, const QString &password)
{
    // Both values are percent-encoded; a user code "a b" and password "x&y" give
    // "userCode=a%20b&password=x%26y".
    return "userCode=" + QUrl::toPercentEncoding(userCode) + "&password=" + QUrl::toPercentEncoding(password);
}

SignOnRequest signOnRequest(const QString &signOnUrl, const QString &userCode, const QString &password,
                            std::optional<bool> remember)
{
    SignOnRequest request;
    request.url = QUrl(signOnUrl);
    // An unset remember counts as on; only an explicit false gives the plain GET with no body or
    // headers.
    if (!remember.value_or(true))
        return request;
    request.post = true;
    // Null strings are passed on as empty ones, so the body always holds both fields.
    request.body = signOnBody(userCode.isNull() ? QStringLiteral("") : userCode,
                              password.isNull() ? QStringLiteral("") : password);
    // The web engine writes Content-Length from the body itself and refuses a request that sets it.
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    return request;
}

QString normalizedAddress(const QString &typed)
{
    if (typed.contains(QLatin1String("://")))
        return typed;
    return QStringLiteral("http://") + typed;
}

bool isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isTaskBookPage(const QUrl &url)
{
    // The whole address: a query or fragment after the page name makes it another page.
    return url.toString().endsWith(QLatin1String("cabin_task_page.do"));
}

bool isMobileSite(const QUrl &url, const QString &mobileHost)
{
    // The test is a substring match anywhere in the address. The empty check matters because every
    // string contains the empty string.
    return !mobileHost.isEmpty() && url.toString().contains(mobileHost);
}

QString scriptStringLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        // Backslash and both quote kinds are escaped so the text cannot end the literal; "it's"
        // becomes 'it\'s'.
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        // Angle brackets become hex escapes so a text such as "</script>" cannot close a script
        // element around the literal.
        case u'<':
            out += QLatin1String("\\x3C");
            break;
        case u'>':
            out += QLatin1String("\\x3E");
            break;
        default:
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

QStringList portalPageScripts()
{
    return {QStringLiteral("document.body.style.webkitTouchCallout='none';"),
            QStringLiteral("document.documentElement.style.webkitUserSelect='none';"),
            QStringLiteral("(function(){var open=window.open;"
                           "window.open=function(url,name,features){return open.call(window,url,'_self',features);};"
                           "})();")};
}

QString mobileZoomScript()
{
    return QStringLiteral("document.body.style.zoom = 1.6;");
}

QStringList taskPageCleanupScripts()
{
    return {
        QStringLiteral("(function(){var s=document.getElementsByTagName('script');"
                       "while(s.length){s[0].parentNode.removeChild(s[0]);}})();"),
        QStringLiteral("(function(){var o=document.getElementsByTagName('object')[0];"
                       "if(o){o.parentNode.removeChild(o);}})();"),
        QStringLiteral("(function(){var n=document.getElementsByClassName('noprint')[0];"
                       "if(n){n.parentNode.removeChild(n);}})();"),
        QStringLiteral("(function(){var t=document.getElementsByTagName('table')[0];"
                       "if(t&&t.rows.length&&t.rows[0].cells.length){t.rows[0].deleteCell(0);}})();"),
        QStringLiteral("(function(){var t=document.getElementsByTagName('table')[0];"
                       "if(t){t.width='650';t.style.width='650px';t.style.margin='auto';}})();"),
    };
}

QString frameReplaceScript(const QString &frameUrl)
{
    // The address goes through scriptStringLiteral so quotes or brackets in it cannot break the
    // script. location.replace leaves no history entry for the framed page.
    return QStringLiteral("location.replace(%1);").arg(scriptStringLiteral(frameUrl));
}

Bookmarks fixedBookmarks()
{
    Bookmarks b;
    // Titles and urls are parallel lists: the entry at one index in each belongs together.
    b.titles = {QStringLiteral("首页"), QStringLiteral("管理平台"), QStringLiteral("dutyfolio"),
                QStringLiteral("客舱部任务书")};
    b.urls = {PortalSettings::portalHomeURL(), PortalSettings::managementURL(), PortalSettings::taskBookURL(),
              PortalSettings::cabinTaskBookURL()};
    return b;
}

namespace
{

// An element's text as the page has it, blanks included.
QString nodeText(xmlNode *node)
{
    // xmlNodeGetContent joins the text of all descendants; the returned buffer belongs to the
    // caller and is freed here.
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return text;
}

QString attribute(xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    // A missing attribute gives a null QString, so the caller appends nothing for it.
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
    xmlFree(value);
    return text;
}

bool isElement(xmlNode *node, const char *name)
{
    // Element names are compared case-insensitively, so "LI" and "Body" match too.
    return node->type == XML_ELEMENT_NODE && QString::fromUtf8(reinterpret_cast<const char *>(node->name))
                                                     .compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

xmlNode *findBody(xmlNode *node)
{
    // Depth-first over siblings and their children; the first body found wins.
    for (xmlNode *n = node; n; n = n->next) {
        if (isElement(n, "body"))
            return n;
        if (xmlNode *found = findBody(n->children))
            return found;
    }
    return nullptr;
}

} // namespace

bool appendMenuBookmarks(const QString &menuHtml, const QString &homeUrl, Bookmarks &bookmarks, QString *error)
{
    const QByteArray bytes = menuHtml.toUtf8();
    // Empty input is treated as unparsable without calling the parser. RECOVER accepts broken
    // markup, and NONET stops the parser from fetching anything over the network.
    htmlDocPtr doc =
        bytes.isEmpty()
            ? nullptr
            : htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                             HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) {
        if (error)
            *error = QStringLiteral("the menu is no HTML document");
        return false;
    }
    // Entries are collected apart and appended only at the end.
    Bookmarks found;
    std::function<void(xmlNode *)> walk = [&](xmlNode *node) {
        for (xmlNode *n = node; n; n = n->next) {
            if (isElement(n, "li")) {
                // Each "a" child of an "li" makes one entry, so an "li" with two links gives two
                // entries with the same address.
                for (xmlNode *child = n->children; child; child = child->next) {
                    if (isElement(child, "a")) {
                        found.titles.append(nodeText(child));
                        // The home address and "src" are joined without a separator.
                        found.urls.append(homeUrl + attribute(n, "src"));
                    }
                }
            }
            // The walk also descends into "li" elements, so nested lists contribute their entries
            // in document order.
            if (n->type == XML_ELEMENT_NODE)
                walk(n->children);
        }
    };
    // A document without a body still returns true and appends nothing.
    if (xmlNode *body = findBody(xmlDocGetRootElement(doc)))
        walk(body->children);
    xmlFreeDoc(doc);
    bookmarks.titles += found.titles;
    bookmarks.urls += found.urls;
    return true;
}

QString pdfFileName(const QString &title)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const QChar::Category cat = c.category();
        // Path separators, reserved characters, controls and invisible format or separator
        // characters each become "_"; "a/b: c" becomes "a_b_ c".
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c) ||
                            cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Separator_Line ||
                            cat == QChar::Separator_Paragraph;
        name += unsafe ? QChar(u'_') : c;
    }
    name = name.trimmed();
    // No hidden files and no "." or "..".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed();
    // Stripping dots and blanks can empty the name, for example for a title of "..", so a fixed
    // name is used.
    if (name.isEmpty())
        name = QStringLiteral("cabin_task_page.do");
    // A file name holds at most 255 bytes.
    const QString suffix = QStringLiteral(".pdf");
    // Counts UTF-8 bytes, not characters. A title of 100 three-byte characters is cut to 83,
    // giving 249 + 4 = 253 bytes.
    while (!name.isEmpty() && (name + suffix).toUtf8().size() > 255) {
        name.chop(1);
        // If chopping removed the low half of a surrogate pair, the lone high half left behind is
        // removed too.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name + suffix;
}

} // namespace PortalRules
