// The passenger list and the seat map, on the flights vako-sim synchronises.
#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "flight/paxlist/vakoPAXListSubVC.h"
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/UISegmentedControl.h"
#include "store/AppGlobals.h"

#include <QLineEdit>

namespace
{

// Returns a factory instead of a screen, so syncing and selecting the flight happen only when the
// entry is rendered, not when the catalog is built. The flight number is captured by value.
std::function<ViewController *()> paxList(const QString &flightNo)
{
    return [flightNo] {
        FlightData::ensureSynced();
        // Selection runs after the sync and before ScreenRegistry::create, so the flight is
        // already the selected one when the screen is constructed.
        FlightData::selectFlight(flightNo);
        return ScreenRegistry::create(QStringLiteral("PAXList_iPad"), nullptr);
    };
}

std::function<ViewController *()> seatMap(const QString &flightNo, int cabinTab)
{
    return [flightNo, cabinTab] {
        FlightData::ensureSynced();
        FlightData::selectFlight(flightNo);
        // The cabin tab goes into the app-wide globals before the seat map is created, in the same
        // order as the flight selection above.
        AppGlobals::instance().setSeatMapCabinTab(cabinTab);
        return ScreenRegistry::create(QStringLiteral("PAXGraph_iPad"), nullptr);
    };
}

} // namespace

// A third element runs once the screen is shown, and casts it to the class it expects the
// registry's name to produce.
QList<ScreenEntry> paxScreenEntries()
{
    return {
        {QStringLiteral("pax-list"), paxList(QStringLiteral("QV1234"))},
        {QStringLiteral("pax-list-gold"), paxList(QStringLiteral("QV987")),
         [](ViewController *s) { static_cast<vakoPAXListSubVC *>(s)->changeFlightType(1); }},
        {QStringLiteral("pax-list-special"), paxList(QStringLiteral("QV987")),
         [](ViewController *s) { static_cast<vakoPAXListSubVC *>(s)->changeFlightType(5); }},
        {QStringLiteral("pax-list-search"), paxList(QStringLiteral("QV987")),
         [](ViewController *s) {
             auto *list = static_cast<vakoPAXListSubVC *>(s);
             list->theSearchBar()->setText(QStringLiteral("wang"));
             // The text is set first, so the search handler runs on "wang" as if it had been typed
             // and the search button tapped.
             list->searchBarSearchButtonClicked();
         }},
        {QStringLiteral("pax-list-empty"), paxList(QStringLiteral("QV1231"))},
        {QStringLiteral("seatmap-economy-front"), seatMap(QStringLiteral("QV987"), 2)},
        {QStringLiteral("seatmap-business-back"), seatMap(QStringLiteral("QV987"), 1),
         [](ViewController *s) { static_cast<vakoPAXGraphSubVC *>(s)->tabView()->setSelectedSegmentIndex(1); }},
        {QStringLiteral("seatmap-first-front"), seatMap(QStringLiteral("QV1234"), 0)},
    };
}
