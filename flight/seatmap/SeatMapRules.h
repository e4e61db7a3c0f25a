#pragma once

#include "store/records/ColumnInfo.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class TagIcons;

// The seat map's rules, free of widgets: sorts, seat rectangles, texts, a seat's passenger and the
// composed seat pictures. Cabin tabs: 0 first, 1 business, 2 economy. ascending NO views the cabin from the
// front, YES from the back.
namespace SeatMapRules
{

constexpr int kRowHeight = 150;
constexpr int kHeaderHeight = 36;

// Stable, case-insensitive and the same under every locale; a seat comes before its own "_" markers and
// equal markers keep their order. Descending reverses the comparison, not the entry order of equals.
void sortSeats(QList<SeatInfo> &seats, bool ascending);
void sortRows(QList<ColumnInfo> &rows, bool ascending);

// The rectangle of a row's first position for n positions on a table of the given width; position i is
// moved right by i widths. Null for n < 1.
QRectF getSeatSize(int positions, double tableWidth);
bool isMarker(const SeatInfo &seat);
// The letters over the columns of a sorted row ("_" for gaps and exits).
QStringList columnLetters(const QList<SeatInfo> &sortedSeats);
// The row number shown beside a sorted row: its first seat's number less the letter.
QString rowLabel(const QList<SeatInfo> &sortedSeats);
QString emptyCabinText(int tab);

// Sex symbol and Chinese surname over the seat number; the seat number alone when both are empty.
QString seatTitle(const _PassengerEntity &p, const QString &seatNo);
// The seat number of a seat button's title.
QString seatNoFromTitle(const QString &title);

// A seat number as the manifest keeps it: two characters right-aligned in three.
QString manifestSeatNo(const QString &seatNo);
// Whether the passenger travels on the leg: boards at its departure or leaves at its arrival.
bool isOnLeg(const _PassengerEntity &p, const _FlightEntity &leg);
// The passenger in a seat on the current leg (the leg at legIndex of the flight's legs): the first with that
// seat who boards at the leg's departure or leaves at its arrival. -1 when none or there is no such leg.
qsizetype findPassengerBySeatNo(const QList<_PassengerEntity> &passengers, const QList<_FlightEntity> &legs,
                                int legIndex, const QString &seatNo);

// Tag icons of a seat picture, in drawing order (the first four are drawn).
QList<int> seatIcons(const _PassengerEntity &p);
// Base picture by card tier, cabin and direction; p null for an empty seat.
QString baseImageName(const _PassengerEntity *p, int tab, bool ascending);
// The figure drawn over a seat seen from the front.
QString figureName(const _PassengerEntity &p);
// Everything a seat picture depends on, as one text: an empty seat and a passenger whose fields are all
// empty differ, and so do the two directions and the cabins.
QString cacheKey(const _PassengerEntity *p, int tab, bool ascending);
QImage composeSeatPicture(const _PassengerEntity *p, int tab, bool ascending, const TagIcons &icons);

} // namespace SeatMapRules
