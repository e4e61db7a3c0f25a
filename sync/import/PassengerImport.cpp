// Passenger manifest import: replaces a flight's passengers of one day in passenger_entity, one row per
// passenger and segment, storing each passenger's customer-profile history on the way, and keeps the
// "maxBN" user default from which the passenger list marks late check-ins.
#include "DataManager.h"

#include "HistoryImport.h"
#include "ImportText.h"
#include "ImportWriter.h"
#include "Logging.h"
#include "UserDefaults.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"
#include "store/records/PassengerEntity.h"

#include <QHash>
#include <QMutexLocker>

#include <array>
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

// The 132 columns of a passenger row, in statement order.
const std::vector<Column> &columns()
{
    static const std::vector<Column> cols = [] {
        std::vector<Column> c;
        auto pax = [&c](const char *name, const char *key = nullptr) { c.push_back({name, Src::Pax, key ? key : name}); };
        c.push_back({"create_date", Src::Day, nullptr});
        c.push_back({"flight_id", Src::FltNbr, nullptr});
        c.push_back({"flight_date", Src::FltDate, nullptr});
        pax("Name");
        pax("Code", "ID");
        for (const char *k : {"CNIN", "PartyNbr", "BnNbr", "CkiApt", "PNR", "PNR_CRS", "Gender", "FOID", "FOID_Type",
                              "TKNE", "PSPT", "PSPT_Nation", "PSPT_Birth", "IsFF", "FFNo", "FFAirline", "FFPoint",
                              "FFType", "FFFlag", "IsFR", "FRNo", "FRAirline", "FRType", "FRFlag", "BAG_PC", "BAG_WT",
                              "AVIH_PC", "AVIH_WT", "FBA", "FBAUnit", "BAGTAG", "IsCUSS", "IsSTSP", "IsCIP"})
            pax(k);
        pax("IsVIP", "VIP");
        for (const char *k :
             {"IsVIPAcp", "IsWithINF", "IsINF",    "IsINFS",   "INFName",     "INFTKNE",   "INFAge",     "INFNbr",
              "IsCHD",    "IsUM",      "IsSTCR",   "IsACS",    "IsADSR",      "IsAPI",     "IsASR",      "IsBLND",
              "IsBSCT",   "IsCBBG",    "IsDEAF",   "IsDEPA",   "IsDEPU",      "IsWEAP",    "IsFIM",      "IsEDI",
              "EXST",     "IsNREC",    "IsNRS",    "PAD",      "IsURES",      "IsIDOCS",   "R",          "OSR",
              "SNR",      "UPG",       "PUPG",     "DNG",      "PDNG",        "MCO",       "WCH",        "IsSA",
              "SIP",      "PETC_PC",   "PETC_WT",  "SP",       "SP_Airline",  "SPML",      "SPML_RES",   "SPML_CNT",
              "MFltNbr",  "MClass",    "CTC",      "PSM",      "MSG",         "PIL",       "PCTC",       "Inbound",
              "XInbound", "Outbound",  "XOutbound", "AcceptAgent", "AcceptPID", "AcceptTime", "UpdateTime", "Remark",
              "DCP"})
            pax(k);
        for (const char *k : {"DepApt", "ArrApt", "SeatNbr", "Class"})
            c.push_back({k, Src::Seg, k});
        c.push_back({"BDS", Src::Bds, "BDS"});
        pax("IsBDay");
        pax("WithECIF");
        c.push_back({"DepCity", Src::Seg, "DepCity"});
        c.push_back({"ArrCity", Src::Seg, "ArrCity"});
        c.push_back({"has_prefer", Src::Prefer, nullptr});
        c.push_back({"has_baggage", Src::Baggage, nullptr});
        c.push_back({"has_complain", Src::Complain, nullptr});
        c.push_back({"has_event", Src::Event, nullptr});
        c.push_back({"is_recommended", Src::Recommended, nullptr});
        pax("PsgCTC");
        pax("IsDCP");
        pax("email", "EMail");
        pax("STSP");
        pax("STSPOwner");
        c.push_back({"queryFltNbr", Src::Query, nullptr});
        pax("ID");
        pax("TS");
        c.push_back({"IsWEB", Src::PaxOrN, "IsWEB"});
        c.push_back({"IsMob", Src::PaxOrN, "IsMOB"});
        c.push_back({"IsRFW", Src::PaxOrN, "IsRFW"});
        c.push_back({"IsMAAS", Src::PaxOrN, "IsMAAS"});
        pax("PA");
        Q_ASSERT(c.size() == 132);
        return c;
    }();
    return cols;
}

