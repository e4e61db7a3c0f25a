/*
 * Lists the supplies screens for the screen catalog. Each entry pairs a name with a factory that
 * selects a flight and leg and creates the supplies view through the screen registry. Most entries
 * add a prepare step that drives the new view into one state, such as marked rows, a loaded stored
 * sheet, a bar code or an open recycling sheet. The helpers in the anonymous namespace hold the
 * shared flight selection, the cast to vakoSupplyVC and the recycling-sheet setup.
 */
#include "tools/vako-screens/FlightData.h"
#include "tools/vako-screens/ScreenCatalog.h"

#include "forms/supply/TitledListPopover.h"
#include "forms/supply/vakoMatRecycleModalVC.h"
#include "forms/supply/vakoSupplyVC.h"
#include "platform/frame/ScreenRegistry.h"
#include "store/AppGlobals.h"
#include "sync/soap/JGPSettings.h"
#include "sync/soap/ServiceSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace
{

// The view id defaults to 26. Only the template entry asks for 27, and it does so without
// selecting a flight.
ViewController *suppliesOf(const QString &flightNo, int leg, int viewId = 26)
{
    FlightData::ensureSynced();
    FlightData::selectFlight(flightNo, leg);
    return ScreenRegistry::create(QStringLiteral("AirSupply_iPad"), nullptr, viewId);
}

// qobject_cast yields null for any other view type. The prepare steps call through the result
// without a check, so they rely on the factory having built a vakoSupplyVC.
vakoSupplyVC *supplies(ViewController *vc)
{
    return qobject_cast<vakoSupplyVC *>(vc);
}

// Null when nothing is presented or when the presented view is of another type; openRecycleSheet
// then stops right after opening the bin.
vakoMatRecycleModalVC *recycleSheetOf(ViewController *vc)
{
    return qobject_cast<vakoMatRecycleModalVC *>(vc->presentedViewController());
}

// A recycling sheet as the upload queue holds it.
QVariantMap storedSheet()
{
    // Item carries three material rows, the second with a count of 0, next to the counts 12 and 30
    // that openRecycleSheet enters by hand.
    return {{"ID", "88202405010101"},      {"CmpCode", "YLHS"},
            {"CmpName", "燕岭航空配餐有限公司"}, {"ProCode", "20240501101234"},
            {"DisDate", "2024-05-01"},     {"Flight", "QV1234"},
            {"Cabin", "Y"},                {"Depict", "%E5%89%A9%E4%BD%99%E8%BE%83%E5%A4%9A"},
            {"RecUser", "31207"},          {"_PKEY", "20240501101234-Y"},
            {"Item", QVariantList{QVariantMap{{"MatCode", "10001"}, {"RecNum", "12"}},
                                  QVariantMap{{"MatCode", "10006"}, {"RecNum", "0"}},
                                  QVariantMap{{"MatCode", "20004"}, {"RecNum", "30"}}}}};
}

// The order matters: toggleAll, then the counts 12 and 30 go into rows 0 and 2, then
// openRecycleBin. The sheet is looked up only after that, as the view vc presents. With both flags
// false the sheet stays as it opened.
void openRecycleSheet(ViewController *vc, bool tiles, bool submitForm)
{
    vakoSupplyVC *screen = supplies(vc);
    screen->toggleAll();
    screen->model().setRecNum(0, QStringLiteral("12"));
    screen->model().setRecNum(2, QStringLiteral("30"));
    screen->openRecycleBin();
    vakoMatRecycleModalVC *sheet = recycleSheetOf(vc);
    if (!sheet)
        return;
    if (tiles)
        sheet->toggleViewMode();
    if (submitForm)
        sheet->changeStep();
}

} // namespace

QList<ScreenEntry> supplyScreenEntries()
{
    return {
        {QStringLiteral("supplies"), [] { return suppliesOf(QStringLiteral("QV1234"), 0); }},
        {QStringLiteral("supplies-marked"), [] { return suppliesOf(QStringLiteral("QV1234"), 1); },
         [](ViewController *vc) {
             supplies(vc)->didSelectItemAtRow(1);
             supplies(vc)->didSelectItemAtRow(4);
         }},
        {QStringLiteral("supplies-widebody"), [] { return suppliesOf(QStringLiteral("QV987"), 0); },
         [](ViewController *vc) { supplies(vc)->showSheetList(); }},
        {QStringLiteral("supplies-template"),
         [] {
             FlightData::ensureSynced();
             // Instead of selecting a flight, this clears the current flight number and creates
             // view 27.
             AppGlobals::instance().setCurrentFlightNo(QString());
             return ScreenRegistry::create(QStringLiteral("AirSupply_iPad"), nullptr, 27);
         }},
        {QStringLiteral("supplies-edit"), [] { return suppliesOf(QStringLiteral("QV1234"), 0); },
         [](ViewController *vc) { supplies(vc)->setRawData(storedSheet()); }},
        {QStringLiteral("supplies-state"), [] { return suppliesOf(QStringLiteral("QV987"), 0); },
         [](ViewController *vc) {
             // The simulator also plays the supplies system.
             JGPSettings::setBaseUrl(ServiceSettings::baseUrl());
             vakoSupplyVC *screen = supplies(vc);
             screen->switchSheet(10000);
             screen->showRecycleStatus();
             QElapsedTimer t;
             t.start();
             // Waits for isSync to turn false, running events in slices of up to 20 ms. It gives
             // up after 10 s, so a sync that never finishes cannot stall the run; the prepare step
             // returns either way.
             while (screen->isSync() && t.elapsed() < 10000)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         }},
        {QStringLiteral("supplies-qr"), [] { return suppliesOf(QStringLiteral("QV1234"), 1); },
         [](ViewController *vc) { supplies(vc)->showBarCode(); }},
        {QStringLiteral("recycle-rows"), [] { return suppliesOf(QStringLiteral("QV1234"), 0); },
         [](ViewController *vc) { openRecycleSheet(vc, false, false); }},
        {QStringLiteral("recycle-tiles"), [] { return suppliesOf(QStringLiteral("QV1234"), 0); },
         [](ViewController *vc) { openRecycleSheet(vc, true, false); }},
        {QStringLiteral("recycle-submit"), [] { return suppliesOf(QStringLiteral("QV1234"), 0); },
         [](ViewController *vc) { openRecycleSheet(vc, false, true); }},
    };
}
