#pragma once

#include <QString>

// Flight data for the screens that show a flight: starts the built vako-sim on a free port (once per run)
// and synchronises QV1234 and QV987 of the simulator's today into the current app home, the way the
// application does. Later calls reuse what was synchronised.
namespace FlightData
{
// False (with a line on standard error) when the simulator cannot be started or a synchronisation fails.
bool ensureSynced();
// Makes a synchronised flight and leg current (day 1, today) and clears the selected passenger.
void selectFlight(const QString &flightNo, int legIndex = 0);
} // namespace FlightData
