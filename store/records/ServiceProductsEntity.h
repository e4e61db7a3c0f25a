#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Fields of a service-product row without a table: its operations answer nothing.
class _ServiceProductsEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString segid MEMBER segid)
    Q_PROPERTY(QString legid MEMBER legid)
    Q_PROPERTY(QString qv MEMBER qv)
    Q_PROPERTY(QString flightId MEMBER flightId)
    Q_PROPERTY(QString model MEMBER model)
public:
    QString segid;
    QString legid;
    QString qv;
    QString flightId;
    QString model;

    // No result at all (not an empty list).
    static std::optional<QList<_ServiceProductsEntity>> Query(const QString &where = {})
    {
        Q_UNUSED(where);
        return std::nullopt;
    }
    // Null: there is no table.
    static QString TableName() { return QString(); }
    static QStringList Columns() { return {}; }
};
