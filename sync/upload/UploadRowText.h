#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

// What one queued record shows in the upload list.
struct UploadRow {
    QString title;
    QString detail;
    // Feedback rows are one text block (detail only).
    bool singleText = false;
    // A service event without events shows only the row's background strip.
    bool stripOnly = false;
};

// The upload list's texts: row texts per kind, the code table's Chinese texts and the row buttons.
namespace UploadRowText {

using CodeMapping = QMap<QString, QString>;

// The code-table categories read, in order; a later one overwrites an equal code of an earlier one.
QStringList codeCategories();
// Code -> "chn" from a code table (category name -> entries with "code" and "chn").
CodeMapping codeMapping(const QVariantMap &codeTable);
// The same from the resource ":/code.plist"; empty when it is missing.
CodeMapping codeMappingFromResource();

UploadRow rowFor(int kind, const QVariantMap &record, const CodeMapping &codeMapping);

// "yyyy-MM-dd" -> "yyyyMMdd"; empty stays empty.
QString flightDateText(const QString &flightDate);
// "10" 正常, "20" 取消, "50" 退单; "" for anything else.
QString orderStatusText(const QString &orderStatus);

// The row button's title, or "" when the row has none: "查看" on orders, "修改" on recycling sheets and,
// in edit mode, on enrolments.
QString rowButtonTitle(int kind, bool editing);
// The button tag that names a row: 100000000 + kind * 10000 + row; and back.
int buttonTag(int kind, int row);
std::pair<int, int> kindAndRowOfTag(int tag);

} // namespace UploadRowText
