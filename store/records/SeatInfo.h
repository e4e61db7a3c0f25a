#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>

// One seat of a seat-map row, or a marker between seats: a marker's seatNo is the seat number before it
// followed by "_", with seatType "E" for an exit and null for a gap; markers have no section or status.
class SeatInfo
{
    Q_GADGET
    Q_PROPERTY(QString seatNo MEMBER seatNo)
    Q_PROPERTY(QString seatType MEMBER seatType)
    Q_PROPERTY(QString flightSection MEMBER flightSection)
    Q_PROPERTY(QString seatStatus MEMBER seatStatus)
    Q_PROPERTY(QVariantList flightFullPath MEMBER flightFullPath)
public:
    QString seatNo;
    QString seatType;
    QString flightSection;
    QString seatStatus;
    QVariantList flightFullPath;

    bool operator==(const SeatInfo &) const = default;
};

Q_DECLARE_METATYPE(SeatInfo)
