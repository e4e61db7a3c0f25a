/*
 * Simulates the remote services from JSON fixtures. load reads flights, manifest, stations and
 * portal from a directory, or from the :/simdata/ resources when none is given. answer turns an
 * operation name and its parameters into the text a service would return. Each flight runs on
 * listed day indices, 0 for yesterday, 1 for today and 2 for tomorrow relative to m_today, and its
 * fixture parts are rendered through SimTemplate with that day's date. Rendered parts are kept in
 * m_cache under number|day|part, which setToday and load clear because the dates inside them
 * change. mainAnswer checks the flight number and date, picks the day, finds the flight and hands
 * back one part, or [] or an ERR: string when it cannot.
 */
#include "sim/data/SimData.h"

#include "sim/data/SimJsonText.h"
#include "sim/data/SimTemplate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace
{

// These are returned in place of data. The two ERR: strings mark a malformed flight number or
// date; the empty JSON array means the request was well formed but nothing matched.
const QString kInvalidFlight = QStringLiteral("ERR:InvalidFlightNO");
const QString kInvalidDate = QStringLiteral("ERR:InvalidDate");
const QString kNoData = QStringLiteral("[]");

// Bare digits, or a carrier (two letters or digits) and 1 to 5 digits.
const QRegularExpression &flightPattern()
{
    // Group 1 is the bare form, and groups 2 and 3 are the carrier and its digits. The bare form
    // is tried first, so up to 5 digits never count as a carrier, while 6 digits such as 123456
    // split into carrier 12 and number 3456.
    static const QRegularExpression re(QStringLiteral("^(?:(\\d{1,5})|([A-Z0-9]{2})(\\d{1,5}))$"));
    return re;
}

// Strings come back unquoted, and objects and arrays as compact JSON; numbers, booleans, null and
// undefined all give an empty string.
QString compact(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

QString stripZeros(const QString &digits)
{
    // The last character is always kept, so 0051 becomes 51 and 000 becomes 0; an empty string
    // stays empty.
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

QByteArray readFixture(const QString &dir, const QString &name)
{
    // A file that cannot be opened reads as empty.
    QFile f(dir.isEmpty() ? QStringLiteral(":/simdata/") + name : QDir(dir).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QJsonValue parseFixture(const QString &dir, const QString &name)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(readFixture(dir, name), &error);
    // Any parse error gives Undefined, which load rejects through its type checks; a valid
    // document comes back as its array or its object.
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// A passenger in the fixture holds only what differs from the defaults; "$omit" lists keys the
// passenger system leaves out for that passenger.
QJsonObject expandPassenger(const QJsonObject &defaults, const QJsonObject &pax)
{
    // Example: defaults {a:1, b:2} and passenger {b:3, $omit:[a]} give {b:3}. Removals run after
    // the overrides, so a key listed in $omit goes even when the passenger also sets it, and $omit
    // itself is never copied.
    QJsonObject out = defaults;
    for (auto it = pax.begin(); it != pax.end(); ++it) {
        if (it.key() != QLatin1String("$omit"))
            out.insert(it.key(), it.value());
    }
    for (const QJsonValue &k : pax.value(QStringLiteral("$omit")).toArray())
        out.remove(k.toString());
    return out;
}

QString param(const QMap<QString, QString> &params, const char *name)
{
    // A missing parameter reads as an empty string.
    return params.value(QString::fromLatin1(name));
}

} // namespace

SimData::SimData() : m_today(QDate::currentDate()) {}

void SimData::setToday(const QDate &today)
{
    // The cache is cleared even when the date is invalid and today stays unchanged, since every
    // rendered part depends on the day's date.
    if (today.isValid())
        m_today = today;
    m_cache.clear();
}

QDate SimData::today() const
{
    return m_today;
}

bool SimData::load(const QString &fixtureDirOrEmpty)
{
    const QString dir = fixtureDirOrEmpty;
    const QJsonValue flights = parseFixture(dir, QStringLiteral("flights.json"));
    const QJsonValue manifest = parseFixture(dir, QStringLiteral("manifest.json"));
    const QJsonValue stations = parseFixture(dir, QStringLiteral("stations.json"));
    const QJsonValue portal = parseFixture(dir, QStringLiteral("portal.json"));
    // All four fixtures must parse with the expected top-level type; otherwise load returns false.
    if (!flights.isArray() || !manifest.isObject() || !stations.isObject() || !portal.isObject())
        return false;

    QHash<QString, QJsonObject> manifests;
    const QJsonObject defaults = manifest[QStringLiteral("defaults")].toObject();
    // Each manifest entry has its passengers expanded against the shared defaults and is indexed
    // by its FltNbr text as written. A flight later looks it up by its own upper-cased number.
    for (const QJsonValue &m : manifest[QStringLiteral("flights")].toArray()) {
        QJsonObject element = m.toObject();
        QJsonArray paxes;
        for (const QJsonValue &p : element.value(QStringLiteral("Paxes")).toArray())
            paxes.append(expandPassenger(defaults, p.toObject()));
        element.insert(QStringLiteral("Paxes"), paxes);
        manifests.insert(element.value(QStringLiteral("FltNbr")).toString(), element);
    }

    // The supplies states keep the fixture's cabin order, which QJsonObject would sort.
    const QList<QByteArray> rawFlights = SimJsonText::elements(readFixture(dir, QStringLiteral("flights.json")));
    m_flights.clear();
    for (const QJsonValue &v : flights.toArray()) {
        Flight f;
        f.def = v.toObject();
        // rawFlights.value(m_flights.size()) is the raw element at the same index as the flight
        // being built, because m_flights grows by one per fixture element. A missing element gives
        // no members and leaves rawSupplyState empty.
        for (const auto &[key, text] : SimJsonText::members(rawFlights.value(m_flights.size()))) {
            if (key == QLatin1String("supplyState"))
                f.rawSupplyState = QString::fromUtf8(SimJsonText::compact(text));
        }
        f.number = f.def.value(QStringLiteral("fltNbr")).toString().toUpper();
        const QRegularExpressionMatch m = flightPattern().match(f.number);
        // Every fixture flight must carry a carrier; a bare number, which the pattern also
        // accepts, fails the whole load.
        if (!m.hasMatch() || m.captured(2).isEmpty())
            return false;
        // digits is the number without its carrier or leading zeros, e.g. MU0051 gives 51, which
        // is the form findFlight compares.
        f.digits = stripZeros(m.captured(3));
        for (const QJsonValue &d : f.def.value(QStringLiteral("days")).toArray())
            f.days.append(d.toInt());
        // A flight without a manifest entry gets an empty object, which manifestText answers with
        // an empty string.
        f.manifest = manifests.value(f.number);
        m_flights.append(f);
    }

    m_html.clear();
    const QJsonObject pages = portal.toObject().value(QStringLiteral("pages")).toObject();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        // Each portal page names an HTML file; a missing or empty file fails the load.
        const QByteArray html = readFixture(dir, it.value().toString());
        if (html.isEmpty())
            return false;
        m_html.insert(it.key(), QString::fromUtf8(html));
    }
    m_stations = stations.toObject();
    m_portal = portal.toObject();
    m_cache.clear();
    return true;
}

QStringList SimData::flightLines() const
{
    QStringList lines;
    for (const Flight &f : m_flights) {
        // Produces one line per flight per scheduled day, in fixture order.
        for (int d : f.days)
            lines << QStringLiteral("flight %1 day %2").arg(f.number, dayOf(d).toString(QStringLiteral("yyyy-MM-dd")));
    }
    return lines;
}

QString SimData::render(const QString &text, int dayIndex) const
{
    return SimTemplate::render(text, dayOf(dayIndex), dayIndex);
}

const SimData::Flight *SimData::findFlight(const QString &number, int dayIndex) const
{
    // Example: mu051 becomes MU051, with carrier MU and digits 51, and matches a flight MU0051 on
    // that day. The bare 51 matches the first flight with digits 51 of any carrier. The pointer
    // refers into m_flights and stays valid until the next load.
    const QRegularExpressionMatch m = flightPattern().match(number.trimmed().toUpper());
    if (!m.hasMatch())
        return nullptr;
    const bool bare = !m.captured(1).isEmpty();
    const QString digits = stripZeros(bare ? m.captured(1) : m.captured(3));
    for (const Flight &f : m_flights) {
        if (!f.days.contains(dayIndex) || f.digits != digits)
            continue;
        if (bare || f.number.startsWith(m.captured(2)))
            return &f;
    }
    return nullptr;
}

QString SimData::flightPart(const Flight &f, int dayIndex, const QString &part) const
{
    // A missing or null part is cached as an empty string too, so the fixture is consulted once
    // per flight, day and part.
    const QString key = f.number + QLatin1Char('|') + QString::number(dayIndex) + QLatin1Char('|') + part;
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    const QJsonValue v = f.def.value(part);
    const QString text = (v.isNull() || v.isUndefined()) ? QString() : render(compact(v), dayIndex);
    m_cache.insert(key, text);
    return text;
}

QString SimData::manifestText(const Flight &f, int dayIndex) const
{
    if (f.manifest.isEmpty())
        return {};
    const QString key = f.number + QLatin1Char('|') + QString::number(dayIndex) + QStringLiteral("|manifest");
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    // The manifest object is wrapped in a one-element array before rendering, so the answer is a
    // JSON array; an empty manifest is answered empty and is not cached.
    const QString text = render(compact(QJsonArray{f.manifest}), dayIndex);
    m_cache.insert(key, text);
    return text;
}

QString SimData::globalPart(const QString &key) const
{
    // Station data has no flight, so it is keyed under * and always rendered for day 1, today.
    const QString cacheKey = QStringLiteral("*|1|") + key;
    auto it = m_cache.constFind(cacheKey);
    if (it != m_cache.constEnd())
        return *it;
    const QString text = render(compact(m_stations.value(key)), 1);
    m_cache.insert(cacheKey, text);
    return text;
}

QString SimData::flightList(const QString &prefix, int dayIndex) const
{
    QJsonArray out;
    const QString p = prefix.trimmed().toUpper();
    for (const Flight &f : m_flights) {
        if (!f.days.contains(dayIndex))
            continue;
        // The prefix may match the whole number or the part after the two-character carrier: 51
        // finds MU5101, and an empty prefix lists every flight of the day. Each flight's rendered
        // info is parsed back into an object, and info that is not an object adds an empty one.
        const QString digits = f.number.mid(2);
        if (f.number.startsWith(p) || digits.startsWith(p))
            out.append(QJsonDocument::fromJson(flightPart(f, dayIndex, QStringLiteral("info")).toUtf8()).object());
    }
    return compact(out);
}

QJsonArray SimData::pricedLegs(const QList<QPair<QString, QString>> &legs) const
{
    QJsonArray out;
    // For each leg the first route with the same departure and arrival is taken. The leg's codes
    // are upper-cased, but the route's codes are compared as written. A leg without a route is
    // dropped, so the result can be shorter than the request.
    const QJsonArray prices = m_stations.value(QStringLiteral("upgradePrices")).toArray();
    for (const auto &leg : legs) {
        for (const QJsonValue &v : prices) {
            const QJsonObject route = v.toObject();
            if (route.value(QStringLiteral("depApt")).toString() == leg.first.toUpper() &&
                route.value(QStringLiteral("arrApt")).toString() == leg.second.toUpper()) {
                out.append(route);
                break;
            }
        }
    }
    return out;
}

QString SimData::planHash(const Flight &f, int dayIndex) const
{
    const QString plan = flightPart(f, dayIndex, QStringLiteral("plan"));
    // No plan gives an empty string rather than a hash; otherwise the answer is the 32 hex digits
    // of the MD5 of the rendered plan.
    if (plan.isEmpty())
        return QStringLiteral("");
    return QString::fromLatin1(QCryptographicHash::hash(plan.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString SimData::answer(const QString &operation, const QMap<QString, QString> &params, const QString &service) const
{
    if (service == QLatin1String("main"))
        return mainAnswer(operation, params);
    if (service == QLatin1String("supplies") && operation == QLatin1String("IF03"))
        return suppliesState(param(params, "ProvideNum").trimmed());
    // The order service's price query carries its request as the elements of "arg0".
    if (service == QLatin1String("airvend") && operation == QLatin1String("query"))
        return cabinPrices(param(params, "arg0"));
    // Any other service or operation answers with an empty string.
    return {};
}

QString SimData::mainAnswer(const QString &op, const QMap<QString, QString> &params) const
{
    // Operations without flight.
    if (op == QLatin1String("HelloWorld"))
        return QStringLiteral("Hello World");
    if (op == QLatin1String("GetAnnouncement"))
        return globalPart(QStringLiteral("announcement"));
    if (op == QLatin1String("GetAppVersion"))
        return globalPart(QStringLiteral("appVersion"));
    if (op == QLatin1String("GetPlistVersion"))
        return globalPart(QStringLiteral("plistVersion"));
    if (op == QLatin1String("GetAptContacts"))
        return globalPart(QStringLiteral("contacts"));
    if (op == QLatin1String("GetProduct"))
        return globalPart(QStringLiteral("products"));
    if (op == QLatin1String("GetWeatherForecastAll"))
        return globalPart(QStringLiteral("weather"));
    if (op == QLatin1String("GetAptInfo"))
        return globalPart(QStringLiteral("airports"));
    if (op == QLatin1String("GetDelayToday"))
        return globalPart(QStringLiteral("delays"));
    if (op == QLatin1String("GetMeteo")) {
        // Codes are upper-cased and split on anything that is not a letter, so pek, sha gives PEK
        // and SHA. With no codes, every row of the rendered meteo list is returned; otherwise rows
        // are matched by cde3.
        const QStringList apts =
            param(params, "apts").toUpper().split(QRegularExpression(QStringLiteral("[^A-Z]+")), Qt::SkipEmptyParts);
        QJsonArray out;
        const QJsonArray all = QJsonDocument::fromJson(globalPart(QStringLiteral("meteo")).toUtf8()).array();
        for (const QJsonValue &r : all) {
            if (apts.isEmpty() || apts.contains(r.toObject().value(QStringLiteral("cde3")).toString()))
                out.append(r);
        }
        return compact(out);
    }
    if (op == QLatin1String("GetUpgPrices")) {
        // The input must be a JSON array of legs. resCode is 10000 when at least one leg is priced
        // and 20001 when none is.
        const QJsonDocument doc = QJsonDocument::fromJson(param(params, "input").toUtf8());
        if (!doc.isArray())
            return QStringLiteral("ERR:InvalidInput");
        QList<QPair<QString, QString>> legs;
        for (const QJsonValue &v : doc.array())
            legs.append({v[QStringLiteral("depApt")].toString(), v[QStringLiteral("arrApt")].toString()});
        const QJsonArray priced = pricedLegs(legs);
        QJsonObject reply{
            {QStringLiteral("resCode"), priced.isEmpty() ? QStringLiteral("20001") : QStringLiteral("10000")},
            {QStringLiteral("resMsg"), priced.isEmpty() ? QStringLiteral("未查询到升舱价格") : QStringLiteral("成功")},
            {QStringLiteral("flightSegICabinArray"), priced}};
        return compact(reply);
    }

    // Operations on one flight: the flight number under "fltn" (or "flightNo"), the day under
    // "fltdate" (or "flightDate"); operations named for today or yesterday carry no day.
    const bool crew = op == QLatin1String("GetCrewAssign");
    const QString number = (crew ? param(params, "flightNo") : param(params, "fltn")).trimmed().toUpper();
    static const QStringList todayOps = {QStringLiteral("GetVakoByFltn"),
                                         QStringLiteral("GetAocFlightsByFltn"),
                                         QStringLiteral("GetAocCityPair"),
                                         QStringLiteral("GetPassengersTodayECIF"),
                                         QStringLiteral("GetFlightStatus"),
                                         QStringLiteral("GetMeal"),
                                         QStringLiteral("SearchPlanFlightToday"),
                                         QStringLiteral("SearchPlanFlightHashToday"),
                                         QStringLiteral("GetPassengerInfoVKDBToday"),
                                         QStringLiteral("GetFlightInfoSmapToday"),
                                         QStringLiteral("GetFlightInfoListToday"),
                                         QStringLiteral("GetPassengersSmapTodayECIF")};
    static const QStringList yesterdayOps = {QStringLiteral("GetPassengersYesterdayECIF"),
                                             QStringLiteral("GetSeatViewYesterday")};
    static const QStringList datedOps = {QStringLiteral("GetFlightInfoSmap"),
                                         QStringLiteral("GetFlightInfoList"),
                                         QStringLiteral("GetFoisFlight"),
                                         QStringLiteral("GetCrewAssign"),
                                         QStringLiteral("GetPassengersSmapEcifFfp"),
                                         QStringLiteral("GetSeatView"),
                                         QStringLiteral("GetMealList"),
                                         QStringLiteral("SearchPlanFlightHash"),
                                         QStringLiteral("SearchPlanFlight"),
                                         QStringLiteral("GetPassengersSmapECIF"),
                                         QStringLiteral("GetFoisServiceFlight")};
    // An operation not listed here answers an empty string, unlike a listed operation without
    // data, which answers [].
    if (!todayOps.contains(op) && !yesterdayOps.contains(op) && !datedOps.contains(op))
        return {};

    // Checked before the date, so a bad number is reported ahead of a bad date. Bare digits pass
    // here and later match any carrier.
    if (!flightPattern().match(number).hasMatch())
        return kInvalidFlight;

    int dayIndex = yesterdayOps.contains(op) ? 0 : 1;
    const QString dateParam = crew ? QStringLiteral("flightDate") : QStringLiteral("fltdate");
    const bool hasDate = params.contains(dateParam);
    // Dated operations must carry a valid yyyy-MM-dd date; only GetSeatView may leave it out, and
    // then it reads today. The date must lie within one day of m_today: with today D, D+1 gives
    // offset 1 and day index 2, while D+2 answers [] (or an empty string for
    // SearchPlanFlightHash). Both the regex and isValid run, so a well-formed but impossible day
    // such as month 13 is rejected.
    if (datedOps.contains(op) && (hasDate || op != QLatin1String("GetSeatView"))) {
        static const QRegularExpression dateRe(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = params.value(dateParam).trimmed();
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!dateRe.match(text).hasMatch() || !date.isValid())
            return kInvalidDate;
        const qint64 offset = m_today.daysTo(date);
        if (offset < -1 || offset > 1)
            return op == QLatin1String("SearchPlanFlightHash") ? QStringLiteral("") : kNoData;
        dayIndex = int(offset) + 1;
    }

    // Flight lists work on a prefix and need no single flight, so they are answered before
    // findFlight.
    if (op == QLatin1String("GetFlightInfoList") || op == QLatin1String("GetFlightInfoListToday"))
        return flightList(number, dayIndex);

    const Flight *f = findFlight(number, dayIndex);
    const bool hashOp = op.startsWith(QLatin1String("SearchPlanFlightHash"));
    if (!f)
        return hashOp ? QStringLiteral("") : kNoData;

    auto orNoData = [](const QString &text) { return text.isEmpty() ? kNoData : text; };
    if (op == QLatin1String("GetFlightInfoSmap") || op == QLatin1String("GetFlightInfoSmapToday") ||
        op == QLatin1String("GetVakoByFltn"))
        return QLatin1Char('[') + flightPart(*f, dayIndex, QStringLiteral("info")) + QLatin1Char(']');
    if (op == QLatin1String("GetFoisFlight") || op == QLatin1String("GetFoisServiceFlight") ||
        op == QLatin1String("GetAocFlightsByFltn"))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("fois")));
    if (crew) {
        // Crew data is kept per leg under keys such as PEK-SHA, built from the two airport codes;
        // it is rendered but not cached.
        const QString leg = param(params, "departPortCode3").trimmed().toUpper() + QLatin1Char('-') +
                            param(params, "arrivalPortCode3").trimmed().toUpper();
        const QJsonObject legs = f->def.value(QStringLiteral("crew")).toObject();
        if (!legs.contains(leg))
            return kNoData;
        return render(compact(legs.value(leg)), dayIndex);
    }
    // Prefix tests come after the exact names; every passenger operation, whatever its day form,
    // answers with the manifest.
    if (op.startsWith(QLatin1String("GetPassenger")))
        return orNoData(manifestText(*f, dayIndex));
    if (op.startsWith(QLatin1String("GetSeatView")))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("seatView")));
    if (op == QLatin1String("GetMealList"))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("meals")));
    if (op == QLatin1String("GetMeal"))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("mealLoad")));
    // This must come before the SearchPlanFlight prefix test, which the hash operations would also
    // pass.
    if (hashOp)
        return planHash(*f, dayIndex);
    if (op.startsWith(QLatin1String("SearchPlanFlight")))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("plan")));
    if (op == QLatin1String("GetFlightStatus"))
        return orNoData(flightPart(*f, dayIndex, QStringLiteral("status")));
    if (op == QLatin1String("GetAocCityPair")) {
        QJsonArray pairs;
        // Legs are read from the unrendered info and renamed from DepApt/ArrApt to depApt/arrApt.
        const QJsonArray legs = f->def.value(QStringLiteral("info"))[QStringLiteral("Legs")].toArray();
        for (const QJsonValue &leg : legs)
            pairs.append(QJsonObject{{QStringLiteral("depApt"), leg[QStringLiteral("DepApt")]},
                                     {QStringLiteral("arrApt"), leg[QStringLiteral("ArrApt")]}});
        return compact(pairs);
    }
    return kNoData;
}