// Reply key -> the passenger columns it fills (the "ID" fills two).
const QHash<QString, QList<int>> &passengerSlots()
{
    static const QHash<QString, QList<int>> keySlots = [] {
        QHash<QString, QList<int>> h;
        const std::vector<Column> &cols = columns();
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].src == Src::Pax || cols[i].src == Src::PaxOrN)
                h[QString::fromLatin1(cols[i].key)] << int(i);
        }
        return h;
    }();
    return keySlots;
}

// The passenger's own column texts, read in one pass over its keys; missing keys give "" ("N" for
// the four channel markers), the other columns are left null for the segment rows to fill.
QStringList passengerTexts(const QJsonObject &p)
{
    static const QStringList defaults = [] {
        QStringList d;
        for (const Column &c : columns()) {
            if (c.src == Src::Pax)
                d << QStringLiteral("");
            else if (c.src == Src::PaxOrN)
                d << QStringLiteral("N");
            else
                d << QString();
        }
        return d;
    }();
    QStringList texts = defaults;
    const QHash<QString, QList<int>> &keySlots = passengerSlots();
    for (auto it = p.constBegin(); it != p.constEnd(); ++it) {
        const auto found = keySlots.constFind(it.key());
        if (found == keySlots.constEnd())
            continue;
        const QString text = ImportText::text(it.value());
        for (int slot : found.value())
            texts[slot] = text;
    }
    return texts;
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

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The rows of one flight element: its passengers' rows written on the shared connection, history
// included. Answers the number of rows written.
int insertPassengers(const QJsonArray &paxes, const QString &day, const QString &recordDay, const QString &fltNbr,
                     const QString &fltDate, const QString &queryFltNbr, HistoryImport::ImportState &state)
{
    const std::vector<Column> &cols = columns();
    HistoryImport::Batch history(fltNbr, day, recordDay, state);
    QList<QStringList> rows;
    for (const QJsonValue &pv : paxes) {
        if (!pv.isObject())
            continue;
        const QJsonObject p = pv.toObject();
        const QJsonValue segsValue = p.value(QLatin1StringView("Segments"));
        if (!segsValue.isArray())
            continue;
        const QJsonArray segs = segsValue.toArray();
        // The passenger's own columns are the same on every segment row.
        const QStringList paxTexts = passengerTexts(p);
        const bool withEcif = ImportText::readsAsTrue(p.value(QLatin1StringView("WithECIF")));
        const bool recommended = p.contains(QLatin1StringView("Preference"));
        const QString code = ImportText::text(p, QLatin1StringView("ID"));

        for (qsizetype s = 0; s < segs.size(); ++s) {
            if (!segs.at(s).isObject())
                continue;
            const QJsonObject seg = segs.at(s).toObject();
            HistoryImport::Flags flags;
            if (withEcif)
                flags = history.add(p, code);
            QStringList values;
            values.reserve(qsizetype(cols.size()));
            for (size_t i = 0; i < cols.size(); ++i) {
                const Column &c = cols[i];
                switch (c.src) {
                case Src::Day: values << day; break;
                case Src::FltNbr: values << fltNbr; break;
                case Src::FltDate: values << fltDate; break;
                case Src::Pax:
                case Src::PaxOrN: values << paxTexts.at(qsizetype(i)); break;
                case Src::Seg: values << ImportText::text(seg, QLatin1StringView(c.key)); break;
                case Src::Bds:
                    values << QStringLiteral("%1/%2").arg(ImportText::text(seg, QLatin1StringView("BDS"))).arg(s);
                    break;
                case Src::Prefer: values << flagText(flags.prefer); break;
                case Src::Baggage: values << flagText(flags.baggage); break;
                case Src::Complain: values << flagText(flags.complain); break;
                case Src::Event: values << flagText(flags.event); break;
                case Src::Recommended: values << flagText(recommended); break;
                case Src::Query: values << queryFltNbr; break;
                }
            }
            rows << std::move(values);
        }
    }
    history.flush();
    const int written = ImportWriter::insertRows(_PassengerEntity::TableName(), columnNames(), rows);
    if (written != rows.size())
        qCDebug(lcSync) << "passenger rows rejected:" << rows.size() - written;
    return written;
}

// The entry count of a "Paxes" value that is not an array: an object's keys, else nothing.
qsizetype entryCount(const QJsonValue &v)
{
    if (v.isArray())
        return v.toArray().size();
    if (v.isObject())
        return v.toObject().size();
    return 0;
}

} // namespace

