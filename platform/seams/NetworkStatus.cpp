/*
 * Answers how the network is reached. It prefers Qt's reachability backend and falls back to
 * scanning the interfaces that are up when no backend loads or the backend cannot tell.
 */
#include "platform/seams/NetworkStatus.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {
NetworkStatus *g_status = nullptr;
}

NetworkStatus *NetworkStatus::instance()
{
    static SystemNetworkStatus real;
    return g_status ? g_status : &real;
}

void NetworkStatus::setInstance(NetworkStatus *status)
{
    g_status = status;
}

int SystemNetworkStatus::statusFromInterfaces()
{
    // Wired or wireless wins outright; mobile links only raise the result to WWAN, so one Wi-Fi
    // interface beside a modem still gives ReachableViaWiFi.
    int best = NotReachable;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        // An interface counts only with some non-loopback address, so an up link with no address
        // assigned is skipped.
        bool hasAddress = false;
        for (const QNetworkAddressEntry &entry : iface.addressEntries())
            hasAddress = hasAddress || !entry.ip().isLoopback();
        if (!hasAddress)
            continue;
        switch (iface.type()) {
        case QNetworkInterface::Wifi:
        case QNetworkInterface::Ethernet:
            best = ReachableViaWiFi;
            break;
        case QNetworkInterface::Ppp:
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee80216:
            best = qMax(best, int(ReachableViaWWAN));
            break;
        default:
            break;
        }
    }
    return best;
}

int SystemNetworkStatus::currentReachabilityStatus()
{
    // The backend is loaded once per process; a failed load sticks, and every later call uses the
    // interface scan.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown)
        return statusFromInterfaces();
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return NotReachable;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Cellular:
        return ReachableViaWWAN;
    // A connected link of unknown medium is classified from the interfaces instead of being taken
    // as Wi-Fi.
    case QNetworkInformation::TransportMedium::Unknown:
        return statusFromInterfaces();
    default:
        return ReachableViaWiFi;
    }
}
