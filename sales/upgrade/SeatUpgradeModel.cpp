/*
 * Finds vacant higher-cabin seats and upgrade prices for the seat-upgrade popup. The static
 * helpers only compute: seatList picks a leg's list out of the seat-view JSON, vacantSeats filters
 * it by status and seat type, and priceMap with pickPrice choose an amount per currency, the own
 * class before "QT". The instance methods read the store. loadLeg must run before openSeatList,
 * which uses its leg count and leg. chooseSeat relies on the seat types openSeatList kept.
 * priceLabels, priceArray and confirm all work from the two price lists chooseSeat read.
 */
#include "sales/upgrade/SeatUpgradeModel.h"

#include "sales/order/OrderNumber.h"
#include "store/AppGlobals.h"
#include "store/Common.h"
#include "store/records/PassengerEntity.h"
#include "store/records/SeatViewEntity.h"
#include "sync/DataManager.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

QString SeatUpgradeModel::currencyOfIndex(int index)
{
    return index == 1 ? QStringLiteral("QVP") : QStringLiteral("CNY");
}

QStringList SeatUpgradeModel::narrowStatuses()
{
    return {QStringLiteral("C"), QStringLiteral("*")};
}

QStringList SeatUpgradeModel::wideStatuses()
{
    return {QStringLiteral("C"), QStringLiteral("*"), QStringLiteral("."),
            QStringLiteral("X"), QStringLiteral("D"), QStringLiteral("V")};
}

QJsonArray SeatUpgradeModel::seatList(const QString &seatView, int legCount, int legIndex, bool *perLeg)
{
    const QJsonArray parsed = QJsonDocument::fromJson(seatView.toUtf8()).array();
    // A "[[[" prefix marks one list per leg. For example, legCount 2, legIndex 1 and text
    // "[[[..]],[[..]]]" return the second leg's rows. With fewer than two legs the parsed array is
    // returned whatever its nesting.
    const bool oneListPerLeg = legCount >= 2 && seatView.startsWith(QLatin1String("[[["));
    if (perLeg)
        *perLeg = oneListPerLeg;
    if (!oneListPerLeg)
        return parsed;
    if (legIndex >= 0 && legIndex < parsed.size())
        return parsed.at(legIndex).toArray();
    // An index beyond the legs falls back to the first; an empty parsed array yields an empty
    // list.
    return parsed.at(0).toArray();
}

SeatUpgradeModel::Vacancy SeatUpgradeModel::vacantSeats(const QJsonArray &seatList, const QStringList &statuses,
                                                        const QString &cabinClass)
{
    Vacancy v;
    for (const QJsonValue &row : seatList) {
        for (const QJsonValue &element : row.toArray()) {
            // Each seat is an object with one three-part comma key and its status as the value.
            // For example, {"3C,F,1":"C"}, with "C" in the statuses and a "Y" passenger, adds "3C"
            // with type "F".
            if (!element.isObject() || element.toObject().size() != 1)
                continue;
            const QJsonObject entry = element.toObject();
            const QStringList parts = entry.begin().key().split(u',');
            if (parts.size() != 3)
                continue;
            const QString &type = parts.at(1);
            // Type Y seats are never offered, and a passenger of class J is not offered J seats.
            if (type == QLatin1String("Y") || (cabinClass == QLatin1String("J") && type == QLatin1String("J")))
                continue;
            if (!statuses.contains(entry.begin().value().toString()))
                continue;
            v.seats.append(parts.at(0));
            v.seatTypes.insert(parts.at(0), type);
        }
    }
    return v;
}

QMap<QString, QString> SeatUpgradeModel::priceMap(const QList<_SeatUpGradePrice> &prices)
{
    QMap<QString, QString> map;
    // insert replaces an existing key, so with two CNY records the later amount wins.
    for (const _SeatUpGradePrice &p : prices)
        map.insert(p.currency, p.amount);
    return map;
}

QString SeatUpgradeModel::pickPrice(const QMap<QString, QString> &own, const QMap<QString, QString> &other,
                                    const QString &currency)
{
    // A blank own amount falls back to QT: own CNY "" and QT CNY "300" give "300".
    if (!Common::isBlankString(own.value(currency)))
        return own.value(currency);
    if (!Common::isBlankString(other.value(currency)))
        return other.value(currency);
    return QString();
}

int SeatUpgradeModel::popoverHeight(int seatCount)
{
    // For example, 3 seats give 132; from 5 seats on the height stays 220.
    return seatCount < 5 ? 44 * seatCount : 220;
}

SeatUpgradeModel::ConfirmError SeatUpgradeModel::confirmCheck(const QString &targetSeat, bool points,
                                                              const QString &pointsPrice, const QString &yuanPrice,
                                                              const QString &balance)
{
    if (targetSeat == QLatin1String("?"))
        return ConfirmError::NoSeat;
    // Only the price in the chosen currency is required; the other may be empty.
    if ((points && pointsPrice.isEmpty()) || (!points && yuanPrice.isEmpty()))
        return ConfirmError::NoPrice;
    // For example, a balance of "1500" against a price of "2000" fails. A blank balance fails
    // whatever the price.
    if (points && (Common::isBlankString(balance) || OrderNumber::readInt(balance) < OrderNumber::readInt(pointsPrice)))
        return ConfirmError::TooFewPoints;
    return ConfirmError::None;
}

SeatUpgradeModel::SeatUpgradeModel() = default;

