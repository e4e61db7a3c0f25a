#pragma once

#include "store/core/EntityObject.h"
#include "store/core/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fields, in column order (service keys: see RecordFields.h).
#define VAKO_PRODUCT_FIELDS(F)       \
    F(QString, productId, "id")      \
    F(QString, startDate, "vfrom")   \
    F(QString, endDate, "vto")       \
    F(QString, title, "name")        \
    F(QString, description, "dsc")   \
    F(QString, otherMessage, "vfor") \
    F(QString, createDate, nullptr)

// One product notice of the published information; the crew may edit its description.
struct ProductEntity {
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PRODUCT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PRODUCT_FIELDS)

    // The import's column map: the service key of each field.
    VAKO_RECORD_SERVICE_KEYS(ProductEntity, VAKO_PRODUCT_FIELDS)
};

class _ProductEntity : public EntityObject
{
    Q_GADGET
    VAKO_RECORD_PROPERTIES(VAKO_PRODUCT_FIELDS)
public:
    VAKO_RECORD_MEMBERS(VAKO_PRODUCT_FIELDS)

    static QList<_ProductEntity> Query(const QString &where = {});
    static QString TableName();
    static QStringList Columns();

    // Takes the crew's new notice text and writes it into every stored notice with this productId.
    // A failed write is only logged: the record keeps the new text and the next edit writes it again.
    void updateContent(const QString &text);
};
