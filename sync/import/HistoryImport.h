#pragma once

#include "sync/import/JsonReply.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The customer-profile history that the manifest carries per passenger (preferences, baggage,
// complaints, service events), stored into the four history tables while the manifest import writes
// that passenger's rows, inside the same transaction on the shared connection.
//
// Per passenger row, in row order: its preference and baggage replace the passenger's ones of the flight
// and day (so the last row of a passenger decides); complaints and service events of earlier days go, and
// a complaint (event) is added unless one of the same date (description) is stored for the passenger.
// The rows of one flight are collected and written with a few statements by flush(); the "already
// stored" tests run inside those statements, so they see the rows written earlier in the same import.
namespace HistoryImport {

struct Flags
{
    bool prefer = false;
    bool baggage = false;
    bool complain = false;
    bool event = false;
};

struct Context
{
    QString code;       // the passenger's "ID"
    QString flightId;   // the manifest's "FltNbr"
    QString day;        // day key of the passenger rows (D)
    QString recordDay;  // day key written into the history records (D')
};

// A passenger's history parts as the manifest carries them (Undefined where the key is missing).
struct Parts
{
    JsonReply::Value preference;      // "Preference"
    JsonReply::Value baggage;         // "Baggage"
    JsonReply::Value complainSummary; // "ComplainSummary"
    JsonReply::Value serviceEvents;   // "ServiceEvents"
};

// What one manifest import has already done: work that is the same for every row runs once.
struct ImportState
{
    bool complaintsPurged = false;
    bool eventsPurged = false;
    QSet<QString> tables; // history tables known to exist
};

// The history of one flight element's rows.
class Batch
{
public:
    Batch(const QString &flightId, const QString &day, const QString &recordDay, ImportState &state);

    // Takes one passenger row's history parts and tells which kinds the row flags.
    Flags add(const Parts &parts, const QString &code);
    // Writes what the rows asked for; the caller holds the transaction. False when a row it meant to
    // write (or a delete) did not land: the caller then rolls the transaction back.
    bool flush();

private:
    Context context(const QString &code) const { return {code, m_flightId, m_day, m_recordDay}; }

    QString m_flightId;
    QString m_day;
    QString m_recordDay;
    ImportState &m_state;
    // Replaced kinds: every passenger whose row carried the part, and the record its last row left.
    QStringList m_preferenceCodes;
    QHash<QString, QStringList> m_preferences;
    QStringList m_preferenceOrder;
    QStringList m_baggageCodes;
    QHash<QString, QStringList> m_baggage;
    QStringList m_baggageOrder;
    // Added kinds, first of each key kept.
    QList<QStringList> m_complaints;
    QSet<QString> m_complaintKeys;
    QList<QStringList> m_events;
    QSet<QString> m_eventKeys;
    bool m_purgeComplaints = false;
    bool m_purgeEvents = false;
};

// The record texts, shared with the stand-alone savers. `replaceApostrophes` applies the rule that
// the manifest import uses for the free-text fields.
// Each reads a QJsonObject or an object of the in-place reader alike.
QStringList preferenceValues(const QJsonObject &pref, const Context &ctx);
QStringList preferenceValues(const JsonReply::Value &pref, const Context &ctx);
QStringList baggageValues(const QJsonObject &bag, const Context &ctx);
QStringList baggageValues(const JsonReply::Value &bag, const Context &ctx);
QStringList complaintValues(const QJsonObject &complaint, const Context &ctx, bool replaceApostrophes);
QStringList complaintValues(const JsonReply::Value &complaint, const Context &ctx, bool replaceApostrophes);
QStringList serviceEventValues(const QJsonObject &event, const Context &ctx, bool replaceApostrophes);
QStringList serviceEventValues(const JsonReply::Value &event, const Context &ctx, bool replaceApostrophes);
// True when every value of the preference object is "<null>", "" or " " (an empty object included).
bool preferenceIsEmpty(const QJsonObject &pref);
bool preferenceIsEmpty(const JsonReply::Value &pref);

bool insertPreference(const QStringList &values);
bool insertBaggage(const QStringList &values);
bool insertComplaint(const QStringList &values);
bool insertServiceEvent(const QStringList &values);
// Whether a complaint of that date, or an event of that description, is stored for the passenger
// (asked on the shared connection, so the caller's open transaction is seen).
bool complaintStored(const QString &eventDate, const QString &code);
bool serviceEventStored(const QString &description, const QString &code);

} // namespace HistoryImport
