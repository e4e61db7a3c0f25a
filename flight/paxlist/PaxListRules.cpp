/*
 * Implements the passenger list's rules without widgets, around one table of eleven filters. Each
 * entry in that table pairs a title, a tag icon number, a seat re-sort flag and a DataManager
 * query method, and filterTitle, filterIcon, sortsBySeat and queryFilter all range-check a filter
 * number before indexing it. Searching and the sort buttons return new lists, while sortBySeatNo
 * sorts in place. rowIcons builds a row's icon numbers in display order, and stripLayout turns
 * their count into rectangles. integerValue reads leading digits and serves both lastMaxBN, which
 * walks a nested map of stored highest boarding numbers, and isNewPassenger.
 */
#include "flight/paxlist/PaxListRules.h"

#include "store/records/FlightEntity.h"
#include "sync/DataManager.h"

#include <algorithm>
#include <limits>

namespace PaxListRules
{

namespace
{

// One filter's entry; query is a DataManager member taking flight number, flight type and name,
// called by queryFilter on the caller's DataManager.
struct FilterInfo {
    const char16_t *title;
    int icon;
    bool seatSort;
    QList<_PassengerEntity> (DataManager::*query)(const QString &, int, const QString &);
};

const FilterInfo kFilters[kFilterCount] = {
    {u"所有旅客", 0, true, &DataManager::GetPassnegerOfAll1},
    {u"金卡旅客", 2, false, &DataManager::GetPassnegerOfGold1},
    {u"银卡旅客", 4, false, &DataManager::GetPassnegerOfSilver1},
    {u"中转旅客", 7, false, &DataManager::GetPassnegerOfTransit1},
    {u"行动不便", 23, false, &DataManager::GetPassnegerOfWheelchair},
    {u"特服特餐", 20, false, &DataManager::GetPassnegerOfSpecial1},
    {u"儿童婴儿", 15, true, &DataManager::GetPassnegerOfBaby1},
    {u"生日旅客", 9, false, &DataManager::GetPassnegerOfBirthday1},
    {u"特别关注", 8, true, &DataManager::GetPassnegerOfECIF1},
    {u"高价值旅客", 6, false, &DataManager::GetPassnegerOfVIP1},
    {u"高端经济舱旅客", 11, false, &DataManager::GetPassnegerOfWCabin1},
};

bool validFilter(int filter)
{
    return filter >= 0 && filter < kFilterCount;
}

bool hasText(const QString &s)
{
    return !s.isEmpty();
}

// Containing or beginning with an empty text never matches.
bool containsText(const QString &haystack, const QString &needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

bool beginsWith(const QString &haystack, const QString &needle)
{
    return !needle.isEmpty() && haystack.startsWith(needle);
}

// Three-way result for sortRows: negative, zero or positive. Tag 3 falls through stsp, then pa,
// then passenger name on ties, so rows with equal stsp are ordered by pa.
int compareKey(const _PassengerEntity &a, const _PassengerEntity &b, int tag)
{
    if (tag == 1)
        return QString::compare(a.boardingNo(), b.boardingNo(), Qt::CaseInsensitive);
    if (tag == 3) {
        int c = QString::compare(a.stsp(), b.stsp(), Qt::CaseInsensitive);
        if (c == 0)
            c = QString::compare(a.pa, b.pa, Qt::CaseInsensitive);
        if (c == 0)
            c = QString::compare(a.passengerName(), b.passengerName(), Qt::CaseInsensitive);
        return c;
    }
    return QString::compare(a.seatNo(), b.seatNo(), Qt::CaseInsensitive);
}

} // namespace

QString filterTitle(int filter)
{
    return validFilter(filter) ? QString::fromUtf16(kFilters[filter].title) : QString();
}

int filterIcon(int filter)
{
    return validFilter(filter) ? kFilters[filter].icon : -1;
}

bool sortsBySeat(int filter)
{
    return validFilter(filter) && kFilters[filter].seatSort;
}

QList<_PassengerEntity> queryFilter(DataManager &dm, int filter, const QString &flightNo, int flightType,
                                    const QString &name)
{
    if (!validFilter(filter))
        return {};
    // Through a local: GCC 12's bounds sanitizer misreads a call through the array element's own member.
    const auto query = kFilters[filter].query;
    // Called through the caller's DataManager; the rows keep the query's own order unless the
    // filter re-sorts them below.
    QList<_PassengerEntity> rows = (dm.*query)(flightNo, flightType, name);
    if (kFilters[filter].seatSort)
        sortBySeatNo(rows);
    return rows;
}

void sortBySeatNo(QList<_PassengerEntity> &rows)
{
    // Uses QString's operator<, a case-sensitive code-unit order unlike sortRows; stable, so rows
    // with equal seat numbers keep the query's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const _PassengerEntity &a, const _PassengerEntity &b) { return a.seatNo() < b.seatNo(); });
}

bool matchesSearch(const _PassengerEntity &p, const QString &t)
{
    static const QString operators = QStringLiteral("=><");
    // A text of two or more characters holding =, > or < is also tried as a cabin search: "=Y"
    // strips to "Y" and matches any cabin containing Y in any case. When the cabin does not match,
    // the plain checks below still run.
    if (t.size() >= 2 && std::any_of(t.cbegin(), t.cend(), [](QChar c) { return operators.contains(c); })) {
        QString expression = t.trimmed();
        expression.remove(QLatin1Char('=')).remove(QLatin1Char('>')).remove(QLatin1Char('<'));
        if (!expression.isEmpty() && p.cabin().toUpper().contains(expression.toUpper()))
            return true;
    }
    // The lone "?" matches QV gold or silver card holders with no phone number; it is checked
    // before the empty-text test.
    if (t == QLatin1String("?") && p.ffAirline() == QLatin1String("QV") &&
        (p.ffType() == QLatin1String("G") || p.ffType() == QLatin1String("S")) && p.passengerTel().isEmpty())
        return true;
    // An empty text matches nobody, so filterData with "" returns an empty list; callers skip
    // filtering when the box is empty.
    if (t.isEmpty())
        return false;
    const QString upper = t.toUpper();
    // Name and meal code compare in upper case, CNIN exactly, city code as a whole, weibo in lower
    // case, seat trimmed. Name and CNIN match anywhere; meal code, weibo and seat match only at
    // the start.
    return containsText(p.Name.toUpper(), upper) || containsText(p.CNIN, t) || beginsWith(p.SPML.toUpper(), upper) ||
           p.departCityCode().toUpper() == upper || beginsWith(p.weibo().toLower(), t.toLower()) ||
           beginsWith(p.SeatNbr.toUpper().trimmed(), upper);
}

QList<_PassengerEntity> filterData(const QList<_PassengerEntity> &rows, const QString &text)
{
    QList<_PassengerEntity> kept;
    for (const _PassengerEntity &p : rows) {
        if (matchesSearch(p, text))
            kept.append(p);
    }
    return kept;
}

QList<_PassengerEntity> sortRows(const QList<_PassengerEntity> &rows, int tag, bool ascending)
{
    // Sorts a copy; the caller's list is left unchanged.
    QList<_PassengerEntity> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [tag, ascending](const _PassengerEntity &a, const _PassengerEntity &b) {
                         const int c = compareKey(a, b, tag);
                         // Descending flips the comparison instead of reversing the result, so
                         // ties keep their input order in both directions.
                         return ascending ? c < 0 : c > 0;
                     });
    return sorted;
}

QString boardingNoText(const _PassengerEntity &p)
{
    const QString bn = p.boardingNo();
    // "BN012" becomes "012"; a number without the prefix is shown as it stands.
    return bn.startsWith(QLatin1String("BN")) ? bn.mid(2) : bn;
}

QString seatText(const _PassengerEntity &p)
{
    return p.seatNo().trimmed();
}

QString nameText(const _PassengerEntity &p)
{
    return p.passengerName() + p.chineseName();
}

QString fltSegText(const _PassengerEntity &p)
{
    // Fields are joined by single spaces, so an empty meal code or weibo leaves doubled or
    // trailing spaces.
    return QStringLiteral("%1-%2 %3 %4 %5").arg(p.departCity(), p.arrivalCity(), p.cabin(), p.SPML, p.weibo());
}

QString emptyRowText(int filter)
{
    if (filter == 0)
        return QStringLiteral("本航班暂无乘客值机");
    QString title = filterTitle(filter);
    title.remove(QStringLiteral("旅客"));
    return QStringLiteral("本航班暂无%1旅客").arg(title);
}

QList<int> rowIcons(const _PassengerEntity &p)
{
    // The order of the appends below is the display order: card tier, phone mark, cabin, partner
    // status, high value, pa grade, meal, then the flag list.
    QList<int> icons;
    // Set by a P card, a gold card or cabin F, A or W; a set tier suppresses icon 18 for partner
    // status.
    bool tier = false;
    const bool qvCard = p.ffAirline() == QLatin1String("QV");
    if (qvCard) {
        if (p.ffNo().startsWith(QLatin1Char('P'))) {
            icons << 3;
            tier = true;
        } else if (p.ffType() == QLatin1String("G")) {
            icons << 2;
            tier = true;
        } else if (p.ffType() == QLatin1String("S")) {
            icons << 4;
        } else if (p.ffType() == QLatin1String("C")) {
            icons << 5;
        }
    }
    // A phone number starting with '*' gives 19. With no phone at all, 19 needs WithECIF "1" on a
    // QV gold card.
    if (hasText(p.passengerTel())) {
        if (p.passengerTel().startsWith(QLatin1Char('*')))
            icons << 19;
    } else if (p.WithECIF == QLatin1String("1") && qvCard && p.ffType() == QLatin1String("G")) {
        icons << 19;
    }
    const QString cabin = p.cabin();
    if (cabin == QLatin1String("F")) {
        icons << 10;
        tier = true;
    } else if (cabin == QLatin1String("A")) {
        icons << 12;
        tier = true;
    } else if (cabin == QLatin1String("W")) {
        icons << 11;
        tier = true;
    }
    // A cabin of two or more letters ending in F or J gets 22 instead of 18; a one-letter "F"
    // cabin does not.
    if (cabin.size() >= 2 && (cabin.endsWith(QLatin1Char('F')) || cabin.endsWith(QLatin1Char('J'))))
        icons << 22;
    else if (!tier && hasText(p.stsp()) && p.stsp() != QLatin1String("(null)"))
        icons << 18;
    if (hasText(p.vip()))
        icons << 6;
    if (hasText(p.pa)) {
        static const QList<QPair<QString, int>> grades = {{QStringLiteral("007"), 31},
                                                          {QStringLiteral("005"), 28},
                                                          {QStringLiteral("006"), 29},
                                                          {QStringLiteral("008"), 33}};
        // Only the first matching ending adds an icon, tried in the listed order.
        for (const auto &[ending, icon] : grades) {
            if (p.pa.endsWith(ending)) {
                icons << icon;
                break;
            }
        }
    }
    if (p.specialMealCode() != QLatin1String(""))
        icons << 21;
    const QList<QPair<bool, int>> flags = {
        {hasText(p.transit), 7},
        {hasText(p.wheelchair()), 23},
        {p.isBaby, 15},
        {p.isChild, 14},
        {p.isBirthday, 9},
        {p.isCip, 26},
        {hasText(p.stretcher()), 24},
        {p.hasPrefer, 8},
        {p.hasBaggage, 25},
        {p.hasEvent, 16},
        {p.hasComplain, 13},
        {hasText(p.weibo()), 32},
        {p.IsMAAS == QLatin1String("Y"), 35},
    };
    // Each true flag adds its icon in the list's order, so a row may carry many icons.
    for (const auto &[on, icon] : flags) {
        if (on)
            icons << icon;
    }
    return icons;
}

StripLayout stripLayout(int iconCount, double stripWidth, bool hasRemark)
{
    StripLayout layout;
    // Seven or more icons go in a grid of five per line from the strip's top left. From ten icons
    // the squares are 18 and the shift is 21; below ten they are 24 and 18. With 12 icons, icon 7
    // sits at (36, 18).
    if (iconCount >= 7) {
        const double s = iconCount >= 10 ? 18 : 24;
        layout.stripShift = iconCount >= 10 ? 21 : 18;
        for (int k = 0; k < iconCount; ++k)
            layout.icons << QRectF(s * (k % 5), s * (k / 5), s, s);
        return layout;
    }
    // Fewer than seven icons go right to left as 40-pixel squares from the strip's right edge, 18
    // lower when there is no remark; with width 200, icon 1 starts at x 120.
    const double y = hasRemark ? 0 : 18;
    for (int k = 0; k < iconCount; ++k)
        layout.icons << QRectF(stripWidth - 40 * (k + 1), y, 40, 40);
    return layout;
}

qint64 integerValue(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    // One leading sign is accepted; an empty or non-numeric text gives 0.
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negative = t.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    // Only ASCII digits count, and reading stops at the first other character: " 42abc" gives 42.
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        // Stops before a digit that could overflow, keeping the value read so far.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (t.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

int lastMaxBN(const QVariant &maxBN, const QString &dayKey, const QString &flightNo)
{
    // Each level must be a map; a missing day or flight gives an invalid variant, and so 0.
    if (maxBN.typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariant day = maxBN.toMap().value(dayKey);
    if (day.typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariant value = day.toMap().value(flightNo);
    if (!value.isValid())
        return 0;
    // Clamped to 0..INT_MAX, so a negative stored text counts as 0, which marks nobody.
    return int(qBound(qint64(0), integerValue(value.toString()), qint64(std::numeric_limits<int>::max())));
}

bool isNewPassenger(const _PassengerEntity &p, int lastMax)
{
    // A lastMax of 0 marks nobody; otherwise "BN015" against 12 reads as 15 and is new.
    return lastMax >= 1 && integerValue(boardingNoText(p)) > lastMax;
}

} // namespace PaxListRules
