// Passenger manifest import: replaces a flight's passengers of one day in passenger_entity, one row per
// passenger and segment, storing each passenger's customer-profile history on the way, and keeps the
// "maxBN" user default from which the passenger list marks late check-ins.
#include "sync/DataManager.h"

#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PassengerEntity.h"
#include "sync/import/HistoryImport.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "sync/import/JsonReply.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Where a column's value comes from.
enum class Src { Day, FltNbr, FltDate, Pax, PaxOrN, Seg, Bds, Prefer, Baggage, Complain, Event, Recommended, Query };

struct Column
{
    const char *name;  // column name as the insert spells it
    Src src;
    const char *key;   // reply key for Pax/PaxOrN/Seg
};

#define VAKO_PASSENGER_IMPORT_COLUMN(A, kind, member, column, source, key, definition) {column, Src::source, key},

// The 132 columns of a passenger row, in statement order (the table's).
const std::vector<Column> &columns()
{
    static const std::vector<Column> cols = {VAKO_PASSENGER_FIELDS(VAKO_PASSENGER_IMPORT_COLUMN, )};
    return cols;
}

#undef VAKO_PASSENGER_IMPORT_COLUMN

// What a passenger's reply key is for: the columns it fills, or a part read apart.
enum class Part : quint8 { None, Segments, WithEcif, Id, Preference, Baggage, Complain, Events };

struct KeyUse {
    QList<int> targets; // columns it fills
    Part part = Part::None;
};

// The passenger reply keys of use, by their bytes (looked up once per key of every passenger, hence
// a small open-addressed table rather than a general map).
class PassengerKeys
{
public:
    static const PassengerKeys &instance()
    {
        static const PassengerKeys keys;
        return keys;
    }
    // nullptr for a key of no use.
    const KeyUse *find(QByteArrayView key) const
    {
        for (size_t i = hash(key);; i = (i + 1) & kMask) {
            const Entry &e = m_table[i];
            if (e.key.isNull())
                return nullptr;
            if (e.key.size() == key.size() && std::memcmp(e.key.data(), key.data(), size_t(key.size())) == 0)
                return &e.use;
        }
    }

private:
    static constexpr size_t kSize = 512; // a power of two, well over twice the keys
    static constexpr size_t kMask = kSize - 1;

    struct Entry {
        QByteArrayView key; // a string literal; null for a free entry
        KeyUse use;
    };

    static size_t hash(QByteArrayView key)
    {
        quint32 h = 2166136261u;
        for (const char c : key)
            h = (h ^ uchar(c)) * 16777619u;
        return h & kMask;
    }

    KeyUse &use(const char *key)
    {
        const QByteArrayView k(key, qsizetype(std::strlen(key)));
        for (size_t i = hash(k);; i = (i + 1) & kMask) {
            Entry &e = m_table[i];
            if (e.key.isNull())
                e.key = k;
            if (e.key == k)
                return e.use;
        }
    }

    PassengerKeys()
    {
        const std::vector<Column> &cols = columns();
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].src == Src::Pax || cols[i].src == Src::PaxOrN)
                use(cols[i].key).targets << int(i);
        }
        use("Segments").part = Part::Segments;
        use("WithECIF").part = Part::WithEcif; // also a column
        use("ID").part = Part::Id;             // also two columns
        use("Preference").part = Part::Preference;
        use("Baggage").part = Part::Baggage;
        use("ComplainSummary").part = Part::Complain;
        use("ServiceEvents").part = Part::Events;
    }

    std::array<Entry, kSize> m_table{};
};

// One passenger as the reply gives it: its own column texts (UTF-8 in the reply; a missing key gives ""
// or "N" for the four channel markers; the other columns stay null for the segment rows to fill) and
// the parts read apart. A repeated key counts with its last value.
struct Passenger {
    std::vector<QByteArrayView> texts;
    JsonReply::Value segments;
    JsonReply::Value withEcif;
    JsonReply::Value id;
    HistoryImport::Parts history;
};

