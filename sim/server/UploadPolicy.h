#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// How the simulator answers uploads: accept all, reject all, reject whole order sheets, or accept
// only some order numbers.
struct UploadPolicy {
    enum class Kind { Accept, Reject, RejectSheet, AcceptSome };
    Kind kind = Kind::Accept;
    QSet<QString> accepted; // for AcceptSome

    static UploadPolicy parse(const QString &text, bool *ok);
    QString name() const;

    bool acceptsOrder(const QString &orderNo) const;
    // "OK" or a refusal text, for the plain Submit* operations.
    QString plainReply() const;
    // The order-submission result JSON for the given order numbers.
    QString ordersReply(const QStringList &orderNos) const;
    // The recycling-sheet result JSON.
    QString mealListReply() const;
    int if02Code() const;
    QString if02Message() const;
    // Inner XML of the order service's <return> element.
    QString airvendReturnXml(const QStringList &orderNos) const;

    // Order numbers of an order-sheet JSON ("masters" > each "orderNo").
    static QStringList orderNumbersOfJson(const QString &json);
    // Order numbers of an order-sheet XML (every <orderNo> element).
    static QStringList orderNumbersOfXml(const QString &xml);
};
