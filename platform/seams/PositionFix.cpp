/*
 * Gets one position fix from the system source by racing it against a timer, so the caller is
 * answered once by whichever comes first. Source, timer and connections hang off a guard object
 * that goes away after the answer.
 */
#include "platform/seams/PositionFix.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <memory>

namespace {
PositionFix *g_fix = nullptr;
}

PositionFix *PositionFix::instance()
{
    static SystemPositionFix real;
    return g_fix ? g_fix : &real;
}

void PositionFix::setInstance(PositionFix *fix)
{
    g_fix = fix;
}

void SystemPositionFix::requestFix(int timeoutMs, const Answer &answer)
{
    // One request: the first of fix, error or time-out answers; the source goes with it.
    auto *guard = new QObject(QCoreApplication::instance());
    // answered is shared through a pointer because each of the three lambdas holds its own copy of
    // finish.
    auto answered = std::make_shared<bool>(false);
    auto finish = [guard, answered, answer](std::optional<QGeoCoordinate> fix) {
        if (*answered)
            return;
        *answered = true;
        // Deleting the guard later tears down the source and timer parented to it, after the
        // current signal returns.
        guard->deleteLater();
        if (answer)
            answer(fix);
    };
    QTimer::singleShot(qMax(0, timeoutMs), guard, [finish] { finish(std::nullopt); });
    QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(guard);
    if (!source) {
        qCInfo(lcPlatform) << "no position source; the fix answers none after its time-out";
        return;
    }
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, guard,
                     [finish](const QGeoPositionInfo &info) {
                         // An invalid update counts as no fix rather than waiting for a better
                         // one.
                         finish(info.isValid() ? std::optional<QGeoCoordinate>(info.coordinate()) : std::nullopt);
                     });
    QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, guard,
                     [finish](QGeoPositionInfoSource::Error) { finish(std::nullopt); });
    // The source gets the same time-out, so it can also give up on its own and report an error.
    source->requestUpdate(qMax(0, timeoutMs));
}