// The first passenger's keys in order, with what they are for: passengers of one reply list their keys in
// the same order, some missing here and there, so most keys are recognised by one comparison with the
// key expected next (a few further on when keys are missing) rather than by hashing.
class KeyOrder
{
public:
    void startPassenger()
    {
        m_next = 0;
        m_learning = m_order.empty();
    }

    const KeyUse *find(QByteArrayView key)
    {
        const size_t end = std::min(m_order.size(), m_next + kLookAhead);
        for (size_t i = m_next; i < end; ++i) {
            const Seen &s = m_order[i];
            if (s.key.size() == key.size() && std::memcmp(s.key.data(), key.data(), size_t(key.size())) == 0) {
                m_next = i + 1;
                return s.use;
            }
        }
        const KeyUse *use = PassengerKeys::instance().find(key);
        if (m_learning) {
            m_order.push_back({key, use});
            m_next = m_order.size();
        }
        return use;
    }

private:
    static constexpr size_t kLookAhead = 4;
    struct Seen {
        QByteArrayView key; // in the reply
        const KeyUse *use;
    };
    std::vector<Seen> m_order;
    size_t m_next = 0;
    bool m_learning = true;
};

// The reply's texts are bound as the reader holds them: storable already (see JsonReply), so that the flags
// and the history decided on them are decided on what the rows keep.
void readPassenger(const JsonReply::Value &p, Passenger &out, KeyOrder &keys)
{
    static const std::vector<QByteArrayView> defaults = [] {
        std::vector<QByteArrayView> d;
        for (const Column &c : columns()) {
            if (c.src == Src::Pax)
                d.push_back(QByteArrayView(""));
            else if (c.src == Src::PaxOrN)
                d.push_back(QByteArrayView("N"));
            else
                d.push_back(QByteArrayView());
        }
        return d;
    }();
    out.texts = defaults;
    out.segments = out.withEcif = out.id = JsonReply::Value();
    out.history = HistoryImport::Parts();
    keys.startPassenger();
    for (JsonReply::Value m = p.first(); !m.isUndefined(); m = m.next()) {
        const KeyUse *use = keys.find(m.key());
        if (!use)
            continue;
        if (!use->targets.isEmpty()) {
            const QByteArrayView text = m.text();
            for (int slot : use->targets)
                out.texts[size_t(slot)] = text;
        }
        switch (use->part) {
        case Part::None:
            break;
        case Part::Segments:
            out.segments = m;
            break;
        case Part::WithEcif:
            out.withEcif = m;
            break;
        case Part::Id:
            out.id = m;
            break;
        case Part::Preference:
            out.history.preference = m;
            break;
        case Part::Baggage:
            out.history.baggage = m;
            break;
        case Part::Complain:
            out.history.complainSummary = m;
            break;
        case Part::Events:
            out.history.serviceEvents = m;
            break;
        }
    }
}

const QStringList &columnNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Column &c : columns())
            n << QString::fromLatin1(c.name);
        return n;
    }();
    return names;
}

// The columns a segment row fills itself, in statement order.
const std::vector<int> &rowColumns()
{
    static const std::vector<int> own = [] {
        std::vector<int> o;
        const std::vector<Column> &cols = columns();
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].src != Src::Pax && cols[i].src != Src::PaxOrN)
                o.push_back(int(i));
        }
        return o;
    }();
    return own;
}

QByteArrayView flagText(bool on)
{
    return on ? QByteArrayView("1") : QByteArrayView("0");
}

// Every byte value once, for one-character texts that outlive the reply.
const std::array<char, 256> &singleBytes()
{
    static const std::array<char, 256> bytes = [] {
        std::array<char, 256> b{};
        for (int i = 0; i < 256; ++i)
            b[size_t(i)] = char(i);
        return b;
    }();
    return bytes;
}

