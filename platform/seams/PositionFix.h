#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

// One position fix for a record. The answer arrives once, on the UI thread: a coordinate, or none when
// there is no source, the source fails or the time-out passes first.
class PositionFix
{
public:
    using Answer = std::function<void(std::optional<QGeoCoordinate>)>;

    virtual ~PositionFix() = default;
    virtual void requestFix(int timeoutMs, const Answer &answer) = 0;

    static PositionFix *instance();
    // Installs a source (not owned); nullptr restores the real one.
    static void setInstance(PositionFix *fix);
};

// The system's positioning service (QGeoPositionInfoSource). Without one, "no fix" comes after the time-out.
class SystemPositionFix : public PositionFix
{
public:
    void requestFix(int timeoutMs, const Answer &answer) override;
};

// Answers a set coordinate (or none) at once.
class FakePositionFix : public PositionFix
{
public:
    explicit FakePositionFix(std::optional<QGeoCoordinate> fix = std::nullopt) : m_fix(fix) {}
    void requestFix(int timeoutMs, const Answer &answer) override
    {
        Q_UNUSED(timeoutMs);
        ++m_requests;
        if (answer)
            answer(m_fix);
    }
    void setFix(std::optional<QGeoCoordinate> fix) { m_fix = fix; }
    int requests() const { return m_requests; }

private:
    std::optional<QGeoCoordinate> m_fix;
    int m_requests = 0;
};
