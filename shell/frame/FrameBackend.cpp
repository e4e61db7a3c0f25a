#include "FrameBackend.h"

namespace {

// Stands in until the web-service client and the store queries are wired in.
class UnwiredBackend : public FrameBackend
{
public:
    QString helloWorld() override { return QString(); }
    QString getAnnouncement() override { return QString(); }
    QList<FrameLeg> legsOfFlight(const QString &, int) override { return {}; }
};

} // namespace

std::unique_ptr<FrameBackend> FrameBackend::createDefault()
{
    return std::make_unique<UnwiredBackend>();
}
