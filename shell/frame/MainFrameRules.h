#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>

// The main frame's small rules, kept apart from its widgets so they can be tested alone.
namespace MainFrameRules
{

// Top bar clock: "HH:mm" of the local time.
QString timeText(const QDateTime &now);
// "yyyy-M-dd 星期X ZONE": weekday character Sunday first, zone abbreviation shortened.
QString dateText(const QDateTime &now, const QString &zoneAbbreviation);
// Removes every ":00" and then every "00" from a zone abbreviation.
QString shortZone(const QString &abbreviation);

// Battery: level 0.0-1.0, or negative when unknown.
struct BatteryDisplay {
    QString percentText;
    int icon = 7;
};
BatteryDisplay batteryDisplay(double level);

// Top bar connection icon for a connection status (-1 offline, 0 none, 1 Wi-Fi, 2 mobile).
int connectionIcon(int connectionStatus);
// Connection status from the raw network status (0 none, 1 mobile, 2 Wi-Fi); -1 in offline mode.
int connectionStatus(bool offlineMode, int rawNetworkStatus);

// Resource name of the frame's background picture; indexes outside 0-7 give picture 0.
QString backgroundPicture(qint64 index);

// Leg chooser geometry, in the chooser's own coordinates; width is the main frame view's width.
QRectF legButtonFrame(int index, int legCount, double width);
QRectF closeButtonFrame(int legCount, double width);
// The chooser's frame in the main frame view, given the leg button's y; it never starts above the view.
QRectF chooserFrame(int legCount, double width, double legButtonY);

} // namespace MainFrameRules
