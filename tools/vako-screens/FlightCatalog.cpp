#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "flight/info/vakoFlightInfo.h"
#include "flight/selection/vakoFlightSwitherSubVC.h"
#include "platform/frame/ScreenRegistry.h"
#include "sync/DataManager.h"
#include "sync/soap/OrvanService.h"

#include <QApplication>
#include <QElapsedTimer>

namespace
{

// Lets the screen's worker and queued calls run until the condition holds (or a few seconds pass).
template <typename Condition> void waitFor(Condition condition, int ms = 8000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

ScreenEntry homeEntry(const QString &name, int leg)
{
    return {name, [leg] {
                FlightData::ensureSynced();
                FlightData::selectFlight(QStringLiteral("QV1234"), leg);
                // No synchronisation step stores airport reports; the simulator has them for the flight's airports.
                DataManager dm;
                dm.SaveMeteo(OrvanService().GetMeteo(QStringLiteral("PEK,SHA,CAN")));
                return ScreenRegistry::create(QStringLiteral("Home_iPad"), nullptr, 1);
            }};
}

// The flight information of QV1234's first leg, turned to one of its report pages.
ScreenEntry infoEntry(const QString &name, int page)
{
    return {name,
            [] {
                FlightData::ensureSynced();
                FlightData::selectFlight(QStringLiteral("QV1234"), 0);
                return ScreenRegistry::create(QStringLiteral("FlightInfo_iPad"), nullptr, 7);
            },
            [page](ViewController *screen) {
                auto *info = qobject_cast<vakoFlightInfo *>(screen);
                if (!info || page == FlightInfoReport::LegPage)
                    return;
                const int index = int(info->activeViews().indexOf(info->pages().at(page)));
                if (index < 0)
                    return;
                info->pageCtl()->setCurrentPage(index);
                info->flipPage(1);
            }};
}

} // namespace

QList<ScreenEntry> paxScreenEntries(); // PaxCatalog.cpp

QList<ScreenEntry> flightScreenEntries()
{
    // Each entry that shows a flight calls FlightData::ensureSynced() (and selectFlight) in its make().
    QList<ScreenEntry> entries = {
        {QStringLiteral("flight-selection"),
         [] {
             FlightData::ensureSynced();
             return ScreenRegistry::create(QStringLiteral("FlightSwitcher_iPad"), nullptr, 16);
         },
         [](ViewController *screen) {
             // Typing three digits asks the simulator and opens the suggestion list over the form.
             auto *selection = qobject_cast<vakoFlightSwitherSubVC *>(screen);
             if (!selection)
                 return;
             selection->txtFlightNumber()->setText(QStringLiteral("123"));
             selection->fltnChanged(selection->txtFlightNumber());
             waitFor([selection] { return selection->tblFlights()->isVisible(); });
         }},
        homeEntry(QStringLiteral("flight-home"), 0),
        homeEntry(QStringLiteral("flight-home-leg1"), 1),
        infoEntry(QStringLiteral("flight-info"), FlightInfoReport::LegPage),
        infoEntry(QStringLiteral("flight-info-station"), FlightInfoReport::StationPage),
        infoEntry(QStringLiteral("flight-info-crew"), FlightInfoReport::CrewPage),
    };
    entries += paxScreenEntries();
    return entries;
}
