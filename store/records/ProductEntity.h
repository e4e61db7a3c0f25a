#pragma once

#include "store/core/EntityObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// One product notice of the published information; the crew may edit its description.
struct ProductEntity {
    Q_GADGET
    Q_PROPERTY(QString productId MEMBER productId)
    Q_PROPERTY(QString startDate MEMBER startDate)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString otherMessage MEMBER otherMessage)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString productId;
    QString startDate;
    QString endDate;
    QString title;
    QString description;
    QString otherMessage;
    QString createDate;
};

class _ProductEntity : public EntityObject
{
    Q_GADGET
    Q_PROPERTY(QString productId MEMBER productId)
    Q_PROPERTY(QString startDate MEMBER startDate)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString otherMessage MEMBER otherMessage)
    Q_PROPERTY(QString createDate MEMBER createDate)
public:
    QString productId;
    QString startDate;
    QString endDate;
    QString title;
    QString description;
    QString otherMessage;
    QString createDate;

    static QList<_ProductEntity> Query(const QString &where = {});
    static QString TableName();
    static QStringList Columns();

    // Takes the crew's new notice text and writes it into every stored notice with this productId.
    // A failed write is only logged: the record keeps the new text and the next edit writes it again.
    void updateContent(const QString &text);
};
