/*
 * Converts dates to the store's local-time text and back; fromText reads any text that toText
 * writes.
 */
#include "store/core/StoreDate.h"

#include <QRegularExpression>

QString StoreDate::toText(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    const QDateTime local = dt.toLocalTime();
    // Four fraction digits hold milliseconds times ten: 123 ms becomes 1230, 5 ms becomes 0050.
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")) +
           QStringLiteral("%1").arg(local.time().msec() * 10, 4, 10, QLatin1Char('0'));
}

QDateTime StoreDate::fromText(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,9}))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QString frac = m.captured(7);
    // Only the first three fraction digits count, padded with zeros: "5" gives 500 ms, "1230"
    // gives 123.
    const int msec = frac.isEmpty() ? 0 : (frac + QStringLiteral("000")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::LocalTime);
}
