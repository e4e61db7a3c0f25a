#pragma once

#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class _PassengerEntity;

// Process-wide state of the flight being worked, in one object that tests reset.
// Every accessor is thread-safe: the synchronisation workers set the flight id and code,
// screens read and write the rest on the UI thread.
class AppGlobals
{
public:
    static AppGlobals &instance();

    // Back to the start-of-run values (tests; nothing in the program calls it).
    void reset();

    // Carrier designator and number of the flight being worked; the key of every flight query.
    QString currentFlightNo() const;
    void setCurrentFlightNo(const QString &flightNo);
    // Flight day: 0 yesterday, 1 today (start value), 2 tomorrow.
    int currentFlightType() const;
    void setCurrentFlightType(int flightType);
    // Index of the leg being worked, 0 = first.
    int currentLegIndex() const;
    void setCurrentLegIndex(int legIndex);
    // The passenger chosen in the passenger list or seat map; null when none.
    std::shared_ptr<const _PassengerEntity> selectedPassenger() const;
    void setSelectedPassenger(std::shared_ptr<const _PassengerEntity> passenger);
    // Passenger list filter, 0 to 10.
    int paxFilterType() const;
    void setPaxFilterType(int filterType);
    // Flight number and carrier+number of the flight being synchronised (set by a sync worker).
    QString currentFlightId() const;
    void setCurrentFlightId(const QString &flightId);
    QString currentFlightCode() const;
    void setCurrentFlightCode(const QString &flightCode);
    // Offline mode chosen at start-up, for the whole run.
    bool offlineMode() const { return m_offlineMode.load(); }
    void setOfflineMode(bool offline) { m_offlineMode.store(offline); }
    // Where the passenger list was scrolled to, kept while the crew looks at a passenger.
    int paxListScrollOffset() const { return m_paxListScrollOffset.load(); }
    void setPaxListScrollOffset(int offset) { m_paxListScrollOffset.store(offset); }
    // Every passenger of the flight, day and leg the list shows, whatever its filter (the list's denominator).
    int legPaxTotal() const { return m_legPaxTotal.load(); }
    void setLegPaxTotal(int total) { m_legPaxTotal.store(total); }
    // The cabin tab last shown on the seat map.
    int seatMapCabinTab() const { return m_seatMapCabinTab.load(); }
    void setSeatMapCabinTab(int tab) { m_seatMapCabinTab.store(tab); }
    // The tab last shown in the passenger detail pane.
    int passengerDetailTab() const { return m_passengerDetailTab.load(); }
    void setPassengerDetailTab(int tab) { m_passengerDetailTab.store(tab); }
    // YES while a flight synchronisation runs; written by the UI thread and the synchronisation workers.
    // The one guard against a second run, whoever starts it.
    bool bgSyncLocked() const { return m_bgSyncLocked.load(); }
    void setBgSyncLocked(bool locked) { m_bgSyncLocked.store(locked); }
    // The flight number of the synchronisation that runs or ran last.
    QString syncFltNo() const;
    void setSyncFltNo(const QString &flightNo);
    // Duration of the last synchronisation in seconds.
    int lastSyncSeconds() const { return m_lastSyncSeconds.load(); }
    void setLastSyncSeconds(int seconds) { m_lastSyncSeconds.store(seconds); }

private:
    AppGlobals() = default;

    mutable QMutex m_mutex;
    QString m_currentFlightNo;
    QString m_currentFlightId;
    QString m_currentFlightCode;
    QString m_syncFltNo;
    std::shared_ptr<const _PassengerEntity> m_selectedPassenger;
    std::atomic<int> m_currentFlightType{1};
    std::atomic<int> m_currentLegIndex{0};
    std::atomic<int> m_paxFilterType{0};
    std::atomic<bool> m_offlineMode{false};
    std::atomic<bool> m_bgSyncLocked{false};
    std::atomic<int> m_lastSyncSeconds{0};
    std::atomic<int> m_paxListScrollOffset{0};
    std::atomic<int> m_legPaxTotal{0};
    std::atomic<int> m_seatMapCabinTab{0};
    std::atomic<int> m_passengerDetailTab{0};
};
