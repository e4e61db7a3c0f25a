/*
 * Turns weather and contact records and airport map names into the title and detail texts of the
 * data table. It also keeps the fixed list of map names and the rule for finding each map's
 * resource file. The screens call these functions only for texts, and nothing here holds state.
 */
#include "shell/info/InfoRows.h"

#include "store/records/StationContactEntity.h"
#include "store/records/WeatherEntity.h"

#include <QRegularExpression>
#include <QtMath>

namespace InfoRows
{

int fahrenheit(const QString &celsius)
{
    // Takes the leading number after optional spaces and sign, with or without a fraction: "-3.5℃"
    // gives -3.5 × 9 / 5 + 32 = 25.7, rounded to 26; "25" gives 77; a text with no number gives
    // 32.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = leadingNumber.match(celsius);
    const double c = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    return qRound(c * 9.0 / 5.0 + 32.0);
}

Row weatherRow(const _WeatherEntity &weather)
{
    // The first arg fills %1 and %2 with the Celsius texts as they stand, and the next two fill %3
    // and %4: condition "晴", low "20", high "30" gives "晴20~30℃/68~86F".
    return {weather.city, weather.condition + QStringLiteral("%1~%2℃/%3~%4F")
                                                  .arg(weather.lowT, weather.highT)
                                                  .arg(fahrenheit(weather.lowT))
                                                  .arg(fahrenheit(weather.highT))};
}

Row contactRow(const _StationContactEntity &contact)
{
    return {QStringLiteral("%1 %2").arg(contact.region, contact.linkman), contact.tel};
}

Row mapRow(const QString &name)
{
    return {name, QStringLiteral("航站地图")};
}

QStringList airportMapNames()
{
    return {QStringLiteral("hk_airport"),
            QStringLiteral("BKK曼谷"),
            QStringLiteral("CDG巴黎"),
            QStringLiteral("CAN广州"),
            QStringLiteral("CCU加尔各答"),
            QStringLiteral("CTS札幌"),
            QStringLiteral("DXB_T1迪拜"),
            QStringLiteral("FRA法兰克福"),
            QStringLiteral("FSZ静冈"),
            QStringLiteral("GMP金浦2F"),
            QStringLiteral("GMP金浦3F"),
            QStringLiteral("GOQ格尔木"),
            QStringLiteral("HKG香港"),
            QStringLiteral("HND羽田"),
            QStringLiteral("HNL夏威夷"),
            QStringLiteral("ICN仁川"),
            QStringLiteral("KIJ新泻"),
            QStringLiteral("LAX洛杉矶"),
            QStringLiteral("LHR伦敦"),
            QStringLiteral("MFM澳门"),
            QStringLiteral("MOW_SVO莫斯科"),
            QStringLiteral("MWX光州务安"),
            QStringLiteral("NGO名古屋"),
            QStringLiteral("NRT东京"),
            QStringLiteral("OKJ冈山"),
            QStringLiteral("PEK_北京出发"),
            QStringLiteral("PEK_北京到达"),
            QStringLiteral("PNH_Airside金边登机区"),
            QStringLiteral("PNH_Landside金边办票区"),
            QStringLiteral("PVG_T1浦东"),
            QStringLiteral("PVG_T2浦东"),
            QStringLiteral("REP暹粒"),
            QStringLiteral("SGN胡志明"),
            QStringLiteral("SHA_T1虹桥"),
            QStringLiteral("SHA_T2虹桥"),
            QStringLiteral("SYD_T1悉尼"),
            QStringLiteral("SZX深圳"),
            QStringLiteral("TAE大邱"),
            QStringLiteral("TPE台北桃园"),
            QStringLiteral("TSA台北松山"),
            QStringLiteral("YVR温哥华")};
}

QStringList filterMaps(const QString &search)
{
    const QStringList all = airportMapNames();
    // Only the emptiness test trims; the match uses the text as typed, so " 北京" with its leading
    // space matches no name.
    if (search.trimmed().isEmpty())
        return all;
    QStringList out;
    for (const QString &name : all) {
        if (name.contains(search, Qt::CaseSensitive))
            out.append(name);
    }
    return out;
}

QString mapResourcePath(const QString &name)
{
    // The name is used as it stands: "BKK曼谷" gives ":/maps/BKK曼谷.jpg".
    const QString type = name == QLatin1String("hk_airport") ? QStringLiteral("pdf") : QStringLiteral("jpg");
    return QStringLiteral(":/maps/%1.%2").arg(name, type);
}

} // namespace InfoRows
