#pragma once

#include "forms/member/ORVMembership.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class _PassengerEntity;

// The enrolment record: built from the shipped template and the form's fields, its queue key, and the
// fields a stored record fills back into the form. No widgets.
namespace MemberRecord
{
// The form's texts as typed.
struct Fields {
    QString fNameC, lNameC, fName, lName, mobile, tel, address, zip, email, birthday;
    int gender = 0;
    QString id, mil, ori, pas, other, city, cn, pcardNo, crewNo;
};

enum class Mode { New, Blank, Edit };

// Element 0 of "RegGroup" of the template resource, read afresh; nullopt when it cannot be read.
std::optional<QVariantMap> templateRecord(const QString &path = QStringLiteral(":/paxRegistrationNormal.json"));
// The text without backslashes.
QString JSONEscape(const QString &text);
// The text's composed characters (a base character with its marks, or a surrogate pair) in pieces of size.
QStringList arrayBySplitting(const QString &text, int size);

// The flight entry of a new enrolment: the template's entry with flight, day, leg ("S": arrival then
// departure airport), cabin and ticket set.
QVariantMap flightEntry(const QVariantMap &templateEntry, const _PassengerEntity &passenger, const QString &departCode,
                        const QString &arrivalCode);

// Fills the template record from the fields and codes; "FLTGROUP" is left to the caller.
QVariantMap build(QVariantMap record, const Fields &fields, const ORVMembership &codes);
// The key of a blank enrolment: the stored document numbers joined.
QString documentKey(const QVariantMap &record);

// What a stored record puts back into the form.
struct FillBack {
    Fields fields;
    ORVMembership codes;
    QString lblID;
    QString lblName;
};
FillBack fillBack(const QVariantMap &stored);
} // namespace MemberRecord
