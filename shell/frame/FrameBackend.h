#pragma once

#include <QList>
#include <QString>

#include <memory>

// One leg of the current flight as the leg chooser shows it.
struct FrameLeg {
    QString departPlace;
    QString arrivalPlace;
};

// What the main frame asks of the web service and the store. The default speaks to the real
// service and store; tests install a fake.
class FrameBackend
{
public:
    virtual ~FrameBackend() = default;
    // The service's test reply; a null string when no reply came.
    virtual QString helloWorld() = 0;
    // The announcement text for the crew; empty when there is none.
    virtual QString getAnnouncement() = 0;
    // The legs of a flight on a flight day, in leg order.
    virtual QList<FrameLeg> legsOfFlight(const QString &flightNo, int flightType) = 0;

    static std::unique_ptr<FrameBackend> createDefault();
};
