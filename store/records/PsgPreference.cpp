/*
 * Supplies the preference read side with its table name, cached column list and HistoryRecord
 * queries, and turns one row into crew-facing labelled values. keyMapping names a property in the
 * crew's language. printAvailablePreference walks the properties this class declares, keeps those
 * with a label and a usable value, and returns them keyed by that label.
 */
#include "store/records/PsgPreference.h"

#include "store/records/HistoryRecord.h"

#include <QMetaProperty>
#include <QVariant>

QString _PsgPreference::TableName()
{
    return QStringLiteral("passenger_preference_entity");
}

QStringList _PsgPreference::Columns()
{
    static const QStringList columns = mappedColumns(staticMetaObject);
    return columns;
}

QList<_PsgPreference> _PsgPreference::Query(const QString &where)
{
    return HistoryRecord::query<_PsgPreference>(where);
}

QString _PsgPreference::keyMapping(const QString &name) const
{
    // The table is filled on the first call and reused after that. Any name not in it, such as
    // psgId, flightId or createDate, gets a null QString.
    if (map.isEmpty()) {
        map = {
            {QStringLiteral("seatLocation"), QStringLiteral("座位偏好")},
            {QStringLiteral("hotelClass"), QStringLiteral("酒店偏好")},
            {QStringLiteral("lang"), QStringLiteral("沟通语言")},
            {QStringLiteral("personality"), QStringLiteral("性格色彩")},
            {QStringLiteral("taboo"), QStringLiteral("_禁忌")},
            {QStringLiteral("preferredTitle"), QStringLiteral("尊称")},
            {QStringLiteral("mealType"), QStringLiteral("餐食偏好")},
            {QStringLiteral("readingLang"), QStringLiteral("阅读语言")},
            {QStringLiteral("readingMaterial"), QStringLiteral("阅读偏好")},
            {QStringLiteral("faith"), QStringLiteral("宗教信仰")},
            {QStringLiteral("beverage"), QStringLiteral("饮料偏好")},
            {QStringLiteral("topic"), QStringLiteral("沟通话题")},
            {QStringLiteral("specialRequests"), QStringLiteral("_其他偏好")},
            {QStringLiteral("mediaEntertainment"), QStringLiteral("娱乐偏好")},
        };
    }
    return map.value(name);
}

QVariantMap _PsgPreference::printAvailablePreference() const
{
    QVariantMap out;
    const QMetaObject &mo = staticMetaObject;
    // Starting at propertyOffset covers only the properties this class declares, not those of
    // EntityObject.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty prop = mo.property(i);
        const QString label = keyMapping(QString::fromLatin1(prop.name()));
        // A null label means the property is not a preference and is not shown.
        if (label.isNull())
            continue;
        // Every labelled property is text.
        const QString text = prop.readOnGadget(this).toString();
        // For example, "1234567000" has ten characters and ends in "000", so it is skipped;
        // "12345670001" has eleven characters and is kept.
        if (text.isEmpty() || (text.size() == 10 && text.endsWith(QLatin1String("000"))))
            continue;
        out.insert(label, text);
    }
    return out;
}
