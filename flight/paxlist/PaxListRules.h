#pragma once

#include "store/records/PassengerEntity.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

class DataManager;

// The passenger list's rules, free of widgets: the eleven filters, the search, the row texts and tag
// icons, the icon strip's layout, the new-passenger mark and the sorts.
namespace PaxListRules
{

constexpr int kFilterCount = 11;
constexpr int kRowHeight = 90;
constexpr int kEmptyRowHeight = 120;

// Title, tag icon and whether the query's rows are put in seat order again, by filter number 0..10.
QString filterTitle(int filter);
int filterIcon(int filter);
bool sortsBySeat(int filter);
// Runs the filter's query for the flight, day and name (seat order again where the filter asks for it); an
// empty list for other numbers.
QList<_PassengerEntity> queryFilter(DataManager &dm, int filter, const QString &flightNo, int flightType,
                                    const QString &name = QStringLiteral(""));
// Seat number order, plain text comparison, stable.
void sortBySeatNo(QList<_PassengerEntity> &rows);

// Whether the passenger matches the search text (any leg).
bool matchesSearch(const _PassengerEntity &p, const QString &text);
QList<_PassengerEntity> filterData(const QList<_PassengerEntity> &rows, const QString &text);

// The sort buttons: tag 1 boarding number, tag 3 partner status then high-value code then name, any other
// tag seat number; case-insensitive, the same under every locale, stable.
QList<_PassengerEntity> sortRows(const QList<_PassengerEntity> &rows, int tag, bool ascending);

// Row texts.
QString boardingNoText(const _PassengerEntity &p);
QString seatText(const _PassengerEntity &p);
QString nameText(const _PassengerEntity &p);
QString fltSegText(const _PassengerEntity &p);
// "本航班暂无乘客值机" under filter 0, else "本航班暂无%@旅客" with the title less "旅客".
QString emptyRowText(int filter);

// The row's tag icons in the order they are shown (right to left, then in lines of five).
QList<int> rowIcons(const _PassengerEntity &p);

// Where the icons sit in the strip: icon k's rectangle in strip coordinates, and how far the strip moves
// down from its own place.
struct StripLayout {
    QList<QRectF> icons;
    int stripShift = 0;
};
StripLayout stripLayout(int iconCount, double stripWidth, bool hasRemark);

// Leading whole number of a text as the platform's integerValue reads it ("BN" is not a number: 0).
qint64 integerValue(const QString &text);
// The highest boarding number before the last download, from the "maxBN" default's value: day key →
// flight number → number text. 0 when a level is missing or not a dictionary.
int lastMaxBN(const QVariant &maxBN, const QString &dayKey, const QString &flightNo);
bool isNewPassenger(const _PassengerEntity &p, int lastMaxBN);

} // namespace PaxListRules
