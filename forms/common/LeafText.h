#pragma once

#include <QString>

// Record leaves are always texts: a null text is stored as "".
inline QString leafText(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}