// The rows of one flight element: its passengers' rows written on the shared connection as they are
// read, each text bound straight from the reply's bytes, then their history. False when any row it
// meant to write was not written.
bool insertPassengers(const JsonReply::Value &paxes, const QString &day, const QString &recordDay, const QString &fltNbr,
                      const QString &fltDate, const QString &queryFltNbr, HistoryImport::ImportState &state)
{
    const std::vector<Column> &cols = columns();
    const std::vector<int> &own = rowColumns();
    const QByteArray day8 = day.toUtf8();
    const QByteArray fltNbr8 = fltNbr.toUtf8();
    const QByteArray fltDate8 = fltDate.toUtf8();
    const QByteArray query8 = queryFltNbr.toUtf8();
    static const QString insertSql = ImportWriter::insertText(_PassengerEntity::TableName(), columnNames());
    // The texts rows make, kept while the writer and the history batch use them (their bytes never move).
    QList<QByteArray> made;
    HistoryImport::Batch history(fltNbr, day, recordDay, state, paxes.size());
    qsizetype rows = 0;
    qsizetype written = 0;
    {
        PersistenceLayer::RowWriter writer(PersistenceLayer::shared(), insertSql);
        // One row's texts: the passenger's own, then the segment's columns over them. Empty and
        // one-character texts (most columns: flags and blanks) are taken from one table, so the writer
        // finds them bound already when the row before had the same.
        std::vector<QByteArrayView> values(cols.size());
        auto shared = [](QByteArrayView v) {
            if (v.isNull() || v.size() > 1)
                return v;
            return v.isEmpty() ? QByteArrayView("") : QByteArrayView(singleBytes().data() + uchar(v.front()), 1);
        };
        Passenger p;
        KeyOrder keys;
        for (JsonReply::Value pv = paxes.first(); !pv.isUndefined(); pv = pv.next()) {
            if (!pv.isObject())
                continue;
            readPassenger(pv, p, keys);
            if (!p.segments.isArray())
                continue;
            const bool withEcif = ImportText::readsAsTrue(p.withEcif);
            const bool recommended = !p.history.preference.isUndefined();
            std::transform(p.texts.begin(), p.texts.end(), values.begin(), shared);
            // Every row of a passenger carries the same history parts: they are taken once, at the first row.
            bool historyTaken = false;
            HistoryImport::Flags flags;

            qsizetype s = -1;
            for (JsonReply::Value seg = p.segments.first(); !seg.isUndefined(); seg = seg.next()) {
                ++s;
                if (!seg.isObject())
                    continue;
                if (withEcif && !historyTaken) {
                    flags = history.add(p.history, p.id.text());
                    historyTaken = true;
                }
                for (const int i : own) {
                    const Column &c = cols[size_t(i)];
                    QByteArrayView &v = values[size_t(i)];
                    switch (c.src) {
                    case Src::Day:
                        v = day8;
                        break;
                    case Src::FltNbr:
                        v = fltNbr8;
                        break;
                    case Src::FltDate:
                        v = fltDate8;
                        break;
                    case Src::Seg:
                        v = shared(seg.value(QLatin1StringView(c.key)).text());
                        break;
                    case Src::Bds:
                        made << seg.value(QLatin1StringView("BDS")).text().toByteArray() + '/' + QByteArray::number(s);
                        v = made.constLast();
                        break;
                    case Src::Prefer:
                        v = flagText(flags.prefer);
                        break;
                    case Src::Baggage:
                        v = flagText(flags.baggage);
                        break;
                    case Src::Complain:
                        v = flagText(flags.complain);
                        break;
                    case Src::Event:
                        v = flagText(flags.event);
                        break;
                    case Src::Recommended:
                        v = flagText(recommended);
                        break;
                    case Src::Query:
                        v = query8;
                        break;
                    case Src::Pax:
                    case Src::PaxOrN:
                        break;
                    }
                }
                if (writer.write(values.data()))
                    ++written;
                ++rows;
            }
        }
    }
    const bool historyWritten = history.flush();
    if (written != rows)
        qCWarning(lcSync) << "passenger rows rejected:" << rows - written;
    if (!historyWritten)
        qCWarning(lcSync) << "passenger history rows rejected";
    return written == rows && historyWritten;
}

} // namespace

bool DataManager::SavePassenger1(const QString &reply, const QString &flightNo, int flightType)
{
    return reply.isNull() || SavePassenger1(reply.toUtf8(), flightNo, flightType);
}

bool DataManager::SavePassenger1(const QByteArray &utf8, const QString &flightNo, int flightType)
{
    // Read in place: the passengers' texts go from the reply's bytes to the statement.
    JsonReply doc;
    if (!ImportText::scanArrayReply(utf8, doc))
        return true;
    return savePassengers(doc, flightNo, flightType);
}