bool DataManager::SavePassenger1(const QString &reply, const QString &flightNo, int flightType)
{
    const auto elements = ImportText::parseArrayReply(reply);
    if (!elements)
        return true;

    const QString day = GetDateStringByFlightType();
    const QString recordDay = GetDateStringByFlightType(flightType);
    PersistenceLayer &layer = PersistenceLayer::shared();
    HistoryImport::ImportState state;
    bool success = true;

    for (const QJsonValue &ev : *elements) {
        if (!ev.isObject())
            continue;
        const QJsonObject element = ev.toObject();
        const auto paxesIt = element.constFind(QLatin1StringView("Paxes"));
        if (paxesIt == element.constEnd())
            continue;
        const QString fltNbr = ImportText::text(element, QLatin1StringView("FltNbr"));
        const QString fltDate = ImportText::text(element, QLatin1StringView("FltDate"));
        const QJsonValue paxesValue = paxesIt.value();
        const qsizetype count = entryCount(paxesValue);

        if (!paxesValue.isArray()) {
            // A manifest whose passenger list is unreadable replaces nothing.
            qCInfo(lcSync) << "passenger list unreadable; stored passengers kept";
            success = false;
            appendMessageString(QStringLiteral("旅客"), int(count), false);
            continue;
        }

        int maxBn = 0;
        {
            // The delete and the inserts land together: readers see the old passengers until COMMIT,
            // and a failure part-way leaves them in place.
            QMutexLocker lock(&layer.mutex());
            const QString where = QStringLiteral("where create_date=%1 and flight_id=%2")
                                      .arg(Sql::quote(day), Sql::quote(fltNbr));
            if (layer.tableExists(_PassengerEntity::TableName()))
                maxBn = _PassengerEntity::getMaxBn(where);
            else
                layer.executeSql(_PassengerEntity::CreateTableSql());
            StoreTransaction tx(layer);
            layer.executeSql(QStringLiteral("delete from passenger_entity ") + where);
            insertPassengers(paxesValue.toArray(), day, recordDay, fltNbr, fltDate, flightNo, state);
            tx.commit();
        }

        if (count < 1) {
            success = false;
        } else {
            UserDefaults &defaults = UserDefaults::standardUserDefaults();
            QVariantMap dayEntry = defaults.objectForKey(QStringLiteral("maxBN")).toMap().value(day).toMap();
            dayEntry.insert(fltNbr, QString::number(maxBn));
            defaults.setObject(QVariantMap{{day, dayEntry}}, QStringLiteral("maxBN"));
        }
        appendMessageString(QStringLiteral("旅客"), int(count), success);
    }
    return success;
}
