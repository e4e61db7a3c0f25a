#pragma once

#include <QDateTime>
#include <QString>

// Date properties are stored as text "yyyy-MM-dd HH:mm:ss.SSSS" (four fraction digits) in local time.
class StoreDate
{
public:
    // Empty for an invalid date.
    static QString toText(const QDateTime &dt);
    // Invalid when the text does not hold that pattern.
    static QDateTime fromText(const QString &text);
};
