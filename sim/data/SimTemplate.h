#pragma once
#include <QDate>
#include <QString>

// Fills the date tokens of a fixture text for one flight day, so fixtures stay valid on any day.
//   {{D}} {{D+1}} {{D-3}}  yyyy-MM-dd of the day plus or minus days
//   {{DS+n}}               yyyy/MM/dd
//   {{Y+n}}                yyyyMMdd
//   {{DN+n}}               yyyy-M-d (no leading zeros)
//   {{NET-40 09:10}}       "/Date(ms+0800)/": that local time at UTC+8, as the passenger system writes dates
//   {{ISO-40 09:10}}       yyyy-MM-ddTHH:mm:ss of that time
//   {{BDAY:1988}}          1988 with the day's month and day (a birthday on the flight day)
//   {{DAY:a|b|c}}          a, b or c for a day that is yesterday, today or tomorrow (dayIndex 0, 1, 2)
// Tokens may nest ({{DAY:{{DS}} 08:18:00||}}); inner ones are filled first. Unknown tokens stay as they are.
namespace SimTemplate
{
QString render(const QString &text, const QDate &day, int dayIndex);
}
