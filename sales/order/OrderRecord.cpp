/*
 * Helpers both order records share. firstMaster takes the first master entry of a template,
 * fillCustomer copies a passenger into a customer map, and bulletList wraps check messages as one
 * list.
 */
#include "sales/order/OrderRecord.h"

#include "sales/order/OrderNumber.h"
#include "store/records/PassengerEntity.h"
#include "sync/upload/UploadPayload.h"

QVariantMap OrderRecord::firstMaster(const QString &templateName)
{
    // Any missing level (resource, masters, first entry) yields an empty map.
    return UploadPayload::jsonResource(templateName).value(QStringLiteral("masters")).toList().value(0).toMap();
}

void OrderRecord::fillCustomer(QVariantMap &customer, const _PassengerEntity &p)
{
    customer.insert(QStringLiteral("ffpName"), p.Name);
    customer.insert(QStringLiteral("eName"), p.Name);
    // Only the part before the first ';' is kept. With no e-mail the key keeps whatever value the
    // map already had.
    if (!p.email.isEmpty())
        customer.insert(QStringLiteral("email"), p.email.section(u';', 0, 0));
    customer.insert(QStringLiteral("bnNo"), p.boardingNo());
    customer.insert(QStringLiteral("idCard"), p.FOID);
    customer.insert(QStringLiteral("idType"), p.FOID_Type);
    customer.insert(QStringLiteral("cName"), p.CNIN);
    customer.insert(QStringLiteral("isSTSP"),
                    OrderNumber::readInt(p.IsSTSP) >= 1 ? QStringLiteral("Y") : QStringLiteral("N"));
    customer.insert(QStringLiteral("ticketNo"), p.TKNE);
    customer.insert(QStringLiteral("cabins"), p.cabin());
    customer.insert(QStringLiteral("seatNo"), p.SeatNbr);
    customer.insert(QStringLiteral("isInvoice"), QStringLiteral("N"));
}

QString OrderRecord::bulletList(const QStringList &messages)
{
    if (messages.isEmpty())
        return QString();
    // Messages are joined with line breaks inside one <ul>; no <li> is added here.
    return QStringLiteral("<ul>") + messages.join(u'\n') + QStringLiteral("</ul>");
}
