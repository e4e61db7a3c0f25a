#pragma once

#include "forms/member/ORVMembership.h"

#include <QString>

#include <optional>

class _PassengerEntity;

// How the enrolment form fills itself from the passenger and follows up picker choices, without widgets.
namespace MemberPrefill
{
struct NameParts {
    QString surname;
    QString given;
};
// The Chinese name cut after its surname (two characters for the compound surnames); both empty for a
// name shorter than two characters.
NameParts splitChineseName(const QString &chineseName);
// The pinyin name "SURNAME/GIVEN": given name after the first "/", surname before it; without a "/" or
// without text after it the surname moves into the given name. kept is the text the name helpers reuse.
struct Pinyin {
    NameParts parts;
    QString kept;
};
Pinyin splitPinyin(const QString &name);

// What choosing a nationality sets: the language for "中国" (and no province), else the province.
struct NationFollowUp {
    std::optional<QString> langCode;
    QString langText;
    std::optional<QString> provinceCode;
    QString provinceText;
    bool setsLanguage = false;
};
NationFollowUp nationFollowUp(const QString &nationText);
void apply(const NationFollowUp &followUp, ORVMembership &codes);
// Titles that set the gender control to female.
bool titleMeansFemale(const QString &title);
// Provinces that are cities themselves (their text goes into the city field too).
bool provinceIsCity(const QString &province);

// The check-in document offered by the paste alert: FOID, else PSPT; "" without a passenger.
QString checkInDocument(const _PassengerEntity *passenger);
// The text a paste puts into the field of the alert's button (1 identity card without "NI", 2 passport,
// 3 military card, 4 home-return permit).
QString pastedText(int button, const QString &document);
} // namespace MemberPrefill
