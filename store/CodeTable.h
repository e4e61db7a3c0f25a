#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The shipped code table (":/code.plist"): category → entries {"code", "chn", "eng"}, in the table's order.
// Read once and kept; a table that cannot be read answers empty lists and texts.
class CodeTable
{
public:
    // The entries of one category (each a map with "code", "chn", "eng").
    static QVariantList entries(const QString &category);
    // The Chinese text of a code within a category ("" when not found).
    static QString chn(const QString &category, const QString &code);
    // The Chinese text of a code in any category; codes are unique across categories.
    static QString chn(const QString &code);
    // The whole table.
    static QVariantMap table();
    // Reads another table instead of the shipped one (tests); an empty path goes back to the shipped one.
    static void setSourcePath(const QString &path);
};
