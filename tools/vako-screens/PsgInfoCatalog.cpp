#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "store/AppGlobals.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

namespace
{

// Makes a synchronised QV1234 passenger (by identifier) the selected one and the tab the one shown last.
void selectPassenger(const QString &passengerId, int tab)
{
    FlightData::ensureSynced();
    FlightData::selectFlight(QStringLiteral("QV1234"), 0);
    DataManager dm;
    for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(QStringLiteral("QV1234"), 1, QString())) {
        if (p.ID == passengerId) {
            AppGlobals::instance().setSelectedPassenger(std::make_shared<const _PassengerEntity>(p));
            break;
        }
    }
    AppGlobals::instance().setPassengerDetailTab(tab);
}

// The passenger detail pane of one passenger, opened at a tab.
ViewController *pane(const QString &passengerId, int tab)
{
    selectPassenger(passengerId, tab);
    return ScreenRegistry::create(QStringLiteral("PsgInfo_iPad"), nullptr);
}

} // namespace

QList<ScreenEntry> psgInfoScreenEntries()
{
    return {
        // A top-tier card holder: the "P" number, its marker icon and the gold seat.
        {QStringLiteral("psginfo"), [] { return pane(QStringLiteral("31234000029"), 0); }},
        // The unaccompanied child with its flags.
        {QStringLiteral("psginfo-child"), [] { return pane(QStringLiteral("31234000049"), 0); }},
        // A passenger's service events, one page each.
        {QStringLiteral("psginfo-events"), [] { return pane(QStringLiteral("31234000001"), 2); }},
        {QStringLiteral("psginfo-preferences"), [] { return pane(QStringLiteral("31234000001"), 1); }},
        {QStringLiteral("psginfo-complaints"), [] { return pane(QStringLiteral("31234000001"), 3); }},
        // No preferences stored: the empty state with its button.
        {QStringLiteral("psginfo-empty"), [] { return pane(QStringLiteral("31234000004"), 1); }},
        {QStringLiteral("psginfo-baggage"), [] { return pane(QStringLiteral("31234000002"), 4); }},
        {QStringLiteral("psginfo-functions"), [] { return pane(QStringLiteral("31234000032"), 5); }},
        // In the main frame, pushed onto the passenger stack the way the passenger list opens it.
        {QStringLiteral("psginfo-mainframe"),
         [] {
             selectPassenger(QStringLiteral("31234000002"), 0);
             // The frame vako-screens renders every entry in.
             return nullptr;
         },
         [](ViewController *vc) {
             auto *frame = static_cast<vakoMainFrameVC *>(vc);
             frame->switchView(3, true);
             ViewController *shown = ScreenRegistry::create(QStringLiteral("PsgInfo_iPad"), frame);
             frame->subNavCntlr()->pushViewController(shown, NavigationController::ghostTransition());
             frame->mainFrame()->bottomNavView()->changeMenu(3);
         }},
    };
}