QString SimData::suppliesState(const QString &sheet) const
{
    // The sheet number is looked up in each flight's supply states, rendered for each of its days;
    // the first member with that key, in flight then day order, wins. A match that is not an
    // object, an empty sheet or no match all give {}.
    if (!sheet.isEmpty()) {
        for (const Flight &f : m_flights) {
            for (int d : f.days) {
                for (const auto &[key, text] : SimJsonText::members(render(f.rawSupplyState, d).toUtf8())) {
                    if (key == sheet)
                        return text.startsWith('{') ? QString::fromUtf8(text) : QStringLiteral("{}");
                }
            }
        }
    }
    return QStringLiteral("{}");
}

QString SimData::cabinPrices(const QString &requestXml) const
{
    auto element = [&requestXml](const char *name) {
        // Finds the first element of that name, with or without a namespace prefix, and trims its
        // text: <ns:depApt> pek </ns:depApt> gives pek, which pricedLegs then upper-cases. A
        // missing element gives an empty code.
        const QRegularExpression re(QStringLiteral("<(?:\\w+:)?%1>\\s*([^<]*?)\\s*</").arg(QLatin1String(name)));
        return re.match(requestXml).captured(1);
    };
    // A single leg is priced, and the reply has the same shape and codes as GetUpgPrices.
    const QJsonArray priced = pricedLegs({{element("depApt"), element("arrApt")}});
    const bool found = !priced.isEmpty();
    return compact(
        QJsonObject{{QStringLiteral("resCode"), found ? QStringLiteral("10000") : QStringLiteral("20001")},
                    {QStringLiteral("resMsg"), found ? QStringLiteral("成功") : QStringLiteral("未查询到升舱价格")},
                    {QStringLiteral("flightSegICabinArray"), priced}});
}
