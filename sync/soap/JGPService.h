#pragma once

#include "sync/soap/JGPRecycleState.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

// The supplies system's small SOAP client: the recycling-sheet state of one supply sheet ("IF03"), the
// post of one recycling sheet ("IF02", which no screen sends: sheets travel with the main upload), and the
// departure system's airport codes in the supplies system's words. Keeps no state between calls.
class JGPService
{
public:
    using StateCallback = std::function<void(const std::optional<JGPRecycleStates> &answer)>;
    using PostCallback = std::function<void(const std::optional<QVariantMap> &result)>;

    // Asks for the states of the sheet; returns at once. The callback (may be empty) runs later on the main
    // thread with the answer, or nullopt after a transport failure, a time-out or an unusable reply; it is
    // dropped when context (the application object when null) is gone by then.
    void getRecycleStatus(const QString &proNum, const StateCallback &callback, QObject *context = nullptr) const;
    // Posts one recycling sheet; the callback gets parseIF02Result of the reply, nullopt when none arrived.
    void postRecycleSheet(const QVariantMap &sheet, const PostCallback &callback, QObject *context = nullptr) const;

    // "LHW" → "ZGC", "CSX" → "HHA"; any other code (compared exactly) unchanged.
    static QString dcsAirportCodeAndJGPAirportCodeMapping(const QString &code);

    // True for a missing or empty reply, one that is not well-formed XML, or one holding a SOAP fault.
    static bool IsFailure(const QString &reply);
    // The states of an IF03 reply in the reply's order: empty when the result is missing or not JSON,
    // nullopt when the XML does not read or the JSON is not an object of objects.
    static std::optional<JGPRecycleStates> parseIF03Result(const QString &reply);
    // {"code": v_Code, "response": v_Msg}, {"code": 0, "response": ""} without v_Msg; nullopt when the reply
    // does not read or v_Code is not a decimal number.
    static std::optional<QVariantMap> parseIF02Result(const QString &reply);
    // The sheet as XML: each key an element holding its (escaped) value, a list as repeated elements.
    static QString xmlOfRecycleSheet(const QVariantMap &sheet);

    // Request bodies (UTF-8, one line).
    static QByteArray if03Envelope(const QString &proNum);
    static QByteArray if02Envelope(const QVariantMap &sheet);
    // A JSON "RecState": true, a non-zero number, or a text read as a yes (after blanks, a sign and zeros:
    // Y, y, T, t or a digit 1-9).
    static bool recStateOf(const QJsonValue &value);
};
