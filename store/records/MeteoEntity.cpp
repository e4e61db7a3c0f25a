/*
 * Reads meteorological reports from meteo_entity and derives display values from each report's
 * text. Query() copies the seven stored columns by name, empty where absent. Then parseReport()
 * splits desc at the fullwidth semicolon and, by report type, takes the temperatures, condition
 * and place from fixed positions. A report whose type or part count does not fit leaves those
 * values null.
 */
#include "store/records/MeteoEntity.h"

#include <QRegularExpression>

QList<_MeteoEntity> _MeteoEntity::Query(const QString &where)
{
    return queryWith<_MeteoEntity>(where, [](_MeteoEntity &obj, const SqlRow &row) {
        const auto text = [&row](const char *column) { return row.value(QLatin1String(column), QStringLiteral("")); };
        obj.cde3 = text("cde_3");
        obj.ldte = text("ldte");
        obj.temp = text("temp");
        obj.type = text("type");
        obj.alterMsg = text("alter_msg");
        obj.desc = text("desc");
        obj.createDate = text("create_date");
        // Must run after type and desc are set, since it reads both.
        obj.parseReport();
    });
}

QString _MeteoEntity::TableName()
{
    return QStringLiteral("meteo_entity");
}

QStringList _MeteoEntity::Columns()
{
    // The stored fields only: the values read out of the text are not columns.
    static const QStringList columns = mappedColumns(MeteoEntity::staticMetaObject);
    return columns;
}

void _MeteoEntity::parseReport()
{
    // Empty parts are kept so each part stays at its position; e.g. an empty second part still
    // leaves the temperatures in part 4.
    const QStringList parts = desc.split(QChar(0xFF1B), Qt::KeepEmptyParts);
    if (type == QLatin1String("1") && parts.size() >= 5) {
        // "气温为25℃，露点温度为18℃": air temperature, then dew point.
        static const QRegularExpression tempRe(QStringLiteral("气温为(\\S+)\u2103\uFF0C露点温度为(\\S+)\u2103"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::UseUnicodePropertiesOption);
        // Every match is walked and each overwrites the one before, so the last match in the part
        // wins.
        for (auto it = tempRe.globalMatch(parts.at(4)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            lowT = m.captured(2);
            highT = m.captured(1);
        }
        // "...：北京(首都)机场": the place before the last bracketed part that precedes "机场".
        static const QRegularExpression placeRe(QStringLiteral("\uFF1A(.*)\\(.*\\)机场"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::UseUnicodePropertiesOption);
        for (auto it = placeRe.globalMatch(parts.at(0)); it.hasNext();)
            city = it.next().captured(1);
    } else if (type == QLatin1String("3") && parts.size() >= 7) {
        condition = parts.at(5);
        city = parts.at(0);
    }
}
