/*
 * Provides the crew feedback tab's texts and its record: the preset titles, the text each preset
 * adds, toggling that text in and out of the feedback, and the record queued with app, device,
 * flight and position details.
 */
#include "forms/feedback/FeedbackRules.h"

#include "forms/common/LeafText.h"
#include "store/Common.h"
#include "sync/soap/HttpClient.h"

#include <QSysInfo>

namespace FeedbackRules
{

QStringList presetTitles()
{
    return {QStringLiteral("旅客名单有误差"), QStringLiteral("下载速度很慢"),   QStringLiteral("没有3G信号"),
            QStringLiteral("座位图显示有误"), QStringLiteral("旅客信息不完整"), QStringLiteral("系统操作太慢"),
            QStringLiteral("程序意外退出"),   QStringLiteral("其他建议")};
}

QString presetText(const QString &title, const FlightContext &context)
{
    QString text = title + QLatin1Char('\n');
    // Without a current flight, every preset adds only its title and the line break.
    if (context.flightNo.isEmpty())
        return text;
    if (title == QStringLiteral("旅客名单有误差")) {
        // A tier missing from counts shows as an empty number.
        const QString counts = QStringLiteral("金卡%1人,银卡%2人,共%3人")
                                   .arg(context.counts.value(QStringLiteral("G")).toString(),
                                        context.counts.value(QStringLiteral("S")).toString(),
                                        context.counts.value(QStringLiteral("A")).toString());
        text += QStringLiteral("%1 %2航班,系统显示旅客人数为%3,但实际旅客人数应为:\n")
                    .arg(context.dayKey, context.flightNo, counts);
    } else if (title == QStringLiteral("下载速度很慢")) {
        text += QStringLiteral("%1 %2航班上一次下载耗时%3秒\n")
                    .arg(context.dayKey, context.flightNo, QString::number(context.lastSyncSeconds));
    } else if (title == QStringLiteral("没有3G信号")) {
        text += QStringLiteral("我现在的大致位置是:");
    }
    return text;
}

QString toggled(const QString &feedback, const QString &presetText, bool select)
{
    if (select)
        return feedback + presetText;
    // Every copy goes: removing "A\n" from "A\nB\nA\n" leaves "B\n".
    return QString(feedback).remove(presetText);
}

QString appInfo()
{
    return QStringLiteral("v%1 %2").arg(QStringLiteral(VAKO_SHORT_VERSION), QStringLiteral(VAKO_BUILD_VERSION));
}

QString devInfo()
{
    // Empty parts still take their place, which leaves doubled blanks.
    return QStringList{QSysInfo::machineHostName(), HttpClient::deviceModel(), QSysInfo::productType(),
                       QSysInfo::productVersion()}
        .join(u' ');
}

QVariantMap record(int feedbackType, const QString &text, const QDateTime &savedAt, const QString &flightNo,
                   const std::optional<QGeoCoordinate> &position)
{
    // Without a position, both coordinates are sent as "0.000000"; otherwise with six decimals,
    // e.g. 116.4 becomes "116.400000".
    const double lng = position ? position->longitude() : 0.0;
    const double lat = position ? position->latitude() : 0.0;
    return {{QStringLiteral("fbType"), QString::number(feedbackType)},
            {QStringLiteral("fbDesc"), leafText(text)},
            {QStringLiteral("logTime"), Common::getDotNetJSONStringFromNsDate(savedAt)},
            {QStringLiteral("appInfo"), appInfo()},
            {QStringLiteral("devInfo"), devInfo()},
            {QStringLiteral("fltInfo"), leafText(flightNo)},
            {QStringLiteral("lng"), QString::asprintf("%.6f", lng)},
            {QStringLiteral("lat"), QString::asprintf("%.6f", lat)}};
}

QString key(const QDateTime &savedAt)
{
    // Milliseconds are dropped, so any two moments within the same second give the same key.
    return QString::number(savedAt.toSecsSinceEpoch());
}

} // namespace FeedbackRules
