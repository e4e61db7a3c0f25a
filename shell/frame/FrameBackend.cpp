/*
 * Supplies the default FrameBackend. The two service calls share one OrvanService client held in
 * the object. A flight's legs are read from the store through a DataManager created for each call.
 */
#include "shell/frame/FrameBackend.h"

#include "sync/DataManager.h"
#include "store/records/FlightEntity.h"
#include "sync/soap/OrvanService.h"

#include <optional>

namespace
{

// The web service through one client per server check; the legs of a flight from the store.
class DefaultBackend : public FrameBackend
{
public:
    QString helloWorld() override
    {
        // Every hello check replaces the client with a new one, so each server check starts fresh;
        // getAnnouncement reuses whichever client exists and creates one only if none does.
        m_client.emplace();
        return m_client->HelloWorld();
    }
    QString getAnnouncement() override
    {
        if (!m_client)
            m_client.emplace();
        return m_client->GetAnnouncement();
    }
    QList<FrameLeg> legsOfFlight(const QString &flightNo, int flightType) override
    {
        QList<FrameLeg> legs;
        DataManager dm;
        // Each returned record becomes one leg with its departure and arrival places, in the order
        // the store returns them.
        for (const _FlightEntity &leg : dm.GetFlight1_queryOnly(flightNo, flightType, false))
            legs.append({leg.departPlace, leg.arrivalPlace});
        return legs;
    }

private:
    std::optional<OrvanService> m_client;
};

} // namespace

std::unique_ptr<FrameBackend> FrameBackend::createDefault()
{
    return std::make_unique<DefaultBackend>();
}
