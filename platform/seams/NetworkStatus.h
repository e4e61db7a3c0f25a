#pragma once

// The network availability monitor: 0 not reachable, 1 mobile network, 2 Wi-Fi (a wired network counts
// as Wi-Fi: both are the local network the crew uses on the ground).
class NetworkStatus
{
public:
    enum Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    virtual ~NetworkStatus() = default;
    virtual int currentReachabilityStatus() = 0;

    static NetworkStatus *instance();
    // Installs a monitor (not owned); nullptr restores the real one.
    static void setInstance(NetworkStatus *status);
};

// The system's view: Qt's network information when a backend loads, else the interfaces that are up.
class SystemNetworkStatus : public NetworkStatus
{
public:
    int currentReachabilityStatus() override;
    // The answer from the network interfaces alone.
    static int statusFromInterfaces();
};

// A monitor that answers what it is told.
class FakeNetworkStatus : public NetworkStatus
{
public:
    explicit FakeNetworkStatus(int status = ReachableViaWiFi) : m_status(status) {}
    int currentReachabilityStatus() override { return m_status; }
    void setStatus(int status) { m_status = status; }

private:
    int m_status;
};
