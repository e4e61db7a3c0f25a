#include "ImportWriter.h"

#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"

namespace ImportWriter {

QString compose(const QString &sql, const QStringList &values)
{
    QString out;
    out.reserve(sql.size() + values.size() * 16);
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == u'?' && next < values.size()) {
            const QString &v = values.at(next++);
            if (v.isNull())
                out += QLatin1String("NULL");
            else
                out += Sql::quote(v);
        } else {
            out += c;
        }
    }
    return out;
}

QString where(const QString &clause, const QStringList &values)
{
    return compose(clause, values);
}

bool exec(const QString &sql, const QStringList &values)
{
    return PersistenceLayer::shared().executeSql(values.isEmpty() ? sql : compose(sql, values));
}

} // namespace ImportWriter
