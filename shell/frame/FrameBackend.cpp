#include "FrameBackend.h"

#include "soap/OrvanService.h"

#include <optional>

namespace
{

// The web service through one client per server check; the legs come from the store.
class DefaultBackend : public FrameBackend
{
public:
    QString helloWorld() override
    {
        m_client.emplace();
        return m_client->HelloWorld();
    }
    QString getAnnouncement() override
    {
        if (!m_client)
            m_client.emplace();
        return m_client->GetAnnouncement();
    }
    // The store's leg query is not available yet: no legs are offered.
    QList<FrameLeg> legsOfFlight(const QString &, int) override { return {}; }

private:
    std::optional<OrvanService> m_client;
};

} // namespace

std::unique_ptr<FrameBackend> FrameBackend::createDefault()
{
    return std::make_unique<DefaultBackend>();
}
