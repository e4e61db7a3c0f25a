// The passenger list and the seat map on the simulator's widebody flight (430 passengers, 56 seat rows),
// offscreen, each screen shown in a window of the frame's content size and painted at once after each step.
//
// Prints: paxlist_filter_max_ms (a filter button to its rows painted, worst filter; goal < 16),
// paxlist_search_ms (one keystroke's search after the pause, painted; goal < 16), paxlist_scroll_frame_max_ms
// (one page scrolled and painted, worst page; goal < 16), seatmap_build_ms (appearance to the first paint;
// goal < 100), seatmap_cabin_switch_ms (worst cabin; goal < 50), seatmap_scroll_frame_max_ms (worst page; goal
// < 16). Times are medians over runs.
#include "flight/paxlist/vakoPAXListSubVC.h"
#include "flight/seatmap/vakoPAXGraphSubVC.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Transition.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "sync/soap/HttpClient.h"
#include "sync/soap/ServiceSettings.h"

#include "bench/BenchSupport.h"
#include "platform/MemoryPolicy.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

using namespace bench;

// Each timed step runs 15 times, and the seat map is built 15 times. The median of 15 sorted times
// is the one at index 7.
constexpr int kRuns = 15;
const QString kFlight = QStringLiteral("QV987");

// Prints the reason to stderr and returns 1, so main can return it as the exit code.
int fail(const char *what)
{
    std::fprintf(stderr, "bench_paxscreens: %s\n", what);
    return 1;
}

