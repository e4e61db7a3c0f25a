/*
 * Each step's thread is joined before the next starts, so the steps never overlap while sharing
 * one DataManager.
 */
#include "tests/support/SyncOnWorkers.h"

#include "store/AppGlobals.h"
#include "sync/DataManager.h"

#include <QCoreApplication>
#include <QThread>

void syncOnWorkers(const QString &flightNo, int flightType)
{
    AppGlobals &globals = AppGlobals::instance();
    globals.setCurrentFlightNo(flightNo);
    globals.setCurrentFlightType(flightType);
    globals.setCurrentLegIndex(0);
    DataManager dm;
    for (int step = 1; step <= 10; ++step) {
        QThread *worker =
            QThread::create([&dm, flightNo, flightType, step] { dm.DownloadLite(flightNo, flightType, step); });
        worker->start();
        // Waiting in 5 ms slices while handling events lets work queued to this thread run during
        // the step.
        while (!worker->wait(5))
            QCoreApplication::processEvents();
        delete worker;
        QCoreApplication::processEvents();
    }
}
