/*
 * Holds the process-wide flight state in one function-local static instance. The text fields and
 * the selected passenger are read and written under one mutex, while the integer and flag fields
 * are std::atomic and need no lock; reset puts both groups back to their start values.
 */
#include "store/AppGlobals.h"

#include <QMutexLocker>

AppGlobals &AppGlobals::instance()
{
    static AppGlobals globals;
    return globals;
}

void AppGlobals::reset()
{
    {
        QMutexLocker lock(&m_mutex);
        m_currentFlightNo.clear();
        m_currentFlightId.clear();
        m_currentFlightCode.clear();
        m_syncFltNo.clear();
        m_selectedPassenger.reset();
    }
    // These stores come after the lock is released, one at a time, so a reader running alongside
    // can see some fields already reset and others not.
    m_currentFlightType = 1;
    m_currentLegIndex = 0;
    m_paxFilterType = 0;
    m_offlineMode = false;
    m_bgSyncLocked = false;
    m_lastSyncSeconds = 0;
    m_paxListScrollOffset = 0;
    m_legPaxTotal = 0;
    m_seatMapCabinTab = 0;
    m_passengerDetailTab = 0;
}

QString AppGlobals::syncFltNo() const
{
    QMutexLocker lock(&m_mutex);
    return m_syncFltNo;
}

void AppGlobals::setSyncFltNo(const QString &flightNo)
{
    QMutexLocker lock(&m_mutex);
    m_syncFltNo = flightNo;
}

QString AppGlobals::currentFlightNo() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentFlightNo;
}

void AppGlobals::setCurrentFlightNo(const QString &flightNo)
{
    QMutexLocker lock(&m_mutex);
    m_currentFlightNo = flightNo;
}

int AppGlobals::currentFlightType() const
{
    return m_currentFlightType.load();
}

void AppGlobals::setCurrentFlightType(int flightType)
{
    m_currentFlightType.store(flightType);
}

int AppGlobals::currentLegIndex() const
{
    return m_currentLegIndex.load();
}

void AppGlobals::setCurrentLegIndex(int legIndex)
{
    m_currentLegIndex.store(legIndex);
}

std::shared_ptr<const _PassengerEntity> AppGlobals::selectedPassenger() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy of the shared pointer, so the caller keeps the passenger alive even if
    // another thread selects a different one meanwhile.
    return m_selectedPassenger;
}

void AppGlobals::setSelectedPassenger(std::shared_ptr<const _PassengerEntity> passenger)
{
    QMutexLocker lock(&m_mutex);
    // The previous passenger is released only when its last holder drops it.
    m_selectedPassenger = std::move(passenger);
}

int AppGlobals::paxFilterType() const
{
    return m_paxFilterType.load();
}

void AppGlobals::setPaxFilterType(int filterType)
{
    m_paxFilterType.store(filterType);
}

QString AppGlobals::currentFlightId() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentFlightId;
}

void AppGlobals::setCurrentFlightId(const QString &flightId)
{
    QMutexLocker lock(&m_mutex);
    m_currentFlightId = flightId;
}

QString AppGlobals::currentFlightCode() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentFlightCode;
}

void AppGlobals::setCurrentFlightCode(const QString &flightCode)
{
    QMutexLocker lock(&m_mutex);
    m_currentFlightCode = flightCode;
}
