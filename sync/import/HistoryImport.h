#pragma once

#include <QJsonObject>
#include <QString>

// The customer-profile history that the manifest carries per passenger (preferences, baggage,
// complaints, service events), stored into the four history tables while the manifest import writes
// that passenger's rows. Runs inside the manifest import's transaction on the shared connection, so its
// "already stored" checks see the rows written earlier in the same import.
namespace HistoryImport {

struct Flags
{
    bool prefer = false;
    bool baggage = false;
    bool complain = false;
    bool event = false;
};

// What one manifest import has already done, so that work which is the same for every row runs once.
struct ImportState
{
    bool complaintsPurged = false;
    bool eventsPurged = false;
};

struct Context
{
    QString code;       // the passenger's "ID"
    QString flightId;   // the manifest's "FltNbr"
    QString day;        // day key of the passenger rows (D)
    QString recordDay;  // day key written into the history records (D')
    ImportState *state = nullptr;
};

// Stores the parts present in the passenger object and tells which kinds the row should flag.
Flags import(const QJsonObject &passenger, const Context &ctx);

// The record texts, shared with the stand-alone savers. `replaceApostrophes` applies the rule that
// the manifest import uses for the free-text fields.
QStringList preferenceValues(const QJsonObject &pref, const Context &ctx);
QStringList baggageValues(const QJsonObject &bag, const Context &ctx);
QStringList complaintValues(const QJsonObject &complaint, const Context &ctx, bool replaceApostrophes);
QStringList serviceEventValues(const QJsonObject &event, const Context &ctx, bool replaceApostrophes);
// True when every value of the preference object is "<null>", "" or " " (an empty object included).
bool preferenceIsEmpty(const QJsonObject &pref);

bool insertPreference(const QStringList &values);
bool insertBaggage(const QStringList &values);
bool insertComplaint(const QStringList &values);
bool insertServiceEvent(const QStringList &values);
// Whether a complaint of that date, or an event of that description, is stored for the passenger
// (asked on the shared connection, so the caller's open transaction is seen).
bool complaintStored(const QString &eventDate, const QString &code);
bool serviceEventStored(const QString &description, const QString &code);

} // namespace HistoryImport
