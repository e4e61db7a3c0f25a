#include "store/records/FlightEntity.h"

#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"

namespace
{
// Property -> column in table order; Mapping and Columns both come from it.
const QList<QPair<QString, QString>> &flightColumns()
{
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("legid"), QStringLiteral("legid")},
        {QStringLiteral("segid"), QStringLiteral("segid")},
        {QStringLiteral("qv"), QStringLiteral("qv")},
        {QStringLiteral("flightId"), QStringLiteral("flight_id")},
        {QStringLiteral("model"), QStringLiteral("model")},
        {QStringLiteral("tailNumber"), QStringLiteral("tail_number")},
        {QStringLiteral("departPlace"), QStringLiteral("depart_place")},
        {QStringLiteral("arrivalPlace"), QStringLiteral("arrival_place")},
        {QStringLiteral("departCode"), QStringLiteral("depart_code")},
        {QStringLiteral("arrivalCode"), QStringLiteral("arrival_code")},
        {QStringLiteral("planStartTime"), QStringLiteral("plan_start_time")},
        {QStringLiteral("planEndTime"), QStringLiteral("plan_end_time")},
        {QStringLiteral("expectStartTime"), QStringLiteral("expect_start_time")},
        {QStringLiteral("expectEndTime"), QStringLiteral("expect_end_time")},
        {QStringLiteral("delayReason"), QStringLiteral("delay_reason")},
        {QStringLiteral("intOrDom"), QStringLiteral("int_or_dom")},
        {QStringLiteral("createDate"), QStringLiteral("create_date")},
        {QStringLiteral("av"), QStringLiteral("av")},
        {QStringLiteral("cnf"), QStringLiteral("cnf")},
        {QStringLiteral("cap"), QStringLiteral("cap")},
        {QStringLiteral("bdt"), QStringLiteral("bdt")},
        {QStringLiteral("cct"), QStringLiteral("cct")},
        {QStringLiteral("cit"), QStringLiteral("cit")},
        {QStringLiteral("ckis"), QStringLiteral("ckis")},
        {QStringLiteral("etd"), QStringLiteral("etd")},
        {QStringLiteral("sta"), QStringLiteral("sta")},
        {QStringLiteral("std"), QStringLiteral("std")},
        {QStringLiteral("stand"), QStringLiteral("stand")},
        {QStringLiteral("cabins"), QStringLiteral("cabins")},
        {QStringLiteral("ts"), QStringLiteral("ts")},
        {QStringLiteral("arc"), QStringLiteral("arc")},
        {QStringLiteral("cki"), QStringLiteral("cki")},
        {QStringLiteral("res"), QStringLiteral("res")},
        {QStringLiteral("bwt"), QStringLiteral("bwt")},
        {QStringLiteral("bag"), QStringLiteral("bag")},
        {QStringLiteral("chd"), QStringLiteral("chd")},
        {QStringLiteral("inf"), QStringLiteral("inf")},
        {QStringLiteral("um"), QStringLiteral("um")},
        {QStringLiteral("wch"), QStringLiteral("wch")},
        {QStringLiteral("stcr"), QStringLiteral("stcr")},
        {QStringLiteral("ubag"), QStringLiteral("ubag")},
        {QStringLiteral("sbag"), QStringLiteral("sbag")},
        {QStringLiteral("ubwt"), QStringLiteral("ubwt")},
        {QStringLiteral("sa"), QStringLiteral("sa")},
        {QStringLiteral("sb"), QStringLiteral("sb")},
        {QStringLiteral("j"), QStringLiteral("j")},
        {QStringLiteral("xcr"), QStringLiteral("xcr")},
        {QStringLiteral("zcr"), QStringLiteral("zcr")},
        {QStringLiteral("legfrom"), QStringLiteral("legfrom")},
        {QStringLiteral("legto"), QStringLiteral("legto")},
        {QStringLiteral("meta"), QStringLiteral("meta")},
        {QStringLiteral("queryFltNbr"), QStringLiteral("query_flt_nbr")},
        {QStringLiteral("fltInfoHash"), QStringLiteral("flt_info_hash")},
        {QStringLiteral("rtd"), QStringLiteral("rtd")},
        {QStringLiteral("rta"), QStringLiteral("rta")},
        {QStringLiteral("eta"), QStringLiteral("eta")},
        {QStringLiteral("deptGate"), QStringLiteral("dept_gate")},
        {QStringLiteral("arrGate"), QStringLiteral("arr_gate")},
    };
    return columns;
}
} // namespace

QString _FlightEntity::TableName()
{
    return QStringLiteral("flight_entity");
}

QMap<QString, QString> _FlightEntity::Mapping()
{
    QMap<QString, QString> map;
    for (const auto &pc : flightColumns())
        map.insert(pc.first, pc.second);
    return map;
}

QStringList _FlightEntity::Columns()
{
    QStringList columns;
    for (const auto &pc : flightColumns())
        columns << pc.second;
    return columns;
}

QList<_FlightEntity> _FlightEntity::Query(const QString &where)
{
    return queryByMapping<_FlightEntity>(where);
}

bool _FlightEntity::UpdateFltInfoHash(const QString &hash, const QString &flight, unsigned seg)
{
    SqliteManager db;
    db.setDbPath(DataBasePath());
    QString condition = QStringLiteral("where legid = '0/%1'").arg(seg);
    if (!flight.isEmpty())
        condition += QStringLiteral(" and query_flt_nbr = ") + Sql::quote(flight);
    return db.Update(QStringLiteral("flight_entity"), condition, {{QStringLiteral("flt_info_hash"), hash}});
}

QString _FlightEntity::intOrDomForAirvend() const
{
    return intOrDom == QLatin1String("I") ? QStringLiteral("INT") : QStringLiteral("DOM");
}

QString flightStatusText(const QString &status)
{
    if (status.isEmpty())
        return QStringLiteral("");
    if (status == QLatin1String("UNOPEN"))
        return QStringLiteral("航班还未初始化,值机未开放");
    if (status == QLatin1String("OPEN"))
        return QStringLiteral("值机开放");
    if (status.startsWith(QLatin1String("CI:")))
        return QStringLiteral("值机关闭:%1").arg(status.mid(3));
    if (status.startsWith(QLatin1String("CL:")))
        return QStringLiteral("配载关闭:%1").arg(status.mid(3));
    if (status.startsWith(QLatin1String("CC:")))
        return QStringLiteral("完全关闭:%1").arg(status.mid(3));
    if (status.endsWith(QLatin1Char('L')))
        return QStringLiteral("航班延误%1分钟").arg(status.chopped(1));
    if (status.endsWith(QLatin1Char('E')))
        return QStringLiteral("航班提前%1分钟").arg(status.chopped(1));
    return QStringLiteral("");
}

QString FlightStatusEntity::GetStatusString() const
{
    return flightStatusText(status);
}

QString _FlightStatusEntity::TableName()
{
    return QStringLiteral("flight_status_entity");
}

QStringList _FlightStatusEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_FlightStatusEntity> _FlightStatusEntity::Query(const QString &where)
{
    return queryByList<_FlightStatusEntity>(where);
}

QString _FlightStatusEntity::GetStatusString() const
{
    return flightStatusText(status);
}
