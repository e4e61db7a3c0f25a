/*
 * Turns each queued record into the two texts of an upload-list row, with rowFor choosing one
 * formatter per kind, and supplies the helpers the list needs around it. Records are read through
 * at and textAt, which walk nested dictionaries and fall back to an empty text, so a malformed
 * record still gives a row instead of failing. Preference and service-event rows translate codes
 * through a CodeMapping built from the code table. Row buttons carry a numeric tag that encodes
 * kind and row, and kindAndRowOfTag decodes it.
 */
#include "sync/upload/UploadRowText.h"

#include "sync/upload/AirvendResponseItem.h"
#include "sync/upload/UploadPayload.h"

#include "platform/PlistIO.h"

#include <QDate>
#include <QUrl>
#include <QVariantList>

namespace UploadRowText {

namespace
{
// Added to every button tag; kindAndRowOfTag subtracts it before splitting.
constexpr int kTagBase = 100000000;

// A field's text; "" when missing.
QString text(const QVariant &value)
{
    // Null and empty both become "", so callers never have to tell a missing field from an empty
    // one.
    const QString t = AirvendResponseItem::textOf(value);
    return t.isNull() ? QLatin1String("") : t;
}

QVariant at(const QVariantMap &record, std::initializer_list<const char *> path)
{
    // Walks the path one key at a time. If any step is not a dictionary, the walk ends with an
    // invalid QVariant; for example, at(r, {"flight", "flightNo"}) with r.flight a string gives
    // invalid, and textAt turns that into "".
    QVariant node = record;
    for (const char *key : path) {
        if (node.typeId() != QMetaType::QVariantMap)
            return {};
        node = node.toMap().value(QString::fromLatin1(key));
    }
    return node;
}

QString textAt(const QVariantMap &record, std::initializer_list<const char *> path)
{
    return text(at(record, path));
}

QVariant firstOf(const QVariant &list)
{
    // Only a real list is looked at; an empty list or any other type gives an invalid QVariant.
    if (list.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList entries = list.toList();
    return entries.isEmpty() ? QVariant() : entries.first();
}

QString mapped(const CodeMapping &mapping, const QVariant &code)
{
    // A code missing from the mapping shows as "".
    return mapping.value(text(code), QLatin1String(""));
}

// Amounts are shown as stored, with no rounding or number formatting.
QString money(const QVariant &value)
{
    return text(value);
}

UploadRow enrolmentRow(const QVariantMap &r)
{
    // The title is PF and PG, then FN and GN, with one space between the two pairs; the space
    // stays when parts are missing, so only FN "LI" gives " LI".
    return {QStringLiteral("%1%2 %3%4").arg(textAt(r, {"PF"}), textAt(r, {"PG"}), textAt(r, {"FN"}), textAt(r, {"GN"})),
            QStringLiteral("%1 %2 %3").arg(textAt(r, {"ID"}), textAt(r, {"MP"}), textAt(r, {"A1"}))};
}

UploadRow preferenceRow(const QVariantMap &r, const CodeMapping &mapping)
{
    const QVariantMap preference = at(r, {"PREFERENCE"}).toMap();
    QString codes;
    // Every preference entry except TABOO and SPECIALREQUESTS is treated as a code and shown by
    // its mapped text, in the map's ascending key order, each followed by a space; the special
    // requests are then appended as free text.
    for (auto it = preference.cbegin(); it != preference.cend(); ++it) {
        if (it.key() == QLatin1String("TABOO") || it.key() == QLatin1String("SPECIALREQUESTS"))
            continue;
        codes += mapped(mapping, it.value()) + QLatin1Char(' ');
    }
    return {textAt(r, {"INDIVIDUAL", "ENGLISHNAME"}) + textAt(r, {"INDIVIDUAL", "CHINESENAME"}),
            codes + text(preference.value(QStringLiteral("SPECIALREQUESTS")))};
}

UploadRow serviceEventRow(const QVariantMap &r, const CodeMapping &mapping)
{
    const QVariant event = firstOf(at(r, {"PASSENGERSERVICEEVENTINFO", "SERVICEEVENT"}));
    // Only the first event is shown; when there is none, or it is not a dictionary, the row has no
    // texts and is flagged strip-only.
    if (event.typeId() != QMetaType::QVariantMap) {
        UploadRow row;
        row.stripOnly = true;
        return row;
    }
    const QVariantMap e = event.toMap();
    return {textAt(r, {"PASSENGERSERVICEEVENTINFO", "INDIVIDUAL", "ENGLISHNAME"}) +
                textAt(r, {"PASSENGERSERVICEEVENTINFO", "INDIVIDUAL", "CHINESENAME"}),
            QStringLiteral("%1 %2").arg(mapped(mapping, e.value(QStringLiteral("EVENTSEVERITY"))),
                                        text(e.value(QStringLiteral("EVENTDESCRIPTION"))))};
}

UploadRow feedbackRow(const QVariantMap &r)
{
    UploadRow row;
    row.singleText = true;
    // Coordinates are shown with two decimals, and a missing lng or lat reads as 0.00; for
    // example, lng 121.456 shows as 121.46.
    row.detail = QStringLiteral("%1\n%2 %3,%4")
                     .arg(textAt(r, {"fbDesc"}), textAt(r, {"fltInfo"}), QString::number(at(r, {"lng"}).toDouble(), 'f', 2),
                          QString::number(at(r, {"lat"}).toDouble(), 'f', 2));
    return row;
}

UploadRow upgradeRow(const QVariantMap &r)
{
    // Only the first payment is used, for both the currency and the amount.
    const QVariantMap payment = firstOf(at(r, {"payments"})).toMap();
    const QString currency = text(payment.value(QStringLiteral("currency")));
    const QString date = flightDateText(textAt(r, {"flight", "flightDate"}));
    const QString flightNo = textAt(r, {"flight", "flightNo"});
    const QString seat = textAt(r, {"cart", "seatUpgrade", "newSeatNo"});
    const QString amount = money(payment.value(QStringLiteral("totalAmount")));
    const QString status = orderStatusText(textAt(r, {"orderStatus"}));
    UploadRow row;
    row.title = textAt(r, {"customer", "eName"}) + textAt(r, {"customer", "cName"});
    // With currency QVP the invoice-number part is left out; every other currency, an empty one
    // included, shows the new ticket number.
    if (currency == QLatin1String("QVP"))
        row.detail = QStringLiteral("[%1] %2航班升舱至%3，支付%4%5 %6").arg(date, flightNo, seat, amount, currency, status);
    else
        row.detail = QStringLiteral("[%1] %2航班升舱至%3，支付%4%5，发票号%6 %7")
                         .arg(date, flightNo, seat, amount, currency, textAt(r, {"cart", "seatUpgrade", "newTicketNo"}),
                              status);
    return row;
}

UploadRow shoppingRow(const QVariantMap &r)
{
    QString cash = QLatin1String("");
    QString points = QLatin1String("");
    // Each QVP payment sets points and every other payment sets cash, so with several payments of
    // one kind the last one wins; a kind with no payment stays "".
    for (const QVariant &p : at(r, {"payments"}).toList()) {
        const QVariantMap payment = p.toMap();
        if (text(payment.value(QStringLiteral("currency"))) == QLatin1String("QVP"))
            points = money(payment.value(QStringLiteral("totalAmount")));
        else
            cash = money(payment.value(QStringLiteral("totalAmount")));
    }
    return {QStringLiteral("%1 %2").arg(textAt(r, {"customer", "ffpName"}), textAt(r, {"customer", "ffpNo"})),
            QStringLiteral("消费%1元，积分%2点").arg(cash, points)};
}

UploadRow recycleRow(const QVariantMap &r)
{
    // Depict is decoded from percent-encoding, its bytes read as UTF-8. The item count is the
    // length of the Item list, 0 when Item is missing or not a list.
    const QString depict = QUrl::fromPercentEncoding(textAt(r, {"Depict"}).toUtf8());
    return {QStringLiteral("[%1] %2 #%3").arg(textAt(r, {"DisDate"}), textAt(r, {"Flight"}), textAt(r, {"ProCode"})),
            QStringLiteral("%1舱共回收%2种物资 %3")
                .arg(textAt(r, {"Cabin"}), QString::number(at(r, {"Item"}).toList().size()), depict)};
}
} // namespace

QStringList codeCategories()
{
    return {QStringLiteral("座位位置"),     QStringLiteral("语言"),           QStringLiteral("性格色彩"),
            QStringLiteral("餐食类型"),     QStringLiteral("阅读类型"),       QStringLiteral("宗教信仰"),
            QStringLiteral("称谓"),         QStringLiteral("服务事件类型"),   QStringLiteral("事件严重级别"),
            QStringLiteral("一般服务事件状态"), QStringLiteral("娱乐方式"), QStringLiteral("饮料类型"),
            QStringLiteral("沟通话题")};
}

CodeMapping codeMapping(const QVariantMap &codeTable)
{
    CodeMapping mapping;
    for (const QString &category : codeCategories()) {
        const QVariant entries = codeTable.value(category);
        // A category missing from the table, or one that is not a list, is skipped without error.
        if (entries.typeId() != QMetaType::QVariantList)
            continue;
        for (const QVariant &entry : entries.toList()) {
            const QVariantMap e = entry.toMap();
            const QString code = AirvendResponseItem::textOf(e.value(QStringLiteral("code")));
            // Entries with no code text are dropped; a missing chn maps the code to "".
            if (!code.isNull())
                mapping.insert(code, text(e.value(QStringLiteral("chn"))));
        }
    }
    return mapping;
}

CodeMapping codeMappingFromResource()
{
    const std::optional<QVariant> table = PlistIO::readFile(QStringLiteral(":/code.plist"));
    // A missing or unreadable resource gives an empty mapping, so every mapped code then shows as
    // "".
    return table ? codeMapping(table->toMap()) : CodeMapping();
}

UploadRow rowFor(int kind, const QVariantMap &record, const CodeMapping &mapping)
{
    switch (kind) {
    case UploadKind::MembershipApplication:
        return enrolmentRow(record);
    case UploadKind::PassengerPreference:
        return preferenceRow(record, mapping);
    case UploadKind::ServiceEvent:
        return serviceEventRow(record, mapping);
    case UploadKind::Feedback:
        return feedbackRow(record);
    case UploadKind::UpgradeInvoice:
        return upgradeRow(record);
    case UploadKind::ShoppingOrder:
        return shoppingRow(record);
    case UploadKind::SupplyRecycle:
        return recycleRow(record);
    default:
        // An unknown kind gives a row with empty texts and both flags false.
        return {};
    }
}

QString flightDateText(const QString &flightDate)
{
    if (flightDate.isEmpty())
        return QLatin1String("");
    // A text that is not in yyyy-MM-dd form does not give a valid date and is shown unchanged.
    const QDate date = QDate::fromString(flightDate, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : flightDate;
}

QString orderStatusText(const QString &orderStatus)
{
    if (orderStatus == QLatin1String("10"))
        return QStringLiteral("正常");
    if (orderStatus == QLatin1String("20"))
        return QStringLiteral("取消");
    if (orderStatus == QLatin1String("50"))
        return QStringLiteral("退单");
    return QLatin1String("");
}

QString rowButtonTitle(int kind, bool editing)
{
    if (UploadKind::isOrderKind(kind))
        return QStringLiteral("查看");
    // Recycling sheets get the edit title whether or not editing is on; enrolments get it only
    // while editing.
    if (kind == UploadKind::SupplyRecycle || (kind == UploadKind::MembershipApplication && editing))
        return QStringLiteral("修改");
    return QLatin1String("");
}

int buttonTag(int kind, int row)
{
    // The row has to stay below 10000 for the tag to decode back to the same kind and row; for
    // example, kind 6 and row 3 give 100060003.
    return kTagBase + kind * 10000 + row;
}

std::pair<int, int> kindAndRowOfTag(int tag)
{
    // Reverses buttonTag: 100060003 minus the base is 60003, which splits into kind 6 and row 3.
    const int n = tag - kTagBase;
    return {n / 10000, n % 10000};
}

} // namespace UploadRowText
