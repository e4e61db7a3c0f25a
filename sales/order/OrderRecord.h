#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class _PassengerEntity;

// What both order records (upgrade and shopping) take alike.
namespace OrderRecord
{
// The first entry of "masters" of a shipped order-sheet template ("airvendOrder", "airvendOrderTest").
QVariantMap firstMaster(const QString &templateName);
// The passenger's part of an order's customer: names, first e-mail (the template's when none), boarding
// number, identity document, alliance status, ticket, booking class and seat as stored.
void fillCustomer(QVariantMap &customer, const _PassengerEntity &passenger);
// Failed check messages in the overlay's bullet form; "" when there are none.
QString bulletList(const QStringList &messages);
} // namespace OrderRecord
