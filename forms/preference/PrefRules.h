#pragma once

#include "forms/common/FormCheck.h"

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class _PassengerEntity;

// The rules of the passenger preference form, without widgets.
namespace PrefRules
{
// Category buttons carry tags 0 to 10; tags 4 and 8 share the language list.
constexpr int kCategoryCount = 11;
// The code-table category of a tag ("" outside 0 to 10) and the record key its pick is stored under.
QString categoryOfTag(int tag);
QString preferenceKeyOfTag(int tag);
// The options of a tag's category from the code table (empty for an unknown tag or missing category).
QVariantList optionsOfTag(int tag);

struct Inputs {
    QString phone;
    QString email;
    QString specialRequests;
    QString taboo;
};
// Phone (11 characters when given), e-mail under 51, special requests and taboo under 251 (UTF-16 units);
// marks "txtPhoneNo", "txtEmail", "txtSpecRequest", "txtTaboo".
FormCheck check(const Inputs &inputs);

// The queued record: "INDIVIDUAL" and "PREFERENCE", every leaf a text. picks maps a tag's decimal text
// to the picked code; tags without a pick leave their key out.
QVariantMap record(const _PassengerEntity &passenger, const Inputs &inputs, const QMap<QString, QString> &picks);
} // namespace PrefRules
