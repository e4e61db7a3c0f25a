/*
 * Holds the display rules for the passenger detail pane: card tier and loyalty text, contact and
 * gender texts, the composed avatar picture, the flag icons and their placement, whether the
 * upgrade button shows, and the tab order and direction of tab changes. Most functions read only
 * the passenger entity; loyaltyLine also reads the code table, and upgradeHidden queries
 * DataManager. vakoPsgInfo calls them and puts the results into widgets.
 */
#include "flight/detail/PsgInfoRules.h"

#include "platform/ui/Images.h"
#include "store/CodeTable.h"
#include "store/Common.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"
#include "store/records/SeatUpGradePrice.h"
#include "sync/DataManager.h"

#include <QHash>
#include <QPainter>

namespace PsgInfoRules
{

namespace
{

const QString kNullText = QStringLiteral("(null)");

bool isPlatinumNumber(const QString &number)
{
    return number.startsWith(u'P');
}

} // namespace

bool isEconomy(const _PassengerEntity &p)
{
    return p.GetCabinClass() == QLatin1String("Y");
}

Tier tier(const _PassengerEntity &p)
{
    const bool economy = isEconomy(p);
    // Seat images come in an economy set (e_) and another set (f_) with the same numbers, e.g. a
    // gold card in cabin class Y gets "e_2.png".
    const auto seat = [economy](int n) {
        return (economy ? QStringLiteral("e_%1.png") : QStringLiteral("f_%1.png")).arg(n);
    };
    // The number prefix is checked before the card type, so a "P" number is top tier whatever
    // ffType says.
    if (isPlatinumNumber(p.FFNo))
        return {QStringLiteral("Orvan尊享"), seat(2), true, true};
    const QString type = p.ffType();
    if (type == QLatin1String("G"))
        return {QStringLiteral("金卡"), seat(2), true, false};
    if (type == QLatin1String("S"))
        return {QStringLiteral("银卡"), seat(3), false, false};
    if (type == QLatin1String("C"))
        return {QStringLiteral("普卡"), seat(1), false, false};
    return {QString(), seat(1), false, false};
}

QString writtenBackFFNo(const _PassengerEntity &p)
{
    if (!isPlatinumNumber(p.FFNo))
        return p.FFNo;
    // When FFNo starts with "P", the "P" is dropped from ffNo() if that also starts with one, and
    // otherwise from FFNo itself; e.g. FFNo "P123" with ffNo() "P123" gives "123".
    return isPlatinumNumber(p.ffNo()) ? p.ffNo().mid(1) : p.FFNo.mid(1);
}

bool hasPartnerStatus(const _PassengerEntity &p)
{
    return !p.stsp().isEmpty() && p.stsp() != kNullText;
}

QString partnerName(const QString &owner)
{
    static const QHash<QString, QString> partners = {
        {QStringLiteral("dl"), QStringLiteral("达美航空")},     {QStringLiteral("af"), QStringLiteral("法航")},
        {QStringLiteral("cz"), QStringLiteral("南航")},         {QStringLiteral("su"), QStringLiteral("俄航")},
        {QStringLiteral("ci"), QStringLiteral("华航")},         {QStringLiteral("am"), QStringLiteral("墨西哥航空")},
        {QStringLiteral("ke"), QStringLiteral("大韩航空")},     {QStringLiteral("kl"), QStringLiteral("荷航")},
        {QStringLiteral("az"), QStringLiteral("意航")},         {QStringLiteral("kq"), QStringLiteral("肯尼亚航空")},
        {QStringLiteral("me"), QStringLiteral("中东航空")},     {QStringLiteral("ok"), QStringLiteral("捷克航空")},
        {QStringLiteral("ro"), QStringLiteral("罗马尼亚航空")}, {QStringLiteral("sv"), QStringLiteral("沙特航空")},
        {QStringLiteral("ux"), QStringLiteral("欧罗巴航空")},   {QStringLiteral("vn"), QStringLiteral("越南航空")}};
    // Keys are lower-case two-letter codes and the lookup is exact, so an owner in another case or
    // not listed yields an empty string.
    return partners.value(owner);
}

QString loyaltyLine(const _PassengerEntity &p, const Tier &t)
{
    if (hasPartnerStatus(p)) {
        const QString partner = partnerName(p.stspOwner());
        if (!partner.isEmpty())
            return QStringLiteral("%1会员").arg(partner);
    }
    // Parts are joined by single spaces, and the tier is left out when it has no text; e.g.
    // airline "XX", tier "金卡" and number "123" give "XX 金卡 123".
    QString line = p.ffAirline();
    if (!t.text.isEmpty())
        line += u' ' + t.text;
    line += u' ' + p.ffNo();
    if (!p.pa.isEmpty()) {
        // The first code-table entry whose trimmed code equals pa adds its chn text in brackets;
        // with no match nothing is added.
        for (const QVariant &entry : CodeTable::entries(QStringLiteral("旅客标签"))) {
            const QVariantMap m = entry.toMap();
            if (m.value(QStringLiteral("code")).toString().trimmed() == p.pa) {
                line += QStringLiteral(" (%1)").arg(m.value(QStringLiteral("chn")).toString());
                break;
            }
        }
    }
    return line;
}

QString phoneText(const QString &passengerTel)
{
    QString tel = passengerTel;
    tel.remove(u'/');
    // The marks are tested on the number as given, "**" before "*" since it also begins with one;
    // e.g. "**139/1" becomes "1391 (号码错误！)".
    if (passengerTel.startsWith(QLatin1String("**")))
        return tel.mid(2) + QStringLiteral(" (号码错误！)");
    if (passengerTel.startsWith(u'*'))
        return tel.mid(1) + QStringLiteral(" (是否真实？)");
    return tel;
}

QString genderText(const QString &gender)
{
    if (!gender.contains(u'/'))
        return QStringLiteral("-");
    return Common::getValueFromSlashSeperateString(gender, false);
}

QString figureImage(const _PassengerEntity &p)
{
    const QString text =
        p.gender().contains(u'/') ? Common::getValueFromSlashSeperateString(p.gender(), false) : QString();
    // Only the text after the slash decides, and a gender without "/" counts as not female;
    // isChild is tested before isBaby.
    if (text == u"女") {
        if (p.isChild)
            return QStringLiteral("girl.png");
        return p.isBaby ? QStringLiteral("baby.png") : QStringLiteral("woman.png");
    }
    return p.isChild ? QStringLiteral("boy.png") : QStringLiteral("man.png");
}

QImage avatar(const QString &seatImage, const QString &figure)
{
    const QImage seat = Images::imageNamed(seatImage);
    if (seat.isNull())
        return QImage();
    QImage out(seat.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), seat);
    painter.setOpacity(0.8);
    // The figure is scaled into 101 by 128, the size of the pane's avatar view; opacity is reset
    // before the close mark so that mark is drawn fully opaque.
    painter.drawImage(QRect(0, 0, 101, 128), Images::imageNamed(figure));
    painter.setOpacity(1.0);
    painter.drawImage(QRect(18, 64, 69, 22), Images::imageNamed(QStringLiteral("close.png")));
    return out;
}

