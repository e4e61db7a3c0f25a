#pragma once

#include "forms/common/FormCheck.h"

#include <QDateTime>
#include <QString>

// The checks of the enrolment form's three pages, without widgets. Inputs are marked by their outlet names.
namespace MemberRules
{
struct PersonalData {
    QString lName, fName, title, birthday, pcardNo, nationText, city, mobile, tel, email, zip, address;
    bool hasLang = false;
    bool hasNation = false;
    bool hasProvince = false;
};
struct Documents {
    QString id, pas, mil, ori, other;
};

FormCheck checkPage0(const PersonalData &data, const QDateTime &now);
FormCheck checkPage1(const Documents &documents);
FormCheck checkPage2(const QString &crewNo);

// Whole years between the birthday ("yyyy-MM-dd", device time) and now, counted in 365-day blocks, as an
// absolute value; an unreadable text counts as 0.
int ageInYears(const QString &birthday, const QDateTime &now);
// The linked card rule for that age: "" when it passes, else its message.
QString linkedCardMessage(int years, const QString &card);
// The 12-character card's check: its second character equals the rest of the number (second character
// read as 0) modulo 7.
bool linkedCardDigitPasses(const QString &card);
bool isEmailForm(const QString &text);
} // namespace MemberRules
