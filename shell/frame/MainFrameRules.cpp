/*
 * Pure helpers for the main frame: text for the clock and date, icon numbers for the battery and
 * the connection, a background picture by index, and the frames of the leg chooser and its
 * buttons. None of them keeps state. The geometry functions share the leg width and pitches, so
 * the leg buttons, the close button and the chooser agree on rows of three.
 */
#include "shell/frame/MainFrameRules.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace MainFrameRules
{

namespace
{
const QString kWeeksChn = QStringLiteral("天一二三四五六");
constexpr double kLegWidth = 236;
constexpr double kLegPitchX = 251;
constexpr double kLegPitchY = 60;
} // namespace

QString timeText(const QDateTime &now)
{
    const QTime t = now.time();
    // Hours and minutes are zero-padded to two digits: 9:05 gives "09:05".
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString shortZone(const QString &abbreviation)
{
    QString z = abbreviation;
    // For example, "GMT+08:00" becomes "GMT+08", and "+0800" becomes "+8".
    z.remove(QStringLiteral(":00"));
    z.remove(QStringLiteral("00"));
    return z;
}

QString dateText(const QDateTime &now, const QString &zoneAbbreviation)
{
    const QDate d = now.date();
    // Qt counts Monday as 1 and Sunday as 7; the character list starts with Sunday.
    const QChar weekday = kWeeksChn.at(d.dayOfWeek() % 7);
    return QStringLiteral("%1-%2-%3 星期%4 %5")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(weekday)
        .arg(shortZone(zoneAbbreviation));
}

BatteryDisplay batteryDisplay(double level)
{
    // The level is truncated to a whole percent, so 0.5 gives 50 with icon 8. The unknown value of
    // -1.0 gives -100, which abs shows as "100".
    const int percent = static_cast<int>(level * 100);
    BatteryDisplay b;
    b.percentText = QString::number(std::abs(percent));
    if (percent >= 41 && percent <= 89)
        b.icon = 8;
    else if (percent >= 16 && percent <= 40)
        b.icon = 9;
    else if (percent >= 0 && percent <= 15)
        b.icon = 10;
    else
        b.icon = 7; // full, or unknown (reported as -1.0)
    return b;
}

int connectionIcon(int connectionStatus)
{
    // Takes the values from connectionStatus: -1 (offline) gives 11, 1 (Wi-Fi) gives 3, 2 (mobile)
    // gives 4, and anything else gives 2.
    switch (connectionStatus) {
    case -1:
        return 11;
    case 1:
        return 3;
    case 2:
        return 4;
    default:
        return 2;
    }
}

int connectionStatus(bool offlineMode, int rawNetworkStatus)
{
    // Offline mode wins over whatever the network reports.
    if (offlineMode)
        return -1;
    switch (rawNetworkStatus) {
    case 1:
        return 2; // mobile network
    case 2:
        return 1; // Wi-Fi
    default:
        return 0;
    }
}

QString backgroundPicture(qint64 index)
{
    static const QStringList pictures{QStringLiteral("SkyHD.jpg"),     QStringLiteral("bg_fog.jpg"),
                                      QStringLiteral("bg_flower.jpg"), QStringLiteral("bg_mw.jpg"),
                                      QStringLiteral("bg_star.jpg"),   QStringLiteral("bg_vacation.jpg"),
                                      QStringLiteral("bg_blur.jpg"),   QStringLiteral("bg_dew.jpg")};
    // Any index outside the list falls back to the first picture.
    if (index < 0 || index >= pictures.size())
        index = 0;
    return pictures.at(index);
}

QRectF legButtonFrame(int index, int legCount, double width)
{
    // One to three legs share one row whose offset depends on the count; more legs continue in rows of
    // three from the left edge.
    double x0 = 0;
    // With a width of 1024 and 2 legs, x0 = 1 * ((1024 - 30 - 472) / 2) = 261, so the buttons
    // start at x 276 and 527. With three legs, or more than three, x0 is 0.
    if (legCount >= 1 && legCount <= 3)
        x0 = (3 - legCount) * ((width - 30 - kLegWidth * legCount) / 2);
    // The row is index / 3, so the fifth leg (index 4) goes in the second row at y 70.
    return QRectF(x0 + (index % 3) * kLegPitchX + 15, (index / 3) * kLegPitchY + 10, kLegWidth, 50);
}

QRectF closeButtonFrame(int legCount, double width)
{
    // With 4 legs there is one extra row, so the close button sits at y 130, below the second row
    // of legs, which spans 70 to 120.
    const int rows = legCount / 3;
    return QRectF((width - 137) / 2, (rows + 1) * kLegPitchY + 10, 137, 30);
}

QRectF chooserFrame(int legCount, double width, double legButtonY)
{
    // Each full row of three adds 60: with 4 legs the frame starts 60 higher and is 220 tall.
    const double grow = (legCount / 3) * kLegPitchY;
    // Grown upwards it must still start on the screen.
    return QRectF(0, qMax(0.0, legButtonY - grow), width, 100 + 2 * grow);
}

} // namespace MainFrameRules
