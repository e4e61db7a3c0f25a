#include "store/records/ProductEntity.h"

#include "platform/Logging.h"
#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"

QList<_ProductEntity> _ProductEntity::Query(const QString &where)
{
    return queryByList<_ProductEntity>(where);
}

QString _ProductEntity::TableName()
{
    return QStringLiteral("product_entity");
}

QStringList _ProductEntity::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

void _ProductEntity::updateContent(const QString &text)
{
    description = text;
    // The crew's text and the key travel as quoted literals, so an apostrophe cannot reach the SQL.
    SqliteManager db;
    if (!db.Update(TableName(), QStringLiteral("where product_id=%1").arg(Sql::quote(productId)),
                   {{QStringLiteral("description"), text}}))
        qCWarning(lcStore) << "notice text not stored:" << db.lastError();
}
