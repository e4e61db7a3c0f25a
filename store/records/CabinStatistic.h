#pragma once

#include <QMetaType>
#include <QString>

// Passenger counts of one cabin ("F", "J", "Y") or of the total row ("总计"); every count starts at 0.
class CabinStatistic
{
    Q_GADGET
    Q_PROPERTY(QString cabinType MEMBER cabinType)
    Q_PROPERTY(quint32 PassengerCount MEMBER PassengerCount)
    Q_PROPERTY(quint32 silverGoldCount MEMBER silverGoldCount)
    Q_PROPERTY(quint32 transitCount MEMBER transitCount)
    Q_PROPERTY(quint32 specialMealCount MEMBER specialMealCount)
    Q_PROPERTY(quint32 specialCount MEMBER specialCount)
    Q_PROPERTY(quint32 birthdayCount MEMBER birthdayCount)
    Q_PROPERTY(quint32 babyCount MEMBER babyCount)
public:
    QString cabinType;
    // Heads: a passenger travelling with an infant counts twice.
    quint32 PassengerCount = 0;
    quint32 silverGoldCount = 0;
    quint32 transitCount = 0;
    quint32 specialMealCount = 0;
    quint32 specialCount = 0;
    quint32 birthdayCount = 0;
    quint32 babyCount = 0;
};

Q_DECLARE_METATYPE(CabinStatistic)
