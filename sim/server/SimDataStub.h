/*
 * Compiled only when VAKO_SIM_STUB_DATA is defined, gives the server a SimData with fixed answers
 * and the SimPage type used for portal replies. answer keys on service and operation. "supplies"
 * answers only IF03, and any service other than "main" gets a null string, which the server turns
 * into a fault. "main" answers two fixed operations or checks a fltn parameter against the day set
 * by setToday.
 */
#pragma once

// Stand-in for the simulator's data side while it is not in the tree; only the contract's basics.
#ifdef VAKO_SIM_STUB_DATA

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct SimPage
{
    // Defaults to 404, so the empty page that portalPage returns reads as not found.
    int status = 404;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

class SimData
{
public:
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today; }
    // Ignores the folder and always reports success.
    bool load(const QString & = QString()) { return true; }

    QString answer(const QString &operation, const QMap<QString, QString> &params, const QString &service) const
    {
        if (service == QLatin1String("supplies"))
            return operation == QLatin1String("IF03") ? QStringLiteral("{}") : QString();
        if (service != QLatin1String("main"))
            return QString();
        if (operation == QLatin1String("HelloWorld"))
            return QStringLiteral("Hello World");
        if (operation == QLatin1String("GetAppVersion"))
            return QStringLiteral("2.1.3");
        if (params.contains(QStringLiteral("fltn"))) {
            // "QV5101" matches (two-character code "QV", then "5101"), and so does "5101" alone.
            // "QV123456" fails with six digits, and "qv5101" fails on the lower case.
            static const QRegularExpression valid(QStringLiteral("^([A-Z0-9]{2})?[0-9]{1,5}$"));
            const QString fltn = params.value(QStringLiteral("fltn"));
            if (!valid.match(fltn).hasMatch())
                return QStringLiteral("ERR:InvalidFlightNO");
            // Only QV5101 asked for on the set day returns a flight; any other valid number, and
            // any other day, gets [].
            if (fltn == QLatin1String("QV5101") && params.value(QStringLiteral("fltdate")) == dayText())
                return QStringLiteral("[{\"FlightNo\":\"QV5101\",\"DepApt\":\"PEK\",\"ArrApt\":\"SHA\"}]");
        }
        return QStringLiteral("[]");
    }

    QStringList flightLines() const { return {QStringLiteral("flight QV5101 day %1").arg(dayText())}; }

    SimPage portalPage(const QByteArray &, const QString &, const QMap<QString, QString> &,
                       const QMap<QString, QString> &) const
    {
        return SimPage();
    }

private:
    QString dayText() const { return m_today.toString(QStringLiteral("yyyy-MM-dd")); }
    QDate m_today = QDate::currentDate();
};

#endif
