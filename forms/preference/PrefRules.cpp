/*
 * Maps the preference form's eleven category tags to code-table categories and record keys, checks
 * its text inputs and assembles the queued record. The kCategories table, indexed by tag, serves
 * both lookups. record walks the tags in order and copies each picked code under its key.
 */
#include "forms/preference/PrefRules.h"

#include "forms/common/LeafText.h"
#include "forms/common/PassengerIndividual.h"
#include "store/CodeTable.h"
#include "store/records/PassengerEntity.h"

namespace
{
struct Category {
    const char *category;
    const char *key;
};

// Index = tag.
constexpr Category kCategories[PrefRules::kCategoryCount] = {
    {"称谓", "PREFERREDTITLE"},
    {"宗教信仰", "FAITH"},
    {"性格色彩", "PERSONALITY"},
    {"沟通话题", "TOPIC"},
    {"语言", "LANGUAGE"},
    {"座位位置", "SEATLOCATION"},
    {"娱乐方式", "MEDIAENTERTAINMENT"},
    {"餐食类型", "MEALTYPE"},
    {"语言", "READINGMATERIALLANGUAGE"},
    {"饮料类型", "BEVERAGE"},
    {"阅读类型", "READINGMATERIAL"},
};
} // namespace

namespace PrefRules
{

QString categoryOfTag(int tag)
{
    // An out-of-range tag gives "", which optionsOfTag treats as no category.
    if (tag < 0 || tag >= kCategoryCount)
        return QString(QLatin1String(""));
    return QString::fromUtf8(kCategories[tag].category);
}

QString preferenceKeyOfTag(int tag)
{
    if (tag < 0 || tag >= kCategoryCount)
        return QString(QLatin1String(""));
    return QString::fromLatin1(kCategories[tag].key);
}

QVariantList optionsOfTag(int tag)
{
    const QString category = categoryOfTag(tag);
    // Tags 4 and 8 both read the "语言" list while storing under different keys.
    return category.isEmpty() ? QVariantList() : CodeTable::entries(category);
}

FormCheck check(const Inputs &inputs)
{
    FormCheck result;
    // An empty phone passes. The e-mail may be up to 50 units and the two text areas up to 250
    // UTF-16 units.
    if (!inputs.phone.isEmpty() && inputs.phone.size() != 11)
        result.fail(QStringLiteral("手机号检验有错"), {QStringLiteral("txtPhoneNo")});
    if (inputs.email.size() >= 51)
        result.fail(QStringLiteral("电子邮件太长了"), {QStringLiteral("txtEmail")});
    if (inputs.specialRequests.size() >= 251)
        result.fail(QStringLiteral("其他偏好内容太长"), {QStringLiteral("txtSpecRequest")});
    if (inputs.taboo.size() >= 251)
        result.fail(QStringLiteral("禁忌内容太长"), {QStringLiteral("txtTaboo")});
    return result;
}

QVariantMap record(const _PassengerEntity &passenger, const Inputs &inputs, const QMap<QString, QString> &picks)
{
    QVariantMap individual;
    // The passenger's registration fields come first. The four keys below are inserted afterwards
    // and overwrite any entry of the same name.
    PassengerIndividual::addRegistration(individual, passenger);
    individual.insert(QStringLiteral("CHINESENAME"), leafText(passenger.chineseName()));
    individual.insert(QStringLiteral("ENGLISHNAME"), leafText(passenger.passengerName()));
    individual.insert(QStringLiteral("TELEPHONENO"), leafText(inputs.phone));
    individual.insert(QStringLiteral("EMAIL"), leafText(inputs.email));

    QVariantMap preference;
    for (int tag = 0; tag < kCategoryCount; ++tag) {
        // Picks keyed by anything other than a tag's decimal text from 0 to 10 are ignored.
        const auto it = picks.constFind(QString::number(tag));
        if (it != picks.constEnd())
            preference.insert(preferenceKeyOfTag(tag), leafText(it.value()));
    }
    // Taboo and special requests are always written, even when empty.
    preference.insert(QStringLiteral("TABOO"), leafText(inputs.taboo));
    preference.insert(QStringLiteral("SPECIALREQUESTS"), leafText(inputs.specialRequests));
    return {{QStringLiteral("INDIVIDUAL"), individual}, {QStringLiteral("PREFERENCE"), preference}};
}

} // namespace PrefRules
