#pragma once

#include "store/records/FlightEntity.h"
#include "store/records/SeatUpGradePrice.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class _PassengerEntity;

// What the seat-upgrade popup works out from the store: the vacant higher-cabin seats (from the flight's
// seat-view text minus the seats passengers of the manifest hold), their prices in yuan or points, and
// whether an upgrade may be confirmed. Reads the current flight, day and leg and the selected passenger;
// writes nothing.
class SeatUpgradeModel
{
public:
    // Currency codes by the popup's currency segment (0 yuan, 1 points).
    static QString currencyOfIndex(int index);

    // Vacant statuses on a leg's own seat list, and on leg 1 of a seat list for the whole flight.
    static QStringList narrowStatuses();
    static QStringList wideStatuses();

    // The seat list of the leg from a seat-view text: the parsed value for fewer than two legs; with more,
    // the leg's own list when the text holds one per leg ("[[[", a leg beyond them takes the first), else
    // the whole flight's. *perLeg tells which. Empty when the text is not a JSON array.
    static QJsonArray seatList(const QString &seatView, int legCount, int legIndex, bool *perLeg = nullptr);

    struct Vacancy {
        QStringList seats; // in seat-list order
        QMap<QString, QString> seatTypes;
    };
    // Seats whose status is in the set, skipping type "Y" and, for a passenger of cabin class "J", type "J".
    static Vacancy vacantSeats(const QJsonArray &seatList, const QStringList &statuses, const QString &cabinClass);

    // Currency -> amount, a later record of a currency replacing an earlier one.
    static QMap<QString, QString> priceMap(const QList<_SeatUpGradePrice> &prices);
    // The own-class amount unless blank, else the "QT" amount unless blank, else "".
    static QString pickPrice(const QMap<QString, QString> &own, const QMap<QString, QString> &other,
                             const QString &currency);

    // The price and currency labels for a currency segment (see priceLabels).
    static QPair<QString, QString> labelsFor(const QList<_SeatUpGradePrice> &own, const QList<_SeatUpGradePrice> &other,
                                             int currencyIndex);

    // The seat list popover's height: 44 points a seat below five seats, 220 (scrolling) from five on.
    static int popoverHeight(int seatCount);

    enum class ConfirmError { None, NoSeat, NoPrice, TooFewPoints };
    // The confirm checks in order: a seat chosen (target not "?"), a price in the chosen currency, and for
    // points a balance (read as a whole number) of at least the points price.
    static ConfirmError confirmCheck(const QString &targetSeat, bool points, const QString &pointsPrice,
                                     const QString &yuanPrice, const QString &balance);

    // --- one popup's state -------------------------------------------------------------------------------
    SeatUpgradeModel();

    // Reads the legs of the current flight and day and takes the current leg (none when none is stored).
    void loadLeg();
    const std::optional<_FlightEntity> &flightEntity() const { return m_leg; }
    unsigned legCount() const { return m_legCount; }

    enum class SeatListResult { Offered, NoSeatMap, Full };
    // Rebuilds the vacant seats of the current leg; tableData() then holds them, last found first.
    SeatListResult openSeatList();
    QStringList tableData() const { return m_tableData; }
    QMap<QString, QString> emptyDictArray() const { return m_seatTypes; }

    // The crew chose a seat: its type becomes the target cabin and both price lists are read again.
    void chooseSeat(const QString &seatNo);
    QString seatCabin() const { return m_seatCabin; }
    const QList<_SeatUpGradePrice> &upGradePriceArray() const { return m_ownPrices; }
    const QList<_SeatUpGradePrice> &upGradeOtherPirceArray() const { return m_otherPrices; }

    // What the price and currency labels show for the currency segment: "无可用"/"价格" without any price,
    // the amount and its code, or "无" and "" when the chosen currency has none.
    QPair<QString, QString> priceLabels(int currencyIndex) const;
    // The prices handed to the invoice form ({"QVP": ..., "CNY": ...}, missing ones left out).
    QVariantMap priceArray() const;
    ConfirmError confirm(const QString &targetSeat, int currencyIndex) const;

private:
    std::shared_ptr<const _PassengerEntity> passenger() const;

    std::optional<_FlightEntity> m_leg;
    unsigned m_legCount = 0;
    QStringList m_tableData;
    QMap<QString, QString> m_seatTypes;
    QString m_seatCabin;
    QList<_SeatUpGradePrice> m_ownPrices;
    QList<_SeatUpGradePrice> m_otherPrices;
};
