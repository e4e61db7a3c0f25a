#include "HistoryImport.h"

#include "ImportText.h"
#include "ImportWriter.h"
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

QString flag(const QJsonObject &obj, const char *key)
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

QString insertText(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, columns.join(u','), marks.join(u','));
}

// Creates a missing table without the blank row a first save would leave behind.
template <class Row>
void ensureTable(const QString &table)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    if (!layer.tableExists(table))
        layer.count<Row>();
}

// Runs a delete when the table exists, else creates the table.
template <class Row>
void deleteOrCreate(const QString &table, const QString &deleteSql, const QStringList &values)
{
    if (PersistenceLayer::shared().tableExists(table))
        ImportWriter::exec(deleteSql, values);
    else
        ensureTable<Row>(table);
}

} // namespace

QStringList preferenceValues(const QJsonObject &p, const Context &ctx)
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

QStringList baggageValues(const QJsonObject &b, const Context &ctx)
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

QStringList complaintValues(const QJsonObject &c, const Context &ctx, bool replaceApostrophes)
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

QStringList serviceEventValues(const QJsonObject &e, const Context &ctx, bool replaceApostrophes)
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

bool insertPreference(const QStringList &values)
{
    static const QString sql = insertText(_PsgPreference::TableName(), _PsgPreference::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertBaggage(const QStringList &values)
{
    static const QString sql = insertText(_PsgBaggage::TableName(), _PsgBaggage::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertComplaint(const QStringList &values)
{
    static const QString sql = insertText(_PsgComplain::TableName(), _PsgComplain::Columns());
    return ImportWriter::exec(sql, values);
}

bool insertServiceEvent(const QStringList &values)
{
    static const QString sql = insertText(_ServiceEvent::TableName(), _ServiceEvent::Columns());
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

Flags import(const QJsonObject &p, const Context &ctx)
{
    Flags flags;

    const auto pref = p.constFind(QLatin1StringView("Preference"));
    if (pref != p.constEnd()) {
        deleteOrCreate<PassengerPreferenceEntity>(
            _PsgPreference::TableName(),
            QStringLiteral("delete from passenger_preference_entity where create_date=? and flight_id=? and psg_id=?"),
            {ctx.day, ctx.flightId, ctx.code});
        if (pref.value().isObject() && !preferenceIsEmpty(pref.value().toObject())) {
            insertPreference(preferenceValues(pref.value().toObject(), ctx));
            flags.prefer = true;
        }
    }

    const auto bag = p.constFind(QLatin1StringView("Baggage"));
    if (bag != p.constEnd()) {
        deleteOrCreate<PassengerBaggageEntity>(
            _PsgBaggage::TableName(),
            QStringLiteral("delete from passenger_baggage_entity where create_date=? and flight_id=? and psg_id=?"),
            {ctx.day, ctx.flightId, ctx.code});
        if (bag.value().isObject()) {
            const QStringList values = baggageValues(bag.value().toObject(), ctx);
            insertBaggage(values);
            flags.baggage = leadingInteger(values.at(1)) >= 1;
        }
    }

    const auto complain = p.constFind(QLatin1StringView("ComplainSummary"));
    if (complain != p.constEnd()) {
        // Complaints belong to the passenger, not to the flight: those of earlier days go (once per
        // import is enough, the rows written since carry the import's own day).
        if (!ctx.state || !ctx.state->complaintsPurged) {
            deleteOrCreate<PassengerComplainEntity>(
                _PsgComplain::TableName(), QStringLiteral("delete from passenger_complain_entity where create_date<?"),
                {ctx.recordDay});
            if (ctx.state)
                ctx.state->complaintsPurged = true;
        }
        const QJsonValue list = complain.value().toObject().value(QLatin1StringView("COMPLAIN"));
        if (list.isArray()) {
            const QJsonArray complaints = list.toArray();
            for (const QJsonValue &c : complaints) {
                if (!c.isObject())
                    continue;
                const QStringList values = complaintValues(c.toObject(), ctx, true);
                if (!complaintStored(values.at(3), ctx.code))
                    insertComplaint(values);
            }
            flags.complain = !complaints.isEmpty();
        }
    }

    const auto events = p.constFind(QLatin1StringView("ServiceEvents"));
    if (events != p.constEnd()) {
        if (!ctx.state || !ctx.state->eventsPurged) {
            deleteOrCreate<ServiceEventEntity>(_ServiceEvent::TableName(),
                                               QStringLiteral("delete from service_event_entity where create_date<?"),
                                               {ctx.recordDay});
            if (ctx.state)
                ctx.state->eventsPurged = true;
        }
        if (events.value().isArray()) {
            const QJsonArray list = events.value().toArray();
            for (const QJsonValue &e : list) {
                if (!e.isObject())
                    continue;
                const QStringList values = serviceEventValues(e.toObject(), ctx, true);
                if (!serviceEventStored(values.at(9), ctx.code))
                    insertServiceEvent(values);
            }
            flags.event = !list.isEmpty();
        }
    }
    return flags;
}

} // namespace HistoryImport
