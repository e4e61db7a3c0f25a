/*
 * Turns each passenger's history parts from a manifest reply into rows of UTF-8 views, one
 * RowTexts per record kind, and writes them when a flight's rows are flushed. Per-kind field
 * tables, built from the kinds' field-list macros, give each column a rule. textOf applies that
 * rule to one value, and appendRow fills a whole row. Batch::add routes preferences and baggage
 * through Replaced, which keeps one live row per passenger code with the last row winning, and
 * complaints and events through Added, where the first row per code and key wins. The ImportState
 * shared by an import's batches makes table checks and earlier-day purges run once.
 */
#include "sync/import/HistoryImport.h"

#include "store/core/PersistenceLayer.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"

#include <algorithm>
#include <type_traits>

namespace HistoryImport
{

namespace
{

// How a record field gets its text.
enum class Rule : quint8 {
    Text,            // as sent; "(null)" when the key is missing
    NullCleared,     // as Text, "<null>" becoming ""
    NullWordCleared, // as Text, any text containing "null" becoming ""
    Blanked,         // as NullCleared, every apostrophe becoming a blank
    FreeText,        // as Text; apostrophes become blanks where the caller asks for it
    Flag,            // the service's yes/no rule: "1" or "0"
    Code,            // from the context
    // FlightId and RecordDay are also context rules: the context's flightId and recordDay views.
    FlightId,
    RecordDay,
};

// A column as the import fills it: its service key from the kind's field list (nullptr where the import
// fills it from its context) and its rule.
struct Field {
    const char *key;
    Rule rule;
};

// Each kind's columns by field name, and its fields, from its field list. A bool field is a flag; the
// other rules are the kind's own (ruleOf).
#define VAKO_HISTORY_COLUMN(type, name, key) name,
// ruleOf(name) resolves inside the namespace where the macro is expanded, so each kind's own
// ruleOf applies; a bool member is always Flag whatever ruleOf says.
#define VAKO_HISTORY_FIELD(type, name, key) Field{key, std::is_same_v<type, bool> ? Rule::Flag : ruleOf(name)},

// Fields every kind has: filled from the context.
constexpr Rule contextRule(bool isCode, bool isDay, bool isFlight, Rule otherwise)
{
    // A column matching none of the three context tests gets the kind's default rule.
    return isCode ? Rule::Code : isDay ? Rule::RecordDay : isFlight ? Rule::FlightId : otherwise;
}

namespace PreferenceField
{
// Enumerators follow field-list order, so each is also the column index into kFields and into a
// row of this kind; Batch::add reads BaggageField::pieces that way.
enum Column : int { VAKO_PASSENGER_PREFERENCE_FIELDS(VAKO_HISTORY_COLUMN) };
constexpr Rule ruleOf(Column c)
{
    switch (c) {
    case taboo:
    case specialRequests:
        return Rule::Blanked;
    case beverage:
    case topic:
    case mediaEntertainment:
        return Rule::NullWordCleared;
    default:
        // psgId, createDate and flightId come from the context; every other preference column only
        // has "<null>" cleared.
        return contextRule(c == psgId, c == createDate, c == flightId, Rule::NullCleared);
    }
}
constexpr Field kFields[] = {VAKO_PASSENGER_PREFERENCE_FIELDS(VAKO_HISTORY_FIELD)};
} // namespace PreferenceField

namespace BaggageField
{
enum Column : int { VAKO_PASSENGER_BAGGAGE_FIELDS(VAKO_HISTORY_COLUMN) };
constexpr Rule ruleOf(Column c)
{
    // Baggage has no per-column rules: besides the three context columns, all clear "<null>".
    return contextRule(c == psgId, c == createDate, c == flightId, Rule::NullCleared);
}
constexpr Field kFields[] = {VAKO_PASSENGER_BAGGAGE_FIELDS(VAKO_HISTORY_FIELD)};
} // namespace BaggageField

namespace ComplaintField
{
enum Column : int { VAKO_PASSENGER_COMPLAIN_FIELDS(VAKO_HISTORY_COLUMN) };
constexpr Rule ruleOf(Column c)
{
    switch (c) {
    case complainDescription:
    case customerRequirement:
        return Rule::FreeText;
    case eventDate:
        // eventDate is the key complaints are told apart by, so "<null>" becomes "" before
        // comparison.
        return Rule::NullCleared;
    default:
        // The flight test is false, so no complaint column takes the flight id; the other columns
        // keep the text as sent.
        return contextRule(c == psgId, c == createDate, false, Rule::Text);
    }
}
constexpr Field kFields[] = {VAKO_PASSENGER_COMPLAIN_FIELDS(VAKO_HISTORY_FIELD)};
} // namespace ComplaintField

namespace EventField
{
enum Column : int { VAKO_SERVICE_EVENT_FIELDS(VAKO_HISTORY_COLUMN) };
constexpr Rule ruleOf(Column c)
{
    switch (c) {
    case eventDescription:
        return Rule::FreeText;
    case eventDate:
    case handlerResult:
        return Rule::NullCleared;
    default:
        // As for complaints: no flight column, and unnamed columns keep the text as sent.
        return contextRule(c == psgId, c == createDate, false, Rule::Text);
    }
}
constexpr Field kFields[] = {VAKO_SERVICE_EVENT_FIELDS(VAKO_HISTORY_FIELD)};
} // namespace EventField

#undef VAKO_HISTORY_COLUMN
#undef VAKO_HISTORY_FIELD

// A field the import fills itself has no service key; one it reads has one.
template <size_t N> constexpr bool keysMatchRules(const Field (&fields)[N])
{
    for (const Field &f : fields) {
        // A context rule must pair with a null key and a read rule with a key; the static_assert
        // below stops compilation if a field list breaks this, since textOf builds a view of f.key
        // for every read rule.
        const bool fromContext = f.rule == Rule::Code || f.rule == Rule::FlightId || f.rule == Rule::RecordDay;
        if (fromContext != (f.key == nullptr))
            return false;
    }
    return true;
}
static_assert(keysMatchRules(PreferenceField::kFields) && keysMatchRules(BaggageField::kFields) &&
              keysMatchRules(ComplaintField::kFields) && keysMatchRules(EventField::kFields));

// Answers the input view itself when there is no apostrophe, so nothing is copied; otherwise the
// blanked copy goes to rows.keep, which holds it as long as the RowTexts. Example: "O'Neil"
// becomes "O Neil".
QByteArrayView blanked(RowTexts &rows, QByteArrayView text)
{
    if (!text.contains('\''))
        return text;
    QByteArray copy = text.toByteArray();
    copy.replace('\'', ' ');
    return rows.keep(std::move(copy));
}

QByteArrayView textOf(RowTexts &rows, const Field &f, const JsonReply::Value &obj, const Context &ctx,
                      bool replaceApostrophes)
{
    switch (f.rule) {
    case Rule::Code:
        return ctx.code;
    case Rule::FlightId:
        return ctx.flightId;
    case Rule::RecordDay:
        return ctx.recordDay;
    case Rule::Flag:
        // A missing key reaches readsAsTrue as an undefined value; whatever it answers, only the
        // literal "1" or "0" is stored.
        return ImportText::readsAsTrue(obj.value(QLatin1StringView(f.key))) ? QByteArrayView("1") : QByteArrayView("0");
    default:
        break;
    }
    // The reader's texts are storable already (see JsonReply): the preference form copies them into the crew's
    // record, a property list.
    const JsonReply::Value v = obj.value(QLatin1StringView(f.key));
    // A missing key gives "(null)": NullCleared keeps it, since only "<null>" is cleared, while
    // NullWordCleared clears it because it contains "null".
    QByteArrayView text = v.isUndefined() ? QByteArrayView("(null)") : v.text();
    // A null view from text() becomes a non-null empty literal, so every column view set here is
    // non-null.
    if (text.isNull())
        text = QByteArrayView("");
    const bool nullWord = text == QByteArrayView("<null>");
    switch (f.rule) {
    case Rule::NullCleared:
        return nullWord ? QByteArrayView("") : text;
    case Rule::NullWordCleared:
        // The test is on bytes and case-sensitive: "nullable" and "(null)" become "", "NULL"
        // stays.
        return text.contains(QByteArrayView("null")) ? QByteArrayView("") : text;
    case Rule::Blanked:
        return nullWord ? QByteArrayView("") : blanked(rows, text);
    case Rule::FreeText:
        // Only FreeText depends on the caller: Batch::add passes true, the other callers of
        // appendComplaint and appendServiceEvent choose.
        return replaceApostrophes ? blanked(rows, text) : text;
    default:
        return text;
    }
}

// Appends one row and sets column i from fields[i]. The views point into obj's reply, the context,
// literals or texts the rows keep, so the reply and the context bytes must outlive the rows.
template <size_t N>
void appendRow(RowTexts &rows, const Field (&fields)[N], const JsonReply::Value &obj, const Context &ctx,
               bool replaceApostrophes)
{
    Q_ASSERT(rows.width() == qsizetype(N));
    const qsizetype row = rows.append();
    for (size_t i = 0; i < N; ++i)
        rows.set(row, qsizetype(i), textOf(rows, fields[i], obj, ctx, replaceApostrophes));
}

template <size_t N> constexpr qsizetype widthOf(const Field (&)[N])
{
    return qsizetype(N);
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

} // namespace

// Indices into a complaint and an event row, used as the second half of the keys in
// Batch::Added::keepIfNew and as key columns at flush.
const qsizetype kComplaintDateColumn = ComplaintField::eventDate;
const qsizetype kEventDescriptionColumn = EventField::eventDescription;

qsizetype RowTexts::append()
{
    // The new index is the row count before growing; the new views stay null until set.
    const qsizetype row = size();
    m_values.resize(m_values.size() + m_width);
    return row;
}

void RowTexts::moveLastTo(qsizetype to)
{
    const qsizetype last = size() - 1;
    // Copies views, not bytes, over row `to`; when `to` is already the last row, the row is only
    // removed.
    if (to != last)
        std::copy_n(m_values.cbegin() + last * m_width, m_width, m_values.begin() + to * m_width);
    removeLast();
}

QByteArrayView RowTexts::keep(QByteArray text)
{
    m_made.push_back(std::move(text));
    const QByteArray &kept = m_made.back();
    // A deque never moves its existing elements on push_back, so views answered earlier stay
    // valid; an empty text answers a non-null empty literal instead.
    return kept.isEmpty() ? QByteArrayView("") : QByteArrayView(kept);
}

QList<QByteArrayView> RowTexts::liveValues(const std::vector<bool> &live) const
{
    QList<QByteArrayView> out;
    out.reserve(m_values.size());
    for (qsizetype row = 0; row < size(); ++row) {
        // Rows past the end of `live` count as dead, and the output keeps row order, with each
        // live row's width views contiguous.
        if (size_t(row) < live.size() && live[size_t(row)]) {
            const qsizetype at = out.size();
            out.resize(at + m_width);
            std::copy_n(m_values.cbegin() + row * m_width, m_width, out.begin() + at);
        }
    }
    return out;
}

void appendPreference(RowTexts &rows, const JsonReply::Value &pref, const Context &ctx)
{
    appendRow(rows, PreferenceField::kFields, pref, ctx, false);
}

void appendBaggage(RowTexts &rows, const JsonReply::Value &bag, const Context &ctx)
{
    appendRow(rows, BaggageField::kFields, bag, ctx, false);
}

void appendComplaint(RowTexts &rows, const JsonReply::Value &complaint, const Context &ctx, bool replaceApostrophes)
{
    appendRow(rows, ComplaintField::kFields, complaint, ctx, replaceApostrophes);
}

void appendServiceEvent(RowTexts &rows, const JsonReply::Value &event, const Context &ctx, bool replaceApostrophes)
{
    appendRow(rows, EventField::kFields, event, ctx, replaceApostrophes);
}

bool preferenceIsEmpty(const JsonReply::Value &pref)
{
    // Each key once, with its last value, as a QJsonObject holds them.
    qsizetype keys = 0;
    qsizetype blank = 0;
    // Overridden members are duplicate keys a later member replaces, so each key counts once. No
    // keys gives 0 >= 0, true; {"a":"<null>","b":" "} gives 2 blank of 2, true.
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

bool complaintStored(const QString &eventDate, const QString &code)
{
    // Exact matches on event_date and psg_id; any positive count answers true.
    return PersistenceLayer::shared().count<PassengerComplainEntity>(
               ImportWriter::where(QStringLiteral("where event_date=? and psg_id=?"), {eventDate, code})) > 0;
}

bool serviceEventStored(const QString &description, const QString &code)
{
    return PersistenceLayer::shared().count<ServiceEventEntity>(
               ImportWriter::where(QStringLiteral("where event_description=? and psg_id=?"), {description, code})) > 0;
}

void Batch::Replaced::carried(QByteArrayView code)
{
    // A passenger listed twice is named twice: the delete does not mind.
    codes << code;
}

// Precondition: the passenger's new row was just appended as the last row. Example: A at 0, B at
// 1, A again appended at 2: row 2 is copied onto 0, the size returns to 2 and 0 is answered.
qsizetype Batch::Replaced::replace(QByteArrayView code)
{
    const auto found = rowOf.find(code);
    if (found != rowOf.end()) {
        // Keeps the place of the passenger's first record.
        rows.moveLastTo(found->second);
        return found->second;
    }
    const qsizetype row = rows.size() - 1;
    // New row indices come only from here, so `live` grows to the row count with the new row
    // marked true.
    live.resize(size_t(rows.size()), false);
    live[size_t(row)] = true;
    rowOf.emplace(code, row);
    return row;
}

void Batch::Replaced::drop(QByteArrayView code)
{
    const auto found = rowOf.find(code);
    if (found == rowOf.end())
        return;
    // The row's texts stay in rows but liveValues skips them; a later replace for the same code
    // appends a fresh row.
    live[size_t(found->second)] = false;
    rowOf.erase(found);
}

void Batch::Added::keepIfNew(QByteArrayView code, qsizetype keyColumn)
{
    const QByteArrayView value = rows.at(rows.size() - 1, keyColumn);
    std::string key;
    key.reserve(size_t(code.size() + 1 + value.size()));
    // Key is code, byte 0x1f, key value: ("P1","2X") and ("P12","X") stay distinct unless a text
    // holds that byte. Only duplicates within this batch are removed here; stored ones are
    // filtered at insert.
    key.append(code.data(), size_t(code.size())).append(1, '\x1f').append(value.data(), size_t(value.size()));
    if (!keys.insert(std::move(key)).second)
        rows.removeLast();
}

Batch::Batch(const QString &flightId, const QString &day, const QString &recordDay, ImportState &state,
             qsizetype expectedPassengers)
    : m_flightId(flightId.toUtf8()), m_day(day.toUtf8()), m_recordDay(recordDay.toUtf8()), m_state(state),
      m_preferences(widthOf(PreferenceField::kFields)), m_baggage(widthOf(BaggageField::kFields)),
      m_complaints(widthOf(ComplaintField::kFields)), m_events(widthOf(EventField::kFields))
{
    // The context views point at these UTF-8 members, so rows hold valid views only while this
    // Batch lives; only the Replaced kinds reserve lookups.
    m_preferences.rowOf.reserve(size_t(expectedPassengers));
    m_baggage.rowOf.reserve(size_t(expectedPassengers));
}

Flags Batch::add(const Parts &parts, QByteArrayView code)
{
    Flags flags;
    const Context ctx = context(code);

    const JsonReply::Value &pref = parts.preference;
    // Each part is handled only when its key was present; a present but non-object or all-blank
    // preference drops the passenger's row.
    if (!pref.isUndefined()) {
        m_preferences.carried(code);
        if (pref.isObject() && !preferenceIsEmpty(pref)) {
            appendPreference(m_preferences.rows, pref, ctx);
            m_preferences.replace(code);
            flags.prefer = true;
        } else {
            m_preferences.drop(code);
        }
    }

    const JsonReply::Value &bag = parts.baggage;
    if (!bag.isUndefined()) {
        m_baggage.carried(code);
        if (bag.isObject()) {
            appendBaggage(m_baggage.rows, bag, ctx);
            const qsizetype row = m_baggage.replace(code);
            // Read after replace, from the row now holding this passenger: pieces "2" flags
            // baggage, "0" or "(null)" does not.
            flags.baggage = leadingInteger(QString::fromUtf8(m_baggage.rows.at(row, BaggageField::pieces))) >= 1;
        } else {
            m_baggage.drop(code);
        }
    }

    if (!parts.complainSummary.isUndefined()) {
        // The purge is asked for whenever the summary is present, even if "COMPLAIN" is no array.
        m_complaints.purge = true;
        const JsonReply::Value list = parts.complainSummary.value(QLatin1StringView("COMPLAIN"));
        if (list.isArray()) {
            for (JsonReply::Value c = list.first(); !c.isUndefined(); c = c.next()) {
                if (!c.isObject())
                    continue;
                appendComplaint(m_complaints.rows, c, ctx, true);
                m_complaints.keepIfNew(code, kComplaintDateColumn);
            }
            // Counts every element, including non-objects skipped above and duplicates keepIfNew
            // dropped.
            flags.complain = list.size() > 0;
        }
    }

    const JsonReply::Value &events = parts.serviceEvents;
    if (!events.isUndefined()) {
        m_events.purge = true;
        if (events.isArray()) {
            for (JsonReply::Value e = events.first(); !e.isUndefined(); e = e.next()) {
                if (!e.isObject())
                    continue;
                appendServiceEvent(m_events.rows, e, ctx, true);
                m_events.keepIfNew(code, kEventDescriptionColumn);
            }
            flags.event = events.size() > 0;
        }
    }
    return flags;
}

bool Batch::flush()
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    // Each step ANDs its result with ok placed last, so every statement still runs after an
    // earlier one failed.
    bool ok = true;
    // Creates a missing table without the blank row a first save would leave behind; true when it existed.
    auto existed = [this, &layer](const QString &table, auto rowType) {
        if (m_state.tables.contains(table))
            return true;
        const bool there = layer.tableExists(table);
        if (!there)
            layer.count<decltype(rowType)>();
        // The table is remembered in the shared state, so later batches of the import take it as
        // existing without asking again.
        m_state.tables.insert(table);
        return there;
    };
    const QString flightOfDay = QStringLiteral("where create_date=? and flight_id=?");
    auto replaceAll = [&](Replaced &kind, const QString &table, const QStringList &columns, bool there) {
        // Deletes the carried codes' rows of this day and flight only when the table already
        // existed, then inserts the live rows. Example: 3 live rows of width 8 give 24 views, so
        // exactly 3 inserts must land.
        if (there)
            ok = ImportWriter::deleteUtf8WhereIn(table, flightOfDay, {m_day, m_flightId}, QStringLiteral("psg_id"),
                                                 kind.codes) &&
                 ok;
        const QList<QByteArrayView> values = kind.rows.liveValues(kind.live);
        ok = ImportWriter::insertUtf8Rows(table, columns, values) == values.size() / kind.rows.width() && ok;
    };

    if (!m_preferences.codes.isEmpty())
        replaceAll(m_preferences, _PsgPreference::TableName(), _PsgPreference::Columns(),
                   existed(_PsgPreference::TableName(), PassengerPreferenceEntity{}));
    if (!m_baggage.codes.isEmpty())
        replaceAll(m_baggage, _PsgBaggage::TableName(), _PsgBaggage::Columns(),
                   existed(_PsgBaggage::TableName(), PassengerBaggageEntity{}));

    // Complaints and events belong to the passenger, not to the flight: those of earlier days go (once
    // per import is enough, the rows written since carry the import's own day).
    const QString recordDay = QString::fromUtf8(m_recordDay);
    if (m_complaints.purge) {
        const bool there = existed(_PsgComplain::TableName(), PassengerComplainEntity{});
        // The earlier-day purge runs at most once per import, and only on a table that existed
        // before this import created it.
        if (there && !m_state.complaintsPurged)
            ok = ImportWriter::exec(QStringLiteral("delete from passenger_complain_entity where create_date<?"),
                                    {recordDay}) &&
                 ok;
        m_state.complaintsPurged = true;
        int wanted = 0;
        // All collected rows go in, since keepIfNew already removed duplicates; success needs the
        // returned count to equal the count reported through `wanted`.
        ok = ImportWriter::insertUtf8RowsNotStored(_PsgComplain::TableName(), _PsgComplain::Columns(),
                                                   {0, int(kComplaintDateColumn)}, m_complaints.rows.values(),
                                                   &wanted) == wanted &&
             ok;
    }
    if (m_events.purge) {
        const bool there = existed(_ServiceEvent::TableName(), ServiceEventEntity{});
        if (there && !m_state.eventsPurged)
            ok = ImportWriter::exec(QStringLiteral("delete from service_event_entity where create_date<?"),
                                    {recordDay}) &&
                 ok;
        m_state.eventsPurged = true;
        int wanted = 0;
        // Same as complaints, with the description column as the row's key.
        ok = ImportWriter::insertUtf8RowsNotStored(_ServiceEvent::TableName(), _ServiceEvent::Columns(),
                                                   {0, int(kEventDescriptionColumn)}, m_events.rows.values(),
                                                   &wanted) == wanted &&
             ok;
    }
    return ok;
}

} // namespace HistoryImport
