#include "sync/import/HistoryImport.h"

#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"

#include <QJsonArray>

using ImportText::apostropheReplaced;
using ImportText::nullCleared;
using ImportText::nullWordCleared;

namespace HistoryImport {

namespace {

// A history field: its text, "(null)" when the key is missing.
QString field(const QJsonObject &obj, const char *key)
{
    return ImportText::text(obj, QLatin1StringView(key), QStringLiteral("(null)"));
}

QString field(const JsonReply::Value &obj, const char *key)
{
    const JsonReply::Value v = obj.value(QLatin1StringView(key));
    return v.isUndefined() ? QStringLiteral("(null)") : v.toString();
}

QString flag(const QJsonObject &obj, const char *key)
{
    return ImportText::readsAsTrue(obj.value(QLatin1StringView(key))) ? QStringLiteral("1") : QStringLiteral("0");
}

QString flag(const JsonReply::Value &obj, const char *key)
{
    return ImportText::readsAsTrue(obj.value(QLatin1StringView(key))) ? QStringLiteral("1") : QStringLiteral("0");
}

// The leading integer of a text (0 when it has none), as the piece count is read.
qint64 leadingInteger(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        negative = s.at(i++) == u'-';
    qint64 v = 0;
    while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9' && v < (qint64(1) << 58))
        v = v * 10 + (s.at(i++).unicode() - u'0');
    return negative ? -v : v;
}

template <class Obj> QStringList preferenceValuesOf(const Obj &p, const Context &ctx)
{
    return {
        ctx.code,
        nullCleared(field(p, "SEATLOCATION")),
        nullCleared(field(p, "HOTELCLASS")),
        nullCleared(field(p, "LANGUAGE")),
        nullCleared(field(p, "PERSONALITY")),
        apostropheReplaced(nullCleared(field(p, "TABOO"))),
        nullCleared(field(p, "PREFERREDTITLE")),
        nullCleared(field(p, "MEALTYPE")),
        nullCleared(field(p, "READINGMATERIALLANGUAGE")),
        nullCleared(field(p, "READINGMATERIAL")),
        nullCleared(field(p, "FAITH")),
        ctx.recordDay,
        ctx.flightId,
        nullWordCleared(field(p, "BEVERAGE")),
        nullWordCleared(field(p, "TOPIC")),
        apostropheReplaced(nullCleared(field(p, "SPECIALREQUESTS"))),
        nullWordCleared(field(p, "MEDIAENTERTAINMENT")),
    };
}

template <class Obj> QStringList baggageValuesOf(const Obj &b, const Context &ctx)
{
    return {
        ctx.code,
        nullCleared(field(b, "BAGGAGEPIECES")),
        nullCleared(field(b, "BAGGAGEWEIGHT")),
        nullCleared(field(b, "BAGGAGECLAIMAIRPORT")),
        flag(b, "BAGGAGEPIECESSpecified"),
        flag(b, "BAGGAGEWEIGHTSpecified"),
        ctx.recordDay,
        ctx.flightId,
    };
}

template <class Obj> QStringList complaintValuesOf(const Obj &c, const Context &ctx, bool replaceApostrophes)
{
    auto freeText = [replaceApostrophes](const QString &s) { return replaceApostrophes ? apostropheReplaced(s) : s; };
    return {
        ctx.code,
        freeText(field(c, "COMPLAINDESCRIPTION")),
        freeText(field(c, "CUSTOMERREQUIREMENT")),
        nullCleared(field(c, "EVENTDATE")),
        flag(c, "EVENTDATESpecified"),
        ctx.recordDay,
    };
}

template <class Obj> QStringList serviceEventValuesOf(const Obj &e, const Context &ctx, bool replaceApostrophes)
{
    const QString description = field(e, "EVENTDESCRIPTION");
    return {
        ctx.code,
        field(e, "PRMFLIGHTNUMBER"),
        field(e, "DEPARTUREDATE"),
        field(e, "EVENTREFERENCE"),
        nullCleared(field(e, "EVENTDATE")),
        field(e, "CREATEDSYSTEM"),
        field(e, "EVENTTYPE"),
        field(e, "EVENTSTATUS"),
        field(e, "EVENTSEVERITY"),
        replaceApostrophes ? apostropheReplaced(description) : description,
        field(e, "EVENTRECORDDATE"),
        nullCleared(field(e, "HANDLERESULT")),
        ctx.recordDay,
    };
}

} // namespace

QStringList preferenceValues(const QJsonObject &pref, const Context &ctx)
{
    return preferenceValuesOf(pref, ctx);
}

QStringList preferenceValues(const JsonReply::Value &pref, const Context &ctx)
{
    return preferenceValuesOf(pref, ctx);
}

QStringList baggageValues(const QJsonObject &bag, const Context &ctx)
{
    return baggageValuesOf(bag, ctx);
}

QStringList baggageValues(const JsonReply::Value &bag, const Context &ctx)
{
    return baggageValuesOf(bag, ctx);
}

QStringList complaintValues(const QJsonObject &complaint, const Context &ctx, bool replaceApostrophes)
{
    return complaintValuesOf(complaint, ctx, replaceApostrophes);
}

QStringList complaintValues(const JsonReply::Value &complaint, const Context &ctx, bool replaceApostrophes)
{
    return complaintValuesOf(complaint, ctx, replaceApostrophes);
}

QStringList serviceEventValues(const QJsonObject &event, const Context &ctx, bool replaceApostrophes)
{
    return serviceEventValuesOf(event, ctx, replaceApostrophes);
}

QStringList serviceEventValues(const JsonReply::Value &event, const Context &ctx, bool replaceApostrophes)
{
    return serviceEventValuesOf(event, ctx, replaceApostrophes);
}

bool preferenceIsEmpty(const QJsonObject &pref)
{
    qsizetype blank = 0;
    for (auto it = pref.constBegin(); it != pref.constEnd(); ++it) {
        const QString t = ImportText::text(it.value());
        if (t == QLatin1String("<null>") || t.isEmpty() || t == QLatin1String(" "))
            ++blank;
    }
    return blank >= pref.size();
}

bool preferenceIsEmpty(const JsonReply::Value &pref)
{
    // Each key once, with its last value, as a QJsonObject holds them.
    qsizetype keys = 0;
    qsizetype blank = 0;
    for (JsonReply::Value m = pref.first(); !m.isUndefined(); m = m.next()) {
        if (m.isOverridden())
            continue;
        ++keys;
        const QByteArrayView t = m.text();
        if (t == QByteArrayView("<null>") || t.isEmpty() || t == QByteArrayView(" "))
            ++blank;
    }
    return blank >= keys;
}

bool insertPreference(const QStringList &values)
{
    static const QString sql = ImportWriter::insertText(_PsgPreference::TableName(), _PsgPreference::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertBaggage(const QStringList &values)
{
    static const QString sql = ImportWriter::insertText(_PsgBaggage::TableName(), _PsgBaggage::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertComplaint(const QStringList &values)
{
    static const QString sql = ImportWriter::insertText(_PsgComplain::TableName(), _PsgComplain::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertServiceEvent(const QStringList &values)
{
    static const QString sql = ImportWriter::insertText(_ServiceEvent::TableName(), _ServiceEvent::Columns());
    return ImportWriter::exec(sql, values);
}

bool complaintStored(const QString &eventDate, const QString &code)
{
    return PersistenceLayer::shared().count<PassengerComplainEntity>(
               ImportWriter::where(QStringLiteral("where event_date=? and psg_id=?"), {eventDate, code}))
        > 0;
}

bool serviceEventStored(const QString &description, const QString &code)
{
    return PersistenceLayer::shared().count<ServiceEventEntity>(
               ImportWriter::where(QStringLiteral("where event_description=? and psg_id=?"), {description, code}))
        > 0;
}

Batch::Batch(const QString &flightId, const QString &day, const QString &recordDay, ImportState &state)
    : m_flightId(flightId), m_day(day), m_recordDay(recordDay), m_state(state)
{
}

Flags Batch::add(const Parts &parts, const QString &code)
{
    Flags flags;
    const Context ctx = context(code);

    const JsonReply::Value &pref = parts.preference;
    if (!pref.isUndefined()) {
        m_preferenceCodes << code;
        if (pref.isObject() && !preferenceIsEmpty(pref)) {
            if (!m_preferences.contains(code))
                m_preferenceOrder << code;
            m_preferences.insert(code, preferenceValues(pref, ctx));
            flags.prefer = true;
        } else {
            m_preferences.remove(code);
        }
    }

    const JsonReply::Value &bag = parts.baggage;
    if (!bag.isUndefined()) {
        m_baggageCodes << code;
        if (bag.isObject()) {
            const QStringList values = baggageValues(bag, ctx);
            if (!m_baggage.contains(code))
                m_baggageOrder << code;
            m_baggage.insert(code, values);
            flags.baggage = leadingInteger(values.at(1)) >= 1;
        } else {
            m_baggage.remove(code);
        }
    }

    if (!parts.complainSummary.isUndefined()) {
        m_purgeComplaints = true;
        const JsonReply::Value list = parts.complainSummary.value(QLatin1StringView("COMPLAIN"));
        if (list.isArray()) {
            for (JsonReply::Value c = list.first(); !c.isUndefined(); c = c.next()) {
                if (!c.isObject())
                    continue;
                QStringList values = complaintValues(c, ctx, true);
                const QString key = code + QChar(0x1f) + values.at(3);
                if (!m_complaintKeys.contains(key)) {
                    m_complaintKeys.insert(key);
                    m_complaints << std::move(values);
                }
            }
            flags.complain = list.size() > 0;
        }
    }

    const JsonReply::Value &events = parts.serviceEvents;
    if (!events.isUndefined()) {
        m_purgeEvents = true;
        if (events.isArray()) {
            for (JsonReply::Value e = events.first(); !e.isUndefined(); e = e.next()) {
                if (!e.isObject())
                    continue;
                QStringList values = serviceEventValues(e, ctx, true);
                const QString key = code + QChar(0x1f) + values.at(9);
                if (!m_eventKeys.contains(key)) {
                    m_eventKeys.insert(key);
                    m_events << std::move(values);
                }
            }
            flags.event = events.size() > 0;
        }
    }
    return flags;
}

bool Batch::flush()
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    bool ok = true;
    auto insertAll = [&ok](const QString &table, const QStringList &columns, const QList<QStringList> &rows) {
        ok = ImportWriter::insertRows(table, columns, rows) == rows.size() && ok;
    };
    // Creates a missing table without the blank row a first save would leave behind; true when it existed.
    auto existed = [this, &layer](const QString &table, auto rowType) {
        if (m_state.tables.contains(table))
            return true;
        const bool there = layer.tableExists(table);
        if (!there)
            layer.count<decltype(rowType)>();
        m_state.tables.insert(table);
        return there;
    };
    const QString flightOfDay = QStringLiteral("where create_date=? and flight_id=?");
    const QStringList flightOfDayValues{m_day, m_flightId};

    if (!m_preferenceCodes.isEmpty()) {
        if (existed(_PsgPreference::TableName(), PassengerPreferenceEntity{}))
            ok = ImportWriter::deleteWhereIn(_PsgPreference::TableName(), flightOfDay, flightOfDayValues,
                                             QStringLiteral("psg_id"), m_preferenceCodes) &&
                 ok;
        QList<QStringList> rows;
        for (const QString &code : std::as_const(m_preferenceOrder)) {
            if (m_preferences.contains(code))
                rows << m_preferences.value(code);
        }
        insertAll(_PsgPreference::TableName(), _PsgPreference::Columns(), rows);
    }

    if (!m_baggageCodes.isEmpty()) {
        if (existed(_PsgBaggage::TableName(), PassengerBaggageEntity{}))
            ok = ImportWriter::deleteWhereIn(_PsgBaggage::TableName(), flightOfDay, flightOfDayValues,
                                             QStringLiteral("psg_id"), m_baggageCodes) &&
                 ok;
        QList<QStringList> rows;
        for (const QString &code : std::as_const(m_baggageOrder)) {
            if (m_baggage.contains(code))
                rows << m_baggage.value(code);
        }
        insertAll(_PsgBaggage::TableName(), _PsgBaggage::Columns(), rows);
    }

    // Complaints and events belong to the passenger, not to the flight: those of earlier days go (once
    // per import is enough, the rows written since carry the import's own day).
    if (m_purgeComplaints) {
        const bool there = existed(_PsgComplain::TableName(), PassengerComplainEntity{});
        if (there && !m_state.complaintsPurged)
            ok = ImportWriter::exec(QStringLiteral("delete from passenger_complain_entity where create_date<?"),
                                    {m_recordDay}) &&
                 ok;
        m_state.complaintsPurged = true;
        int wanted = 0;
        ok = ImportWriter::insertRowsNotStored(_PsgComplain::TableName(), _PsgComplain::Columns(), {0, 3}, m_complaints,
                                               &wanted) == wanted &&
             ok;
    }
    if (m_purgeEvents) {
        const bool there = existed(_ServiceEvent::TableName(), ServiceEventEntity{});
        if (there && !m_state.eventsPurged)
            ok = ImportWriter::exec(QStringLiteral("delete from service_event_entity where create_date<?"),
                                    {m_recordDay}) &&
                 ok;
        m_state.eventsPurged = true;
        int wanted = 0;
        ok = ImportWriter::insertRowsNotStored(_ServiceEvent::TableName(), _ServiceEvent::Columns(), {0, 9}, m_events,
                                               &wanted) == wanted &&
             ok;
    }
    return ok;
}

} // namespace HistoryImport
