// The crew portal of vako-sim: sign-on, the portal home with its menu (the app's bookmarks), a few
// menu pages, the task-book list and one task-book page per fixture flight and day.
#include "sim/data/SimData.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>

namespace
{

const QString kSessionCookie = QStringLiteral("VAKOSSO");
const QString kPortalHome = QStringLiteral("/portal/v2/index2.do");

// The token is the first 32 hex characters of a SHA-256 over a fixed prefix plus the user code.
// The same user code always gives the same token, so no sessions are stored and portalAccountName
// only recomputes and compares.
QString sessionToken(const QString &userCode)
{
    return QString::fromLatin1(
        QCryptographicHash::hash("vako-sim:" + userCode.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

SimPage htmlReply(int status, const QByteArray &body)
{
    SimPage page;
    page.status = status;
    page.body = body;
    return page;
}

} // namespace

// Each "@@KEY@@" placeholder is replaced with its field value as is, so callers escape values
// themselves. The whole result, substituted values included, then goes through render for today
// (day index 1). An unknown template name yields an empty body.
QByteArray SimData::htmlPage(const QString &name, const QMap<QString, QString> &fields) const
{
    QString html = m_html.value(name);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        html.replace(QStringLiteral("@@") + it.key() + QStringLiteral("@@"), it.value());
    return render(html, 1).toUtf8();
}

// Returns the name of the first account whose recomputed token equals the cookie, or an empty
// string when there is no cookie or no account matches.
QString SimData::portalAccountName(const QMap<QString, QString> &cookies) const
{
    const QString token = cookies.value(kSessionCookie);
    if (token.isEmpty())
        return {};
    for (const QJsonValue &a : m_portal.value(QStringLiteral("accounts")).toArray()) {
        if (sessionToken(a[QStringLiteral("userCode")].toString()) == token)
            return a[QStringLiteral("name")].toString();
    }
    return {};
}

// The left-hand menu: each entry's "src" is appended by the app to the portal home address.
QString SimData::portalMenu() const
{
    // For the key "a" the entry is <li src="?menu=a"> with a link to /portal/v2/index2.do?menu=a,
    // and the home page maps that menu parameter back to an iframe.
    QString menu;
    for (const QJsonValue &m : m_portal.value(QStringLiteral("menu")).toArray()) {
        menu +=
            QStringLiteral("<li src=\"?menu=%1\"><a href=\"%2?menu=%1\">%3</a></li>\n")
                .arg(esc(m[QStringLiteral("key")].toString()), kPortalHome, esc(m[QStringLiteral("title")].toString()));
    }
    return menu;
}

QString SimData::taskList() const
{
    QString rows;
    for (const Flight &f : m_flights) {
        QStringList cities;
        // The route is the first leg's departure city followed by each leg's arrival city, so the
        // legs A→B and B→C give "A-B-C". It is read from the fixture entry as stored, not rendered
        // for the day.
        const QJsonArray legs = f.def.value(QStringLiteral("info"))[QStringLiteral("Legs")].toArray();
        for (const QJsonValue &leg : legs) {
            if (cities.isEmpty())
                cities << leg[QStringLiteral("DepCity")].toString();
            cities << leg[QStringLiteral("ArrCity")].toString();
        }
        // One row for each day the flight flies; the link's yyyyMMdd date is the eight-digit part
        // that portalPage's task pattern captures.
        for (int d : f.days) {
            const QDate day = dayOf(d);
            rows += QStringLiteral(
                        "<tr><td>%1</td><td>%2</td><td>%3</td>"
                        "<td><a href=\"/index/zul/cabin/assess/task/%1/%4/cabin_task_page.do\">查看</a></td></tr>\n")
                        .arg(f.number, day.toString(QStringLiteral("yyyy-MM-dd")), esc(cities.join(QLatin1Char('-'))),
                             day.toString(QStringLiteral("yyyyMMdd")));
        }
    }
    return rows;
}

SimPage SimData::taskPage(const QString &flight, const QString &dayKey) const
{
    const QDate day = QDate::fromString(dayKey, QStringLiteral("yyyyMMdd"));
    // The day index counts from yesterday, so yesterday gives 0, today 1 and tomorrow 2. A date
    // that cannot be parsed gives -1.
    const int dayIndex = day.isValid() ? int(m_today.daysTo(day)) + 1 : -1;
    const Flight *f = findFlight(flight, dayIndex);
    // A flight that does not fly on that day gets the not-found page with status 404.
    if (!f)
        return htmlReply(404, htmlPage(QStringLiteral("notfound"), {}));

    // The rendered "info" part for that day is parsed here; text that is not a JSON object gives
    // no legs, so route, aircraft and crew come out empty.
    const QJsonObject info =
        QJsonDocument::fromJson(flightPart(*f, dayIndex, QStringLiteral("info")).toUtf8()).object();
    QStringList cities;
    QString aircraft;
    QStringList legNames;
    for (const QJsonValue &leg : info.value(QStringLiteral("Legs")).toArray()) {
        if (cities.isEmpty())
            cities << leg[QStringLiteral("DepCity")].toString();
        cities << leg[QStringLiteral("ArrCity")].toString();
        // This is overwritten on every leg, so the last leg's aircraft type and tail are the ones
        // shown.
        aircraft =
            leg[QStringLiteral("EQT")].toString() + QStringLiteral(" / ") + leg[QStringLiteral("Tail")].toString();
        legNames << leg[QStringLiteral("DepApt")].toString() + QLatin1Char('-') +
                        leg[QStringLiteral("ArrApt")].toString();
    }
    QString items;
    int n = 0;
    // The portal's task list is the same for every flight and is numbered from 1 in fixture order.
    for (const QJsonValue &t : m_portal.value(QStringLiteral("tasks")).toArray()) {
        items += QStringLiteral("<tr><td><input type=\"checkbox\"></td><td>任务%1</td><td colspan=\"2\">%2</td></tr>\n")
                     .arg(++n)
                     .arg(esc(t.toString()));
    }
    QString crew;
    const QJsonObject crewByLeg = f->def.value(QStringLiteral("crew")).toObject();
    // Crew comes only from the first leg, looked up under a key such as "PEK-SHA" built from its
    // airports. With no legs the key is empty and the table stays empty.
    for (const QJsonValue &c : crewByLeg.value(legNames.value(0)).toArray()) {
        crew += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(esc(c[QStringLiteral("postCh")].toString()), esc(c[QStringLiteral("stewardName")].toString()),
                         esc(c[QStringLiteral("stewardCode")].toString()));
    }
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // ITEMS and CREW are already HTML with escaped cells, so they are inserted unchanged.
    const QMap<QString, QString> fields{
        {QStringLiteral("TITLE"), QStringLiteral("%1航班任务书 %2").arg(f->number, date)},
        {QStringLiteral("FLIGHT"), f->number},
        {QStringLiteral("DATE"), date},
        {QStringLiteral("ROUTE"), esc(cities.join(QLatin1Char('-')))},
        {QStringLiteral("AIRCRAFT"), esc(aircraft)},
        {QStringLiteral("ITEMS"), items},
        {QStringLiteral("CREW"), crew}};
    return htmlReply(200, htmlPage(QStringLiteral("task"), fields));
}

SimPage SimData::portalPage(const QByteArray &method, const QString &path, const QMap<QString, QString> &params,
                            const QMap<QString, QString> &cookies) const
{
    // Sign-on is handled before the cookie is read. No page checks for a session; signing in only
    // changes the name shown.
    if (path == QLatin1String("/sso/sso-login.do")) {
        const QString user = params.value(QStringLiteral("userCode"));
        // A POST must match both the user code and the password of one account; the first match
        // gets a 302 to the portal home and a session cookie valid for the whole site.
        if (method == "POST") {
            for (const QJsonValue &a : m_portal.value(QStringLiteral("accounts")).toArray()) {
                if (a[QStringLiteral("userCode")].toString() == user &&
                    a[QStringLiteral("password")].toString() == params.value(QStringLiteral("password"))) {
                    SimPage page = htmlReply(302, QByteArray());
                    page.headers.append({"Location", kPortalHome.toUtf8()});
                    page.headers.append({"Set-Cookie", (kSessionCookie + QLatin1Char('=') + sessionToken(user) +
                                                        QStringLiteral("; Path=/"))
                                                           .toUtf8()});
                    return page;
                }
            }
            // A failed sign-on shows the form again with an error and the user code that was
            // entered, escaped.
            return htmlReply(
                200, htmlPage(QStringLiteral("login"), {{QStringLiteral("ERROR"), QStringLiteral("工号或密码错误")},
                                                        {QStringLiteral("USER"), esc(user)}}));
        }
        // Any method other than POST gets the empty form.
        return htmlReply(200, htmlPage(QStringLiteral("login"),
                                       {{QStringLiteral("ERROR"), QString()}, {QStringLiteral("USER"), QString()}}));
    }

    QString name = portalAccountName(cookies);
    // Both home paths serve the same page. A menu parameter that matches an entry's key replaces
    // the welcome announcement with an iframe of that entry's target; an empty or unknown key
    // keeps the announcement.
    if (path == kPortalHome || path == QLatin1String("/index/zul/index.zul")) {
        QString frame =
            QStringLiteral("<div class=\"welcome\">%1</div>").arg(esc(globalPart(QStringLiteral("announcement"))));
        const QString key = params.value(QStringLiteral("menu"));
        for (const QJsonValue &m : m_portal.value(QStringLiteral("menu")).toArray()) {
            if (!key.isEmpty() && m[QStringLiteral("key")].toString() == key)
                frame = QStringLiteral("<iframe id=\"iframe\" src=\"%1\" width=\"100%\" height=\"600\"></iframe>")
                            .arg(m[QStringLiteral("target")].toString());
        }
        return htmlReply(200, htmlPage(QStringLiteral("home"),
                                       {{QStringLiteral("NAME"), esc(name.isEmpty() ? QStringLiteral("访客") : name)},
                                        {QStringLiteral("MENU"), portalMenu()},
                                        {QStringLiteral("FRAME"), frame}}));
    }
    if (path == QLatin1String("/portal/v2/flights.do")) {
        QString body = QStringLiteral("<table class=\"list\">\n");
        for (const QString &line : flightLines())
            body += QStringLiteral("<tr><td>%1</td></tr>\n").arg(esc(line));
        body += QStringLiteral("</table>");
        return htmlReply(200, htmlPage(QStringLiteral("page"), {{QStringLiteral("TITLE"), QStringLiteral("航班动态")},
                                                                {QStringLiteral("BODY"), body}}));
    }
    if (path == QLatin1String("/portal/v2/notices.do")) {
        QString body;
        // The notices come from the global "products" part; text that is not a JSON array leaves
        // the body empty.
        const QJsonArray notices = QJsonDocument::fromJson(globalPart(QStringLiteral("products")).toUtf8()).array();
        for (const QJsonValue &n : notices) {
            body += QStringLiteral("<h2>%1</h2><p>%2</p><p>%3 至 %4</p>\n")
                        .arg(esc(n[QStringLiteral("name")].toString()), esc(n[QStringLiteral("dsc")].toString()),
                             esc(n[QStringLiteral("vfrom")].toString()), esc(n[QStringLiteral("vto")].toString()));
        }
        return htmlReply(200, htmlPage(QStringLiteral("page"), {{QStringLiteral("TITLE"), QStringLiteral("通知公告")},
                                                                {QStringLiteral("BODY"), body}}));
    }
    if (path == QLatin1String("/portal/v2/profile.do")) {
        const QString body =
            name.isEmpty() ? QStringLiteral("<p>未登录</p>") : QStringLiteral("<p>姓名：%1</p>").arg(esc(name));
        return htmlReply(200, htmlPage(QStringLiteral("page"), {{QStringLiteral("TITLE"), QStringLiteral("个人资料")},
                                                                {QStringLiteral("BODY"), body}}));
    }
    if (path == QLatin1String("/index/zul/cabin/assess/task_paper_list.zul") ||
        path == QLatin1String("/cabin/zul/cabin/assess/task_paper_list.zul"))
        return htmlReply(200, htmlPage(QStringLiteral("tasklist"), {{QStringLiteral("ROWS"), taskList()}}));

    // The pattern also accepts eight digits that are not a real date, such as 20241399; taskPage
    // then gets an invalid date and answers 404 unless a flight is found for day index -1.
    static const QRegularExpression taskRe(
        QStringLiteral("^/(?:index|cabin)/zul/cabin/assess/task/([A-Za-z0-9]+)/(\\d{8})/cabin_task_page\\.do$"));
    const QRegularExpressionMatch m = taskRe.match(path);
    if (m.hasMatch())
        return taskPage(m.captured(1), m.captured(2));
    // An empty path or the site root gets the mobile page, and any other path gets 404.
    if (path.isEmpty() || path == QLatin1String("/"))
        return htmlReply(200, htmlPage(QStringLiteral("mobile"), {}));
    return htmlReply(404, htmlPage(QStringLiteral("notfound"), {}));
}