bool DataManager::savePassengers(const JsonReply &doc, const QString &flightNo, int flightType)
{
    const QString day = GetDateStringByFlightType();
    const QString recordDay = GetDateStringByFlightType(flightType);
    PersistenceLayer &layer = PersistenceLayer::shared();
    HistoryImport::ImportState state;

    // What each flight element brought, told in the log (and kept in "maxBN") once the import has landed.
    struct Element {
        QString fltNbr;
        QString fltDate;
        JsonReply::Value paxes;
        int count = 0;
        int maxBn = 0;
        bool readable = true;
    };
    QList<Element> elements;
    for (JsonReply::Value element = doc.root().first(); !element.isUndefined(); element = element.next()) {
        if (!element.isObject())
            continue;
        Element e;
        e.paxes = element.value(QLatin1StringView("Paxes"));
        if (e.paxes.isUndefined())
            continue;
        // Storable as every text the reader holds: the flight number also keys "maxBN" in the user defaults.
        e.fltNbr = element.value(QLatin1StringView("FltNbr")).toString();
        e.fltDate = element.value(QLatin1StringView("FltDate")).toString();
        // Entries of the list; an object's keys when it is one.
        e.count = int(e.paxes.size());
        e.readable = e.paxes.isArray();
        if (!e.readable)
            qCInfo(lcSync) << "passenger list unreadable; stored passengers kept";
        elements << e;
    }

    bool written = true;
    {
        // Every element's deletes and inserts land together: readers see the old passengers until COMMIT,
        // and a row that cannot be written (a full disk) leaves all of them in place.
        StoreTransaction tx(layer);
        if (!layer.tableExists(_PassengerEntity::TableName()))
            written = layer.executeSql(_PassengerEntity::CreateTableSql());
        // A flight may come in several elements (its passengers split by leg or date): its stored passengers
        // go once, before its first element, so that every element's passengers stay; all of its elements
        // keep the highest boarding number stored before.
        QHash<QString, int> replaced;
        for (Element &e : elements) {
            // A manifest whose passenger list is unreadable replaces nothing.
            if (!e.readable)
                continue;
            const auto known = replaced.constFind(e.fltNbr);
            if (known != replaced.constEnd()) {
                e.maxBn = *known;
            } else {
                QStringList numbers;
                for (const QStringList &row : layer.selectBound(
                         QStringLiteral("select BnNbr from passenger_entity where create_date=? and flight_id=?"),
                         {day, e.fltNbr}))
                    numbers << row.value(0);
                e.maxBn = _PassengerEntity::maxBnOf(numbers);
                replaced.insert(e.fltNbr, e.maxBn);
                written = ImportWriter::exec(
                              QStringLiteral("delete from passenger_entity where create_date=? and flight_id=?"),
                              {day, e.fltNbr}) &&
                          written;
            }
            written = insertPassengers(e.paxes, day, recordDay, e.fltNbr, e.fltDate, flightNo, state) && written;
        }
        written = tx.finish(written);
    }
    if (!written)
        qCWarning(lcSync) << "passenger import rolled back; stored passengers kept";

    bool success = true;
    for (const Element &e : std::as_const(elements)) {
        if (!e.readable || !written || e.count < 1) {
            success = false;
        } else {
            UserDefaults &defaults = UserDefaults::standardUserDefaults();
            const QVariant stored = defaults.objectForKey(QStringLiteral("maxBN"));
            QVariantMap dayEntry = stored.toMap().value(day).toMap();
            dayEntry.insert(e.fltNbr, QString::number(e.maxBn));
            const QVariantMap maxBnByDay{{day, dayEntry}};
            // The defaults file is written only when the entry changes (a download of the same day mostly
            // finds it as it was).
            if (stored.typeId() != QMetaType::QVariantMap || stored.toMap() != maxBnByDay)
                defaults.setObject(maxBnByDay, QStringLiteral("maxBN"));
        }
        appendMessageString(QStringLiteral("旅客"), e.count, success);
    }
    return success && written;
}