// Median time of a step followed by an immediate paint of the window.
double timed(QWidget *window, const std::function<void()> &step, const std::function<void()> &before = {})
{
    // Runs step then paints, 15 times. `before` runs outside the timing so that every run starts
    // from the same state.
    QList<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        if (before)
            before();
        // Handles events left over from `before` or from the last run, so they do not fall inside
        // the timed interval.
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        step();
        // repaint paints at once, unlike update, so the paint counts in the measured time.
        window->repaint();
        runs << double(t.nsecsElapsed()) / 1e6;
    }
    return median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    MemoryPolicy::apply();
    QApplication app(argc, argv);
    QProcess sim;
    const int port = startSim(sim);
    if (port <= 0)
        return fail("vako-sim did not start (VAKO_SIM)");
    // The home is set before anything touches the store or the user defaults, which are reloaded
    // from it.
    QTemporaryDir home;
    AppPaths::setHome(home.path());
    UserDefaults::standardUserDefaults().reload();
    ServiceSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    AppGlobals &g = AppGlobals::instance();
    // The globals are reset before flight QV987 of type 1 is made current, then steps 1 to 10
    // download it. The DataManager lives only in that block.
    g.reset();
    g.setCurrentFlightNo(kFlight);
    g.setCurrentFlightType(1);
    {
        DataManager dm;
        for (int step = 1; step <= 10; ++step)
            dm.DownloadLite(kFlight, 1, step);
    }
    // The simulator is stopped after the download, so the measurements below run without it.
    sim.terminate();
    sim.waitForFinished(3000);
    // Fewer or more than 430 stored passengers means the download did not complete as expected.
    if (_PassengerEntity::Query(QStringLiteral("where queryFltNbr='QV987'")).size() != 430)
        return fail("the widebody flight was not stored");
    // A duration scale of 0 keeps transitions from adding time to the measured steps.
    Transition::setDurationScale(0);

    // The list as the crew sees it: the frame's content area.
    QWidget listWindow;
    // 1024 by 618 is the frame's content size.
    listWindow.resize(1024, 618);
    auto *list = new vakoPAXListSubVC(QStringLiteral("PAXList_iPad"), &listWindow);
    list->view()->setParent(&listWindow);
    list->view()->setGeometry(listWindow.rect());
    listWindow.show();
    // Nothing navigates to this screen, so the appearance call is made by hand.
    list->viewWillAppear(false);

    QList<double> filterMs;
    // Filters 0 to 10 are each timed. The lambda captures f by reference, which holds because
    // timed runs before the loop moves on.
    for (int f = 0; f < 11; ++f)
        filterMs << timed(&listWindow, [&] { list->changeFlightType(f); });
    // Filter 0 must list all 430 passengers. The search and scroll measurements below start from
    // it.
    list->changeFlightType(0);
    if (list->tableData().size() != 430)
        return fail("filter 0 did not list the flight");

    // The text is set before timing, so only filterData and the paint are measured for each
    // keystroke.
    const QStringList keystrokes = {QStringLiteral("W"),    QStringLiteral("WA"), QStringLiteral("WAN"),
                                    QStringLiteral("WANG"), QStringLiteral("3"),  QStringLiteral("35"),
                                    QStringLiteral("=Y"),   QStringLiteral("?")};
    QList<double> searchMs;
    for (const QString &text : keystrokes) {
        list->theSearchBar()->setText(text);
        searchMs << timed(&listWindow, [&] { list->filterData(text); });
    }
    // The search is cleared and the list is reset to filter 0 at the top, so scrolling covers the
    // whole flight.
    list->theSearchBar()->setText(QString());
    list->changeFlightType(0);
    QCoreApplication::processEvents();
    list->theTableView()->scrollToOffset(0);

    QScrollBar *listBar = list->theTableView()->verticalScrollBar();
    QList<double> listScrollMs;
    const int listPage = list->theTableView()->viewport()->height();
    // Each timed step scrolls one viewport down from y minus one page. For example, with a
    // 500-pixel page and a maximum of 1800, pages 500, 1000 and 1500 are measured.
    for (int y = listPage; y <= listBar->maximum(); y += listPage)
        listScrollMs << timed(
            &listWindow, [&] { listBar->setValue(y); }, [&] { listBar->setValue(y - listPage); });

    // The seat map, economy from the front: the largest cabin.
    QWidget mapWindow;
    mapWindow.resize(1024, 618);
    mapWindow.show();
    QList<double> buildMs;
    for (int i = 0; i < kRuns; ++i) {
        // The cabin tab is set to 2 before every build, so each run opens on the same cabin.
        g.setSeatMapCabinTab(2);
        QElapsedTimer t;
        t.start();
        auto *map = new vakoPAXGraphSubVC(QStringLiteral("PAXGraph_iPad"), &mapWindow);
        map->view()->setParent(&mapWindow);
        map->view()->setGeometry(mapWindow.rect());
        map->view()->show();
        map->viewWillAppear(false);
        mapWindow.repaint();
        buildMs << double(t.nsecsElapsed()) / 1e6;
        // The view is deleted before its controller. processEvents then handles the teardown
        // outside the next run's timing.
        delete map->view();
        delete map;
        QCoreApplication::processEvents();
    }

    auto *map = new vakoPAXGraphSubVC(QStringLiteral("PAXGraph_iPad"), &mapWindow);
    map->view()->setParent(&mapWindow);
    map->view()->setGeometry(mapWindow.rect());
    map->view()->show();
    map->viewWillAppear(false);
    // The table must hold exactly the economy cabin's rows before cabin switches are timed.
    if (map->touristCabinData().isEmpty() || map->tableData().size() != map->touristCabinData().size())
        return fail("the seat map has no economy cabin");
    QList<double> switchMs;
    // `before` switches to the next tab, so every timed switch is a real change: 1 to 0, 2 to 1, 0
    // to 2.
    for (int tab = 0; tab < 3; ++tab)
        switchMs << timed(
            &mapWindow, [&] { map->btnCabinType(tab); }, [&] { map->btnCabinType((tab + 1) % 3); });

    map->btnCabinType(2);
    SeatTableView *table = map->theTableView();
    QScrollBar *mapBar = table->verticalScrollBar();
    QList<double> mapScrollMs;
    // The page is the table's own height, and scrolling runs bottom-up. For example, with a
    // maximum of 3000 and a page of 600, the offsets are 2400, 1800, 1200, 600 and 0, each reached
    // from one page lower.
    const int mapPage = table->height();
    for (int y = mapBar->maximum() - mapPage; y >= 0; y -= mapPage)
        mapScrollMs << timed(
            &mapWindow, [&] { table->setContentOffset(y); }, [&] { table->setContentOffset(y + mapPage); });
    PersistenceLayer::shared().close();

    // Returns 0 for an empty list, for example when the content fits in one page and no scroll was
    // timed.
    auto worst = [](const QList<double> &v) { return v.isEmpty() ? 0.0 : *std::max_element(v.cbegin(), v.cend()); };
    std::printf("paxlist_filter_max_ms: %.2f\n", worst(filterMs));
    std::printf("paxlist_search_ms: %.2f\n", median(searchMs));
    std::printf("paxlist_scroll_frame_max_ms: %.2f\n", worst(listScrollMs));
    std::printf("seatmap_build_ms: %.2f\n", median(buildMs));
    std::printf("seatmap_cabin_switch_ms: %.2f\n", worst(switchMs));
    std::printf("seatmap_scroll_frame_max_ms: %.2f\n", worst(mapScrollMs));
    return 0;
}
