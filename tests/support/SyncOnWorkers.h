#pragma once

#include <QString>

// Synchronises a flight the way the application's driver does: the flight and day become current, then
// the ten steps run one after another, each on a worker thread, while the calling thread keeps handling
// the steps' queued work.
void syncOnWorkers(const QString &flightNo, int flightType);
