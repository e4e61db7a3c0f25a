#pragma once

// Types named by DataManager's store queries. The record classes are only declared here; a caller that
// reads a result includes the record's own header (store/records/...).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class _AirSupplyItemEntity;
class _AirportEntity;
class _CrewEntity;
class _FlightEntity;
class _FlightRecordEntity;
class _MealEntity;
class _MeteoEntity;
class _PassengerEntity;
class _ProductEntity;
class _PsgBaggage;
class _PsgComplain;
class _PsgPreference;
class _SeatUpGradePrice;
class _SeatViewEntity;
class _ServiceEvent;
class _StationContactEntity;
class _SupplyInvEntity;
class _WeatherEntity;
class CabinStatistic;

// Supply sheets with their items: sheet dbid -> the sheet's items.
using SupplyItemsBySheet = QMap<QString, QList<_AirSupplyItemEntity>>;
