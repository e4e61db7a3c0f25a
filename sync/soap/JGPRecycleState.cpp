/*
 * Reads a recycling sheet's submission time and measures how long ago it was, as seconds or as
 * duration text.
 */
#include "sync/soap/JGPRecycleState.h"

#include "platform/Clock.h"
#include "store/Config.h"

#include <QDateTime>

qint64 JGPRecycleState::secondsSinceSubmitted() const
{
    const QDateTime submitted = QDateTime::fromString(recTime, QStringLiteral("yyyy-M-d H:m:s"));
    if (!submitted.isValid())
        return 0;
    // qAbs makes a time that lies ahead of now count as elapsed too.
    return qAbs(submitted.secsTo(Clock::currentDateTime()));
}

QString JGPRecycleState::getTimeAfterSubmitted() const
{
    return Config::GetTimeString(double(secondsSinceSubmitted()));
}
