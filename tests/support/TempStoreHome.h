#pragma once

// An empty app home in a temporary folder with the store pointed at it, a fixed "now" (2024-05-01 10:00,
// the simulator's "today") and reset process-wide values: the ground of tests that write their own rows.
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/AppGlobals.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"

#include <QTemporaryDir>

#include <memory>

class TempStoreHome
{
public:
    // Call from init(); false when no temporary folder could be made.
    bool start()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        AppPaths::setHome(m_dir->path());
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        Clock::setInstance(&m_clock);
        PersistenceLayer::shared().close();
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        return true;
    }
    // Call from cleanup().
    void stop()
    {
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        m_dir.reset();
    }
    QString path() const { return m_dir ? m_dir->path() : QString(); }
    FixedClock &clock() { return m_clock; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FixedClock m_clock{QDateTime(QDate(2024, 5, 1), QTime(10, 0))};
};