std::shared_ptr<const _PassengerEntity> SeatUpgradeModel::passenger() const
{
    return AppGlobals::instance().selectedPassenger();
}

void SeatUpgradeModel::loadLeg()
{
    const AppGlobals &g = AppGlobals::instance();
    DataManager dm;
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
    // The leg count is kept even when the current index is out of range, because openSeatList
    // needs it to recognise a per-leg seat view.
    m_legCount = unsigned(legs.size());
    const int index = g.currentLegIndex();
    if (index >= 0 && index < legs.size())
        m_leg = legs.at(index);
    else
        m_leg.reset();
}

SeatUpgradeModel::SeatListResult SeatUpgradeModel::openSeatList()
{
    m_seatTypes.clear();
    m_tableData.clear();
    const AppGlobals &g = AppGlobals::instance();
    DataManager dm;
    const std::optional<_SeatViewEntity> view = dm.GetSeatView(g.currentFlightNo(), g.currentFlightType());
    // A "HostBusy" seat view counts as no map at all.
    if (!view || view->seatView == QLatin1String("HostBusy"))
        return SeatListResult::NoSeatMap;
    bool perLeg = false;
    const QJsonArray list = seatList(view->seatView, int(m_legCount), g.currentLegIndex(), &perLeg);
    if (list.isEmpty())
        return SeatListResult::NoSeatMap;
    // The wide status set applies only to leg index 1 of a whole-flight list; a per-leg list, or
    // any other leg, uses the narrow set.
    const bool wide = !perLeg && g.currentLegIndex() == 1;
    const auto pax = passenger();
    Vacancy v = vacantSeats(list, wide ? wideStatuses() : narrowStatuses(), pax ? pax->GetCabinClass() : QString());
    m_seatTypes = v.seatTypes;
    // With no current leg, an empty arrival code is passed.
    const QStringList taken = dm.GetOccupiedSeatByAirport(g.currentFlightNo(), g.currentFlightType(), v.seats,
                                                          m_leg ? m_leg->arrivalCode : QString());
    for (const QString &seat : taken)
        v.seats.removeAll(seat);
    // The list is reversed so the popover shows the last found seat first.
    std::reverse(v.seats.begin(), v.seats.end());
    m_tableData = v.seats;
    return m_tableData.isEmpty() ? SeatListResult::Full : SeatListResult::Offered;
}

void SeatUpgradeModel::chooseSeat(const QString &seatNo)
{
    // A seat that was not offered by the last openSeatList gives an empty cabin.
    m_seatCabin = m_seatTypes.value(seatNo);
    loadLeg();
    // Both lists are cleared before the early return. Without a leg or passenger, the labels then
    // show "无可用"/"价格" and confirm returns NoPrice for any chosen seat.
    m_ownPrices.clear();
    m_otherPrices.clear();
    const auto pax = passenger();
    if (!m_leg || !pax)
        return;
    DataManager dm;
    const QString flightNo = m_leg->qv + m_leg->flightId;
    // Prices for class "QT" are read too; pickPrice uses them where the passenger's own class has
    // no amount.
    m_otherPrices = dm.GetSeatUpPriceByFlight(flightNo, pax->flightDate(), m_leg->departCode, m_leg->arrivalCode,
                                              QStringLiteral("QT"), m_seatCabin);
    m_ownPrices = dm.GetSeatUpPriceByFlight(flightNo, pax->flightDate(), m_leg->departCode, m_leg->arrivalCode,
                                            pax->GetCabinClass(), m_seatCabin);
}

QPair<QString, QString> SeatUpgradeModel::priceLabels(int currencyIndex) const
{
    return labelsFor(m_ownPrices, m_otherPrices, currencyIndex);
}

QPair<QString, QString> SeatUpgradeModel::labelsFor(const QList<_SeatUpGradePrice> &own,
                                                    const QList<_SeatUpGradePrice> &others, int currencyIndex)
{
    const QMap<QString, QString> other = priceMap(others);
    if (own.isEmpty() && other.isEmpty())
        return {QStringLiteral("无可用"), QStringLiteral("价格")};
    const QString currency = currencyOfIndex(currencyIndex);
    const QString amount = pickPrice(priceMap(own), other, currency);
    if (amount.isEmpty())
        return {QStringLiteral("无"), QString()};
    return {amount, currency};
}

QVariantMap SeatUpgradeModel::priceArray() const
{
    const QMap<QString, QString> own = priceMap(m_ownPrices);
    const QMap<QString, QString> other = priceMap(m_otherPrices);
    QVariantMap prices;
    // Only QVP and CNY are handed on, even when the lists hold other currencies.
    for (const QString &currency : {QStringLiteral("QVP"), QStringLiteral("CNY")}) {
        const QString amount = pickPrice(own, other, currency);
        if (!amount.isEmpty())
            prices.insert(currency, amount);
    }
    return prices;
}

SeatUpgradeModel::ConfirmError SeatUpgradeModel::confirm(const QString &targetSeat, int currencyIndex) const
{
    const QVariantMap prices = priceArray();
    const auto pax = passenger();
    // Both prices are passed, but confirmCheck looks only at the chosen currency's. With no
    // passenger the balance is blank, which fails a points upgrade.
    return confirmCheck(targetSeat, currencyIndex == 1, prices.value(QStringLiteral("QVP")).toString(),
                        prices.value(QStringLiteral("CNY")).toString(), pax ? pax->ffPoint() : QString());
}