Flags flags(const _PassengerEntity &p, bool highTier, const Flags &current)
{
    Flags out = current;
    // The texts are carried over from current, but the icon list starts empty, so calling again
    // never doubles icons.
    out.icons.clear();
    const auto add = [&out](bool condition, int icon) {
        if (condition)
            out.icons << icon;
        return condition;
    };
    add(isPlatinumNumber(p.ffNo()), 3);
    add(isEconomy(p) && !highTier && hasPartnerStatus(p), 18);
    add(p.cabin() == QLatin1String("F"), 10);
    add(p.cabin() == QLatin1String("A"), 12);
    add(p.cabin() == QLatin1String("P"), 22);
    add(!p.transit.isEmpty(), 7);
    add(!p.specialMealCode().isEmpty(), 21);
    // The wheelchair text is appended after a space to what lblSpecial held, and the stretcher
    // note follows it, while an unaccompanied passenger replaces the whole text.
    if (add(!p.wheelchair().isEmpty(), 23))
        out.special = QStringLiteral("%1 %2").arg(out.special, p.wheelchair());
    if (add(!p.stretcher().isEmpty(), 20))
        out.special = QStringLiteral("%1担架").arg(out.special);
    if (add(p.isSingle, 20))
        out.special = QStringLiteral("无人陪伴");
    if (add(p.isBaby, 15))
        out.hasBaby = QStringLiteral("是");
    if (add(p.isChild, 14))
        out.isChild = QStringLiteral("是");
    add(p.isBirthday, 9);
    add(p.isCip, 26);
    add(p.hasPrefer, 8);
    add(p.hasComplain, 13);
    add(p.isDcp, 19);
    add(!p.vip().isEmpty(), 6);
    add(!p.weibo().isEmpty(), 32);
    add(p.IsMAAS == QLatin1String("Y"), 35);
    return out;
}

