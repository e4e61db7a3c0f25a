#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One cabin's recycling-sheet state as the supplies system reports it.
class JGPRecycleState
{
public:
    // The cabin's recycling sheet has been submitted.
    bool recState = false;
    // Who submitted it; "" when the reply names nobody.
    QString recUser = QStringLiteral("");
    // When, as "yyyy-M-d H:m:s" (no leading zeros); "" when the reply has no time.
    QString recTime = QStringLiteral("");

    // The time since recTime in the device's time zone, as a Chinese duration; a time that cannot be read
    // counts as 0 seconds.
    QString getTimeAfterSubmitted() const;
    // Seconds between recTime and now, without sign (0 when recTime cannot be read).
    qint64 secondsSinceSubmitted() const;
};

// A state query's answer: cabin code (as the supplies system writes it) to state, in the reply's order.
using JGPRecycleStates = QList<QPair<QString, JGPRecycleState>>;
