/*
 * Gives the flight and flight-status tables their read sides, reading rows through columns worked
 * out once from the properties, and turns a flight-status code into its shown text through one
 * function that both status types call.
 */
#include "store/records/FlightEntity.h"

#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"

QString _FlightEntity::TableName()
{
    return QStringLiteral("flight_entity");
}

QMap<QString, QString> _FlightEntity::Mapping()
{
    // Built on the first call; later calls copy the kept map.
    static const QMap<QString, QString> mapping = mappingOf(staticMetaObject);
    return mapping;
}

QStringList _FlightEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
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
    // Rows are picked by leg id "0/<seg>" (seg 2 gives '0/2') and narrowed to the flight number
    // only when one is given; an empty flight rewrites the hash of every row of that segment.
    QString condition = QStringLiteral("where legid = '0/%1'").arg(seg);
    if (!flight.isEmpty())
        condition += QStringLiteral(" and query_flt_nbr = ") + Sql::quote(flight);
    return db.Update(QStringLiteral("flight_entity"), condition, {{QStringLiteral("flt_info_hash"), hash}});
}

QString _FlightEntity::intOrDomForAirvend() const
{
    // Only "I" maps to "INT"; any other value, empty included, gives "DOM".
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
    // The prefixes are tested before the L and E endings, so a prefixed status whose text ends in
    // L or E still reads as a closing; an unknown code gives "".
    if (status.startsWith(QLatin1String("CI:")))
        return QStringLiteral("值机关闭:%1").arg(status.mid(3));
    if (status.startsWith(QLatin1String("CL:")))
        return QStringLiteral("配载关闭:%1").arg(status.mid(3));
    if (status.startsWith(QLatin1String("CC:")))
        return QStringLiteral("完全关闭:%1").arg(status.mid(3));
    // The text before the last letter is the minute count: "30L" gives a 30-minute delay, "15E" 15
    // minutes early.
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