QPoint iconPlace(int n, int holderWidth)
{
    // A holder without width keeps every icon on the first row.
    const int row = holderWidth > 0 ? (45 * n) / holderWidth : 0;
    // Each icon sits 45 pixels left of the one before, counted from the holder's right edge; e.g.
    // a width of 720 puts icon 0 at (720, 0) and icon 2 at (630, 0).
    return QPoint(holderWidth - 45 * n, 45 * row);
}

bool upgradeHidden(DataManager &dm, const _PassengerEntity &p, const QString &flightNo, int flightType, int legIndex)
{
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(flightNo, flightType, false);
    if (legIndex < 0 || legIndex >= legs.size())
        return true;
    const _FlightEntity &leg = legs.at(legIndex);
    const QString number = leg.qv + leg.flightId;
    const QString cabin = p.GetCabinClass();
    const auto prices = [&](const QString &from) {
        return dm.GetSeatUpPriceByFlight(number, p.flightDate(), leg.departCode, leg.arrivalCode, from, QString());
    };
    // The "QT" prices are queried only when the cabin's own query found none, and never for cabins
    // F and J.
    bool none = prices(cabin).isEmpty();
    if (cabin != QLatin1String("F") && cabin != QLatin1String("J"))
        none = none && prices(QStringLiteral("QT")).isEmpty();
    return none || cabin == leg.cabins.split(u'/').first();
}

const QList<TabItem> &tabItems()
{
    // Built once; the tab order differs from the view types, e.g. the third tab shows view type 2
    // and the fifth tab view type 1.
    static const QList<TabItem> items = {
        {QStringLiteral("个人"), QStringLiteral("icon-personInfo.png"), -1, false},
        {QStringLiteral("偏好"), QStringLiteral("icon-behavior.png"), 0, true},
        {QStringLiteral("事件"), QStringLiteral("icon2@2x.png"), 2, true},
        {QStringLiteral("投诉"), QStringLiteral("icon-complain.png"), 4, false},
        {QStringLiteral("行李"), QStringLiteral("icon-baggage.png"), 1, false},
        {QStringLiteral("功能"), QStringLiteral("icon-Fn.png"), 3, true},
    };
    return items;
}

TabStep selectTab(int current, int target)
{
    return {target, current < target};
}

TabStep swipe(int current, int direction)
{
    // Any direction other than 2 moves back, and leaving either end wraps around; e.g. a right
    // swipe on tab 0 goes to tab 5.
    int next = direction == 2 ? current + 1 : current - 1;
    if (next < 0)
        next = kTabCount - 1;
    else if (next >= kTabCount)
        next = 0;
    return selectTab(current, next);
}

} // namespace PsgInfoRules
