#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "platform/frame/ScreenRegistry.h"

QList<ScreenEntry> paxScreenEntries(); // PaxCatalog.cpp

QList<ScreenEntry> flightScreenEntries()
{
    // Each entry that shows a flight calls FlightData::ensureSynced() (and selectFlight) in its make().
    QList<ScreenEntry> entries = {
        {QStringLiteral("flight-home"),
         [] {
             FlightData::ensureSynced();
             return ScreenRegistry::create(QStringLiteral("Home_iPad"), nullptr, 1);
         }},
    };
    entries += paxScreenEntries();
    return entries;
}
