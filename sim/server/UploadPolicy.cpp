/*
 * Decides how the simulator answers uploads and renders that decision in the formats the upload
 * operations expect: plain text, order-result JSON, recycling-sheet JSON and XML for the order
 * service. parse reads a policy from text and name writes it back in the same syntax. Every reply
 * builder branches on kind, and the per-order ones call acceptsOrder for each number, which the
 * two static helpers extract from the uploaded sheet.
 */
#include "sim/server/UploadPolicy.h"

#include "sim/server/SoapCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

UploadPolicy UploadPolicy::parse(const QString &text, bool *ok)
{
    UploadPolicy policy;
    *ok = true;
    // Matching is exact and case-sensitive after trimming. "accept:A1, B2,,C3" gives AcceptSome
    // with A1, B2 and C3; "accept:" alone accepts no order. Unrecognised text sets ok false and
    // returns the default Accept policy.
    const QString t = text.trimmed();
    if (t == QLatin1String("accept")) {
        policy.kind = Kind::Accept;
    } else if (t == QLatin1String("reject")) {
        policy.kind = Kind::Reject;
    } else if (t == QLatin1String("reject-sheet")) {
        policy.kind = Kind::RejectSheet;
    } else if (t.startsWith(QLatin1String("accept:"))) {
        policy.kind = Kind::AcceptSome;
        for (const QString &no : t.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts))
            policy.accepted.insert(no.trimmed());
    } else {
        *ok = false;
    }
    return policy;
}

QString UploadPolicy::name() const
{
    switch (kind) {
    case Kind::Accept:
        return QStringLiteral("accept");
    case Kind::Reject:
        return QStringLiteral("reject");
    case Kind::RejectSheet:
        return QStringLiteral("reject-sheet");
    case Kind::AcceptSome: {
        // The set's order is unspecified, so the numbers are sorted to give a stable name that
        // parse reads back to the same policy.
        QStringList nos(accepted.begin(), accepted.end());
        nos.sort();
        return QStringLiteral("accept:") + nos.join(QLatin1Char(','));
    }
    }
    return QString();
}

bool UploadPolicy::acceptsOrder(const QString &orderNo) const
{
    switch (kind) {
    case Kind::Accept:
        return true;
    case Kind::AcceptSome:
        return accepted.contains(orderNo);
    // Reject and RejectSheet accept no order.
    default:
        return false;
    }
}

QString UploadPolicy::plainReply() const
{
    return kind == Kind::Reject || kind == Kind::RejectSheet ? QStringLiteral("提交失败:模拟拒绝")
                                                             : QStringLiteral("OK");
}

QString UploadPolicy::ordersReply(const QStringList &orderNos) const
{
    QJsonObject reply;
    QJsonArray results;
    // A rejected sheet gets 20000 and an empty results array. Otherwise the sheet succeeds and
    // each number gets its own entry, so under Reject every entry carries 20001 while resCode
    // stays 10000; a number listed twice gets two entries.
    if (kind == Kind::RejectSheet) {
        reply.insert(QStringLiteral("resCode"), QStringLiteral("20000"));
        reply.insert(QStringLiteral("resMsg"), QStringLiteral("整单拒绝"));
    } else {
        reply.insert(QStringLiteral("resCode"), QStringLiteral("10000"));
        reply.insert(QStringLiteral("resMsg"), QStringLiteral("处理成功"));
        for (const QString &no : orderNos) {
            const bool ok = acceptsOrder(no);
            results.append(QJsonObject{{QStringLiteral("code"), ok ? QStringLiteral("10000") : QStringLiteral("20001")},
                                       {QStringLiteral("msg"), ok ? QStringLiteral("成功") : QStringLiteral("拒绝")},
                                       {QStringLiteral("orderNo"), no}});
        }
    }
    reply.insert(QStringLiteral("results"), results);
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

QString UploadPolicy::mealListReply() const
{
    // v_Code is a JSON number, 1 or 0, not text.
    const QJsonObject reply{{QStringLiteral("v_Code"), if02Code()}, {QStringLiteral("v_Msg"), if02Message()}};
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

int UploadPolicy::if02Code() const
{
    return kind == Kind::Reject || kind == Kind::RejectSheet ? 0 : 1;
}

QString UploadPolicy::if02Message() const
{
    return if02Code() ? QStringLiteral("成功") : QStringLiteral("模拟拒绝");
}

QString UploadPolicy::airvendReturnXml(const QStringList &orderNos) const
{
    const bool sheetOk = kind != Kind::RejectSheet;
    QString xml = QStringLiteral("<resCode>%1</resCode><resMsg>%2</resMsg>")
                      .arg(sheetOk ? QStringLiteral("10000") : QStringLiteral("20000"),
                           sheetOk ? QStringLiteral("处理成功") : QStringLiteral("整单拒绝"));
    if (!sheetOk)
        return xml;
    // transNo counts every listed order, rejected ones too: three orders give T000001, T000002 and
    // T000003, zero-padded to six digits.
    int trans = 1;
    for (const QString &no : orderNos) {
        const bool ok = acceptsOrder(no);
        xml +=
            QStringLiteral("<results><code>%1</code><msg>%2</msg><orderNo>%3</orderNo><transNo>%4</transNo></results>")
                .arg(ok ? QStringLiteral("10000") : QStringLiteral("20001"),
                     ok ? QStringLiteral("成功") : QStringLiteral("拒绝"), SoapCodec::escaped(no),
                     QStringLiteral("T%1").arg(trans++, 6, 10, QLatin1Char('0')));
    }
    return xml;
}

QStringList UploadPolicy::orderNumbersOfJson(const QString &json)
{
    QStringList nos;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    const QJsonArray masters = doc.object().value(QStringLiteral("masters")).toArray();
    for (const auto &m : masters) {
        const QJsonValue v = m.toObject().value(QStringLiteral("orderNo"));
        // A numeric orderNo becomes its text, and a master without one still yields an empty
        // string; JSON that does not parse yields no numbers.
        nos << (v.isString() ? v.toString() : v.toVariant().toString());
    }
    return nos;
}

QStringList UploadPolicy::orderNumbersOfXml(const QString &xml)
{
    // Only unprefixed <orderNo> elements holding no markup match, and the captured text is
    // returned as written, entities not decoded.
    static const QRegularExpression re(QStringLiteral("<orderNo>([^<]*)</orderNo>"));
    QStringList nos;
    for (auto it = re.globalMatch(xml); it.hasNext();)
        nos << it.next().captured(1);
    return nos;
}
