#pragma once

#include "sync/import/JsonReply.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The customer-profile history that the manifest carries per passenger (preferences, baggage,
// complaints, service events), stored into the four history tables while the manifest import writes
// that passenger's rows, inside the same transaction on the shared connection.
//
// Per passenger row, in row order: its preference and baggage replace the passenger's ones of the flight
// and day (so the last row of a passenger decides); complaints and service events of earlier days go, and
// a complaint (event) is added unless one of the same date (description) is stored for the passenger.
// The rows of one flight are collected and written with a few statements by flush(); the "already
// stored" tests run inside those statements, so they see the rows written earlier in the same import.
//
// Record texts stay UTF-8 from the reply to the statement: a row's values are views into the reply, into
// texts the rows keep (where a rule changed the text) or literals.
namespace HistoryImport
{

struct Flags {
    bool prefer = false;
    bool baggage = false;
    bool complain = false;
    bool event = false;
};

// What an import fills itself, as UTF-8.
struct Context {
    QByteArrayView code;      // the passenger's "ID"
    QByteArrayView flightId;  // the manifest's "FltNbr"
    QByteArrayView recordDay; // day key written into the history records (D')
};

// A passenger's history parts as the manifest carries them (Undefined where the key is missing).
struct Parts {
    JsonReply::Value preference;      // "Preference"
    JsonReply::Value baggage;         // "Baggage"
    JsonReply::Value complainSummary; // "ComplainSummary"
    JsonReply::Value serviceEvents;   // "ServiceEvents"
};

// What one manifest import has already done: work that is the same for every row runs once.
struct ImportState {
    bool complaintsPurged = false;
    bool eventsPurged = false;
    QSet<QString> tables; // history tables known to exist
};

// Rows of one record kind being assembled: their texts end to end in column order, read in place when
// the rows are written (valid while the rows and the reply they came from live).
class RowTexts
{
public:
    explicit RowTexts(qsizetype width) : m_width(width) {}
    qsizetype width() const { return m_width; }
    qsizetype size() const { return m_values.size() / m_width; }
    const QList<QByteArrayView> &values() const { return m_values; }
    QByteArrayView at(qsizetype row, qsizetype column) const { return m_values.at(row * m_width + column); }
    // A new row of unset texts; answers its index.
    qsizetype append();
    void set(qsizetype row, qsizetype column, QByteArrayView text) { m_values[row * m_width + column] = text; }
    // The last row takes the place of row `to`.
    void moveLastTo(qsizetype to);
    void removeLast() { m_values.resize(m_values.size() - m_width); }
    // Keeps a text made for a row (its bytes never move) and answers it.
    QByteArrayView keep(QByteArray text);
    // Only the rows marked live, in their order.
    QList<QByteArrayView> liveValues(const std::vector<bool> &live) const;

private:
    qsizetype m_width;
    QList<QByteArrayView> m_values;
    std::deque<QByteArray> m_made;
};

// The record texts of one reply object, appended to rows as a new row (the stand-alone savers share
// them). `replaceApostrophes` applies the rule the manifest import uses for the free-text fields.
void appendPreference(RowTexts &rows, const JsonReply::Value &pref, const Context &ctx);
void appendBaggage(RowTexts &rows, const JsonReply::Value &bag, const Context &ctx);
void appendComplaint(RowTexts &rows, const JsonReply::Value &complaint, const Context &ctx, bool replaceApostrophes);
void appendServiceEvent(RowTexts &rows, const JsonReply::Value &event, const Context &ctx, bool replaceApostrophes);
// The columns a complaint and an event are told apart by within a passenger's records.
extern const qsizetype kComplaintDateColumn;
extern const qsizetype kEventDescriptionColumn;
// True when every value of the preference object is "<null>", "" or " " (an empty object included).
bool preferenceIsEmpty(const JsonReply::Value &pref);

// FNV-1a over a text's bytes: the lookups of one import hash short codes and keys.
struct TextHash {
    size_t operator()(QByteArrayView text) const noexcept
    {
        quint64 h = 14695981039346656037ull;
        for (const char c : text)
            h = (h ^ uchar(c)) * 1099511628211ull;
        return size_t(h);
    }
    size_t operator()(const std::string &text) const noexcept
    {
        return (*this)(QByteArrayView(text.data(), qsizetype(text.size())));
    }
};

// The history of one flight element's rows.
class Batch
{
public:
    // expectedPassengers sizes the lookups (a hint).
    Batch(const QString &flightId, const QString &day, const QString &recordDay, ImportState &state,
          qsizetype expectedPassengers = 0);

    // Takes one passenger row's history parts and tells which kinds the row flags.
    Flags add(const Parts &parts, QByteArrayView code);
    // Writes what the rows asked for; the caller holds the transaction. False when a row it meant to
    // write (or a delete) did not land: the caller then rolls the transaction back.
    bool flush();

private:
    // A kind each passenger has one record of per flight and day: every passenger whose row carried the
    // part, and the record its last row left.
    struct Replaced {
        explicit Replaced(qsizetype width) : rows(width) {}
        RowTexts rows;
        std::vector<bool> live;
        std::unordered_map<QByteArrayView, qsizetype, TextHash> rowOf; // code -> its live row
        QList<QByteArrayView> codes;
        void carried(QByteArrayView code);
        // The new row for code, its earlier one (if any) given up.
        qsizetype replace(QByteArrayView code);
        void drop(QByteArrayView code);
    };
    // A kind a passenger collects: the first of each key is kept.
    struct Added {
        explicit Added(qsizetype width) : rows(width) {}
        RowTexts rows;
        std::unordered_set<std::string, TextHash> keys;
        bool purge = false;
        // Drops the last row when its key came earlier.
        void keepIfNew(QByteArrayView code, qsizetype keyColumn);
    };

    Context context(QByteArrayView code) const { return {code, m_flightId, m_recordDay}; }
    bool flushReplaced(Replaced &kind, const QString &table, const QStringList &columns);

    QByteArray m_flightId;
    QByteArray m_day;
    QByteArray m_recordDay;
    ImportState &m_state;
    Replaced m_preferences;
    Replaced m_baggage;
    Added m_complaints;
    Added m_events;
};

// Whether a complaint of that date, or an event of that description, is stored for the passenger
// (asked on the shared connection, so the caller's open transaction is seen).
bool complaintStored(const QString &eventDate, const QString &code);
bool serviceEventStored(const QString &description, const QString &code);

} // namespace HistoryImport
