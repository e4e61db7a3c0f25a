#pragma once

#include "store/records/AirSupplyItemEntity.h"
#include "store/records/SupplyInvEntity.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <variant>

// The recycling sheet's rules without widgets: the input checks in their order, the record built from the
// template, its queue key, and what an item cell shows and allows.
namespace RecycleSheet
{
// Shortest sheet number accepted (the supplies system's numbers have 14 digits).
inline constexpr int kMinSheetNumberLength = 14;

enum class Field { None, SheetNumber, OperatorNumber };
struct Refusal {
    QString title;
    QString message;
    Field field = Field::None; // the field that gets the orange border
};

// What the crew entered on the submit form.
struct Input {
    QString sheetNumber;    // in ASCII digits, as checkNumbers gives them
    QString operatorNumber; // the same
    QString cabin;   // the form's cabin selector
    QString remark;  // as typed
    QString flightNo; // the current flight, "" when none
};

// Only the characters 0-9; false for "". The quantity field takes no other digits.
bool isAsciiDigits(const QString &text);
// The same number in the digits 0-9 when every character (code point) of text is a decimal digit of any
// script (Unicode category Nd), as an input method may type them full-width; nullopt for "" and for anything
// else, a lone half of a surrogate pair included. The supplies system matches numbers only in ASCII digits.
std::optional<QString> asciiDigits(const QString &text);
// The two numbers as the supplies service matches them: in ASCII digits.
struct Numbers {
    QString sheetNumber;
    QString operatorNumber;
};
// The numbers in ASCII digits when both pass; else the first failed check, in order: sheet number missing,
// malformed (not digits, or fewer than 14 of them); operator number missing, malformed. Digits of any script
// pass (asciiDigits).
std::variant<Numbers, Refusal> checkNumbers(const QString &sheetNumber, const QString &operatorNumber);
// The refusal when no item has a quantity above 0.
Refusal nothingToRecycle();

// One row per item whose recNum is above 0, each a copy of the template's first "Item" row.
QVariantList itemRows(const QVariantMap &recordTemplate, const QList<_AirSupplyItemEntity> &items);
// The record: the template with the header's and the input's keys set; nullopt when no item row is made.
std::optional<QVariantMap> buildRecord(const QVariantMap &recordTemplate, const std::optional<_SupplyInvEntity> &header,
                                       const Input &input, const QList<_AirSupplyItemEntity> &items, const QDate &today);
// "number-cabin": the header's sheet number (the typed one without a header) and the record's own cabin.
QString recordKey(const std::optional<_SupplyInvEntity> &header, const QVariantMap &record);

// The remark as stored (percent-escaped UTF-8, as in a URL) and back.
QString escapedRemark(const QString &remark);
QString unescapedRemark(const QString &stored);

// "flight(segment)" when a flight is current, else "".
QString flightText(const QString &flightNo, const QString &segment);
QString confirmMessage(const QString &flightText, const QString &cabin, const QString &sheetNumber);

// ---- Item cells ----
// The loaded quantity ("36瓶x3箱"-like) when packNum is 1 or more, else "".
QString loadedText(const _AirSupplyItemEntity &item);
// proNum times packNum (when packNum is 1 or more).
qint64 greatestQuantity(const _AirSupplyItemEntity &item);
// Slider shown from a greatest quantity of 20 on.
inline bool showsSlider(qint64 greatest)
{
    return greatest >= 20;
}
// The quantity to take back as typed: the digits when the text is only ASCII digits ("" stays ""); nullopt
// for anything else, which never reaches the record.
std::optional<QString> recNumFromField(const QString &text);

// Cabin selector of the form: cabin codes; in template mode the third one (Y2, never a hand-written sheet's
// cabin) is left out.
QStringList cabinSegments(bool templateMode);
} // namespace RecycleSheet
