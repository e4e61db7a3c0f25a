// The passenger list on a small A→B→C flight: filters by leg and the count, search over all legs, sorts,
// the empty-list row, painted rows, opening a passenger and the seat map, scroll offset and tab height, the
// filter bar under a sideways drag.
#include "flight/FlightScreens.h"
#include "flight/paxlist/PaxListRules.h"
#include "flight/paxlist/vakoPAXListSubVC.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/DragScroller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "sync/DataManager.h"
#include "tests/flight/PaxFixtures.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using PaxFixtures::ids;

namespace
{
const QString kFlight = QStringLiteral("QV5600");

// Leg 0 AAA→BBB, leg 1 BBB→CCC; each filter has a passenger of its own.
void fillStore()
{
    using S = PaxFixtures::Store;
    S::leg(QStringLiteral("5600"), 0, QStringLiteral("AAA"), QStringLiteral("BBB"));
    S::leg(QStringLiteral("5600"), 1, QStringLiteral("BBB"), QStringLiteral("CCC"));
    struct Row {
        const char *id, *dep, *arr, *seat, *column, *value;
    };
    const Row rows[] = {
        {"P01", "AAA", "BBB", " 1A", "Class", "Y"},      {"P02", "AAA", "CCC", " 2A", "FFType", "G"},
        {"P03", "BBB", "CCC", " 3A", "FFType", "S"},     {"P04", "AAA", "BBB", " 4A", "Outbound", "QV1"},
        {"P05", "AAA", "CCC", " 5A", "WCH", "WCHR"},     {"P06", "BBB", "CCC", " 6A", "SPML", "VGML"},
        {"P07", "AAA", "BBB", " 7A", "IsCHD", "Y"},      {"P08", "BBB", "CCC", " 8A", "IsBDay", "Y"},
        {"P09", "AAA", "CCC", " 9A", "has_prefer", "1"}, {"P10", "AAA", "BBB", "10A", "IsVIP", "V"},
        {"P11", "BBB", "CCC", "11A", "Class", "W"},      {"P12", "AAA", "CCC", "12A", "Class", "Y"},
        {"P13", "AAA", "BBB", "13A", "Class", "Y"},
    };
    // Stored out of seat order, so that the seat sort shows.
    for (int i = int(std::size(rows)) - 1; i >= 0; --i) {
        const Row &r = rows[i];
        QVariantMap fields{{"ID", r.id},
                           {"Code", r.id},
                           {"Name", QStringLiteral("PAX/%1").arg(r.id)},
                           {"DepApt", r.dep},
                           {"ArrApt", r.arr},
                           {"SeatNbr", r.seat},
                           {"BnNbr", QStringLiteral("BN%1").arg(QString::fromLatin1(r.id).mid(1))},
                           {"Class", "Y"}};
        fields.insert(QString::fromLatin1(r.column), QString::fromLatin1(r.value));
        S::passenger(QStringLiteral("5600"), fields);
    }
}

// Beside QV5600 of today: QV5700 today (DDD→EEE, five passengers, two in wheelchairs), QV5600 of yesterday
// (AAA→BBB, three passengers, one in a wheelchair) and QV5800 today, stored without legs (two passengers, one in
// a wheelchair).
void fillOtherFlights()
{
    using S = PaxFixtures::Store;
    S::leg(QStringLiteral("5700"), 0, QStringLiteral("DDD"), QStringLiteral("EEE"));
    S::leg(QStringLiteral("5600"), 0, QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("20240430"));
    struct Row {
        const char *number, *id, *dep, *arr, *day;
        bool wheelchair;
    };
    const Row rows[] = {
        {"5700", "Q1", "DDD", "EEE", "20240501", true},  {"5700", "Q2", "DDD", "EEE", "20240501", true},
        {"5700", "Q3", "DDD", "EEE", "20240501", false}, {"5700", "Q4", "DDD", "EEE", "20240501", false},
        {"5700", "Q5", "DDD", "EEE", "20240501", false}, {"5600", "Y1", "AAA", "BBB", "20240430", true},
        {"5600", "Y2", "AAA", "BBB", "20240430", false}, {"5600", "Y3", "AAA", "BBB", "20240430", false},
        {"5800", "R1", "FFF", "GGG", "20240501", true},  {"5800", "R2", "FFF", "GGG", "20240501", false},
    };
    for (const Row &r : rows) {
        QVariantMap fields{{"ID", r.id},      {"Code", r.id},        {"Name", QStringLiteral("PAX/%1").arg(r.id)},
                           {"DepApt", r.dep}, {"ArrApt", r.arr},     {"SeatNbr", QStringLiteral("1A")},
                           {"Class", "Y"},    {"create_date", r.day}};
        if (r.wheelchair)
            fields.insert(QStringLiteral("WCH"), QStringLiteral("WCHR"));
        S::passenger(QString::fromLatin1(r.number), fields);
    }
}
} // namespace

class TestPaxList : public QObject
{
    Q_OBJECT

    PaxFixtures::Store m_store;
    vakoPAXListSubVC *m_list = nullptr;
    std::unique_ptr<PaxFixtures::PaxFrame> m_frame;
    FixedClock m_clock;

    void selectLeg(int leg)
    {
        // As the leg chooser does: filter 0, then the screen appears again.
        AppGlobals::instance().setCurrentLegIndex(leg);
        AppGlobals::instance().setPaxFilterType(0);
        m_list->viewWillAppear(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Transition::setDurationScale(0);
        registerFlightScreens();
    }
    void init()
    {
        m_store.open();
        fillStore();
        AppGlobals::instance().setCurrentFlightNo(kFlight);
        m_list = new vakoPAXListSubVC(QStringLiteral("PAXList_iPad"));
        m_frame = std::make_unique<PaxFixtures::PaxFrame>(m_list);
        m_list->setDelegateObj(m_frame.get());
        m_frame->content->show();
        m_frame->appear();
    }
    void cleanup()
    {
        m_frame.reset();
        m_store.close();
    }

    void filterByLeg_data()
    {
        QTest::addColumn<int>("leg");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        const QStringList leg0 = {"P01", "P02", "P04", "P05", "P07", "P09", "P10", "P12", "P13"};
        const QStringList leg1 = {"P02", "P03", "P05", "P06", "P08", "P09", "P11", "P12"};
        QTest::newRow("leg 0, all, in seat order") << 0 << 0 << leg0 << "9/9";
        QTest::newRow("leg 1, all") << 1 << 0 << leg1 << "8/8";
        const QList<QPair<QString, QList<bool>>> perFilter = {
            {"P02", {true, true}},  {"P03", {false, true}}, {"P04", {true, false}}, {"P05", {true, true}},
            {"P06", {false, true}}, {"P07", {true, false}}, {"P08", {false, true}}, {"P09", {true, true}},
            {"P10", {true, false}}, {"P11", {false, true}},
        };
        for (int f = 1; f <= 10; ++f) {
            for (int leg = 0; leg < 2; ++leg) {
                const bool on = perFilter.at(f - 1).second.at(leg);
                QTest::addRow("leg %d, filter %d", leg, f)
                    << leg << f << (on ? QStringList{perFilter.at(f - 1).first} : QStringList{})
                    << QStringLiteral("%1/%2").arg(on ? 1 : 0).arg(leg == 0 ? 9 : 8);
            }
        }
        QTest::newRow("index past the last leg lists nobody") << 2 << 0 << QStringList{} << "0/0";
        QTest::newRow("past the last leg, gold") << 2 << 1 << QStringList{} << "0/0";
    }
    void filterByLeg()
    {
        QFETCH(int, leg);
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        QFETCH(QString, count);
        selectLeg(leg);
        m_list->changeFlightType(filter);
        QCOMPARE(AppGlobals::instance().paxFilterType(), filter);
        QCOMPARE(ids(m_list->tableData()), shown);
        QCOMPARE(m_list->lblSum()->text(), count);
        QCOMPARE(m_list->model()->rowCount(), qMax(1, int(shown.size())));
    }

    void searchSpansLegsAndKeepsCount()
    {
        selectLeg(0);
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("9/9"));
        // Typing waits for the pause, then lists matches of every leg; the count stays.
        m_list->theSearchBar()->setText(QStringLiteral("p03"));
        m_list->searchBarTextDidChange(QStringLiteral("p03"));
        QCOMPARE(ids(m_list->tableData()).size(), 9);
        QTRY_COMPARE(ids(m_list->tableData()), QStringList{"P03"});
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("9/9"));
        // The search button applies at once; emptying the box shows the filter's passengers of all legs.
        m_list->theSearchBar()->setText(QStringLiteral("p0"));
        m_list->searchBarSearchButtonClicked();
        QCOMPARE(m_list->tableData().size(), 9);
        m_list->theSearchBar()->setText(QString());
        m_list->searchBarTextDidChange(QString());
        QCOMPARE(m_list->tableData().size(), 13);
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("9/9"));
        // Coming back to the list applies the text again, with the leg; the total stays the leg's.
        m_list->theSearchBar()->setText(QStringLiteral("p0"));
        m_list->viewWillAppear(true);
        QCOMPARE(ids(m_list->tableData()), (QStringList{"P01", "P02", "P04", "P05", "P07", "P09"}));
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("6/9"));
        // A filter button empties the box after loading with the text.
        m_list->changeFlightType(1);
        QCOMPARE(ids(m_list->tableData()), QStringList{"P02"});
        QCOMPARE(m_list->theSearchBar()->text(), QString());
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("1/9"));
    }

    // The total is the count of every passenger of the flight, day and leg shown, whichever filter is on: a
    // filter chosen on one flight and kept while another flight, day or leg is shown brings no old total along.
    void totalFollowsTheRowsShown_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("wheelchairs");
        QTest::addColumn<QString>("all");
        QTest::newRow("another flight from the history grid") << "QV5700" << 1 << 0 << "2/5"
                                                              << "5/5";
        QTest::newRow("another day") << kFlight << 0 << 0 << "1/3"
                                     << "3/3";
        QTest::newRow("another leg") << kFlight << 1 << 1 << "1/8"
                                     << "8/8";
        QTest::newRow("a flight stored without legs") << "QV5800" << 1 << 0 << "1/2"
                                                      << "2/2";
        QTest::newRow("an unknown flight") << "QV9999" << 1 << 0 << "0/0"
                                           << "0/0";
    }
    void totalFollowsTheRowsShown()
    {
        QFETCH(QString, flight);
        QFETCH(int, day);
        QFETCH(int, leg);
        QFETCH(QString, wheelchairs);
        QFETCH(QString, all);
        fillOtherFlights();
        selectLeg(0);
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("9/9"));
        m_list->changeFlightType(4);
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("1/9"));
        // The flight, day or leg changes and the list opens again under the same filter.
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(flight);
        g.setCurrentFlightType(day);
        g.setCurrentLegIndex(leg);
        m_list->viewWillAppear(true);
        QCOMPARE(g.paxFilterType(), 4);
        QCOMPARE(m_list->lblSum()->text(), wheelchairs);
        m_list->changeFlightType(0);
        QCOMPARE(m_list->lblSum()->text(), all);
    }

    // The total does not change with the filter: it is counted once for the flight, day and leg shown and the store
    // as it is, and again at the next filter when any of these has changed (a store change by any road: a
    // passenger written, a manifest synchronised anew, the store reset).
    void totalCountedOncePerLegAndStore_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("wheelchairs");
        QTest::addColumn<bool>("counted");
        QTest::newRow("nothing") << "nothing"
                                 << "1/9" << false;
        QTest::newRow("another leg") << "leg"
                                     << "1/8" << true;
        QTest::newRow("another day") << "day"
                                     << "1/3" << true;
        QTest::newRow("another flight") << "flight"
                                        << "2/5" << true;
        QTest::newRow("the clock passes into the next day") << "clock"
                                                            << "0/0" << true;
        QTest::newRow("a passenger written") << "written"
                                             << "1/10" << true;
        QTest::newRow("synchronised anew") << "resync"
                                           << "2/3" << true;
        QTest::newRow("store reset") << "reset"
                                     << "0/0" << true;
    }
    void totalCountedOncePerLegAndStore()
    {
        QFETCH(QString, change);
        QFETCH(QString, wheelchairs);
        QFETCH(bool, counted);
        fillOtherFlights();
        selectLeg(0);
        m_list->changeFlightType(4);
        QCOMPARE(m_list->lblSum()->text(), QStringLiteral("1/9"));
        const int queries = m_list->totalQueries();
        for (int filter = 0; filter < PaxListRules::kFilterCount; ++filter) {
            m_list->changeFlightType(filter);
            QVERIFY2(m_list->lblSum()->text().endsWith(QLatin1String("/9")), qPrintable(m_list->lblSum()->text()));
        }
        QCOMPARE(m_list->totalQueries(), queries);

        AppGlobals &g = AppGlobals::instance();
        if (change == "leg") {
            g.setCurrentLegIndex(1);
        } else if (change == "day") {
            g.setCurrentFlightType(0);
        } else if (change == "flight") {
            g.setCurrentFlightNo(QStringLiteral("QV5700"));
        } else if (change == "clock") {
            m_clock.set(PaxFixtures::Store::now().addDays(1));
            Clock::setInstance(&m_clock);
        } else if (change == "written") {
            PaxFixtures::Store::passenger(
                QStringLiteral("5600"),
                {{"ID", "P14"}, {"Code", "P14"}, {"DepApt", "AAA"}, {"ArrApt", "BBB"}, {"SeatNbr", "14A"}});
        } else if (change == "resync") {
            // The manifest of today's flight as a synchronisation stores it: three passengers on leg 0, two in
            // wheelchairs.
            QJsonArray paxes;
            for (const char *id : {"S1", "S2", "S3"}) {
                const QJsonObject segment{{"DepApt", "AAA"},
                                          {"ArrApt", id == QLatin1String("S3") ? "CCC" : "BBB"},
                                          {"SeatNbr", "1A"},
                                          {"Class", "Y"}};
                paxes.append(QJsonObject{{"ID", id},
                                         {"Name", "PAX/S"},
                                         {"BnNbr", "BN001"},
                                         {"WithECIF", "N"},
                                         {"WCH", id == QLatin1String("S1") ? "" : "WCHR"},
                                         {"Segments", QJsonArray{segment}}});
            }
            const QJsonArray reply{QJsonObject{{"FltNbr", kFlight}, {"FltDate", "2024-05-01"}, {"Paxes", paxes}}};
            DataManager dm;
            QVERIFY(dm.SavePassenger1(QString::fromUtf8(QJsonDocument(reply).toJson()), kFlight, 1));
        } else if (change == "reset") {
            QVERIFY(PersistenceLayer::shared().removeDatabaseFile(EntityObject::DataBasePath()));
        }
        m_list->changeFlightType(4);
        QCOMPARE(m_list->lblSum()->text(), wheelchairs);
        QCOMPARE(m_list->totalQueries(), queries + (counted ? 1 : 0));
        // Counted, the total serves the other filters again.
        m_list->changeFlightType(1);
        m_list->changeFlightType(4);
        QCOMPARE(m_list->lblSum()->text(), wheelchairs);
        QCOMPARE(m_list->totalQueries(), queries + (counted ? 1 : 0));
    }

    // Rows that a search, a filter or another leg brings start at the first row, whatever the offset before; the
    // same rows shown again keep it (as they do coming back from a passenger, openPassengerAndComeBack).
    void newRowsStartAtTheFirstRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("fromFirstRow");
        QTest::newRow("typed search") << "typed" << 4 << true;
        QTest::newRow("search button") << "button" << 4 << true;
        QTest::newRow("search emptied") << "emptied" << 13 << true;
        QTest::newRow("filter") << "filter" << 1 << true;
        QTest::newRow("another leg") << "leg" << 8 << true;
        QTest::newRow("same rows again") << "again" << 9 << false;
    }
    void newRowsStartAtTheFirstRow()
    {
        QFETCH(QString, change);
        QFETCH(int, shown);
        QFETCH(bool, fromFirstRow);
        selectLeg(0);
        QScrollBar *bar = m_list->theTableView()->verticalScrollBar();
        auto scrollDown = [&] {
            // Short enough for a single row to leave room to scroll.
            m_list->theTableView()->resize(1024, 100);
            QTRY_VERIFY(bar->maximum() >= 60);
            bar->setValue(60);
        };
        scrollDown();
        if (change == "typed") {
            m_list->theSearchBar()->setText(QStringLiteral("pax/p1"));
            m_list->searchBarTextDidChange(QStringLiteral("pax/p1"));
            QTRY_COMPARE(m_list->tableData().size(), shown);
        } else if (change == "button") {
            m_list->theSearchBar()->setText(QStringLiteral("pax/p1"));
            m_list->searchBarSearchButtonClicked();
        } else if (change == "emptied") {
            m_list->theSearchBar()->setText(QStringLiteral("pax/p1"));
            m_list->searchBarSearchButtonClicked();
            scrollDown();
            m_list->theSearchBar()->setText(QString());
            m_list->searchBarTextDidChange(QString());
        } else if (change == "filter") {
            m_list->changeFlightType(8);
        } else if (change == "leg") {
            selectLeg(1);
        } else {
            m_list->viewWillAppear(true);
        }
        QCOMPARE(m_list->tableData().size(), shown);
        QCOMPARE(bar->value(), fromFirstRow ? 0 : 60);
    }

    // The search waits for a pause of 0.6 s in the typing: every keystroke starts the wait again, and only
    // the text typed last is searched, once.
    void searchWaitsForThePause()
    {
        selectLeg(0);
        const QTimer &pause = m_list->searchTimer();
        QCOMPARE(pause.interval(), 600);
        QVERIFY(pause.isSingleShot());
        QSignalSpy searched(&pause, &QTimer::timeout);
        m_list->theSearchBar()->setText(QStringLiteral("p0"));
        m_list->searchBarTextDidChange(QStringLiteral("p0"));
        QVERIFY(pause.isActive());
        // The next keystroke comes before the event loop runs again, so within the pause whatever the clock.
        m_list->theSearchBar()->setText(QStringLiteral("p03"));
        m_list->searchBarTextDidChange(QStringLiteral("p03"));
        QVERIFY(pause.isActive());
        QCOMPARE(ids(m_list->tableData()).size(), 9);
        QVERIFY(searched.wait(10000));
        QCOMPARE(ids(m_list->tableData()), QStringList{"P03"});
        QVERIFY(!pause.isActive());
        QCOMPARE(searched.size(), 1);
        // Emptying the box shows everyone at once and drops a pending search.
        m_list->theSearchBar()->setText(QStringLiteral("p0"));
        m_list->searchBarTextDidChange(QStringLiteral("p0"));
        m_list->theSearchBar()->setText(QString());
        m_list->searchBarTextDidChange(QString());
        QVERIFY(!pause.isActive());
        QCOMPARE(m_list->tableData().size(), 13);
    }

    void sortDirectionShared()
    {
        selectLeg(0);
        m_list->btnSortData(1);
        QCOMPARE(ids(m_list->tableData()).first(), QStringLiteral("P13"));
        m_list->btnSortData(2);
        QCOMPARE(ids(m_list->tableData()).first(), QStringLiteral("P01"));
        m_list->btnSortData(2);
        QCOMPARE(ids(m_list->tableData()).first(), QStringLiteral("P13"));
        QCOMPARE(m_list->model()->passenger(0).ID, QStringLiteral("P13"));
        // A reload gives back the query's order.
        m_list->changeFlightType(0);
        QCOMPARE(ids(m_list->tableData()).first(), QStringLiteral("P01"));
    }

    void emptyListRow()
    {
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV9999"));
        selectLeg(0);
        PaxListModel *model = m_list->model();
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(model->isEmptyList());
        QCOMPARE(model->data(model->index(0), Qt::DisplayRole).toString(), QStringLiteral("本航班暂无乘客值机"));
        QCOMPARE(m_list->theTableView()->sizeHintForRow(0), PaxListRules::kEmptyRowHeight);
        QVERIFY(!(model->flags(model->index(0)) & Qt::ItemIsSelectable));
        m_list->didSelectRowAtIndexPath(0);
        QCOMPARE(m_frame->stack->viewControllers().size(), 1);
        m_list->changeFlightType(3);
        QCOMPARE(model->data(model->index(0), Qt::DisplayRole).toString(), QStringLiteral("本航班暂无中转旅客"));
    }

    // A painted row shows only its own passenger, whichever row was painted before.
    void rowsPaintOnlyTheirPassenger()
    {
        UserDefaults::standardUserDefaults().setObject(QVariantMap{{"20240501", QVariantMap{{kFlight, "5"}}}},
                                                       QStringLiteral("maxBN"));
        selectLeg(0);
        m_list->changeFlightType(8);
        m_list->changeFlightType(0);
        PaxListModel *model = m_list->model();
        QVERIFY(model->isNew(7)); // BN12
        QVERIFY(!model->isNew(0));
        QAbstractItemDelegate *delegate = m_list->theTableView()->itemDelegate();
        auto paint = [&](QImage &image, int row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 1024, PaxListRules::kRowHeight);
            QPainter p(&image);
            delegate->paint(&p, option, model->index(row));
        };
        QImage fresh(1024, PaxListRules::kRowHeight, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::black);
        QImage reused = fresh;
        paint(fresh, 0);
        paint(reused, 7);
        QVERIFY(reused != fresh);
        // The view clears a row's place before painting it again.
        reused.fill(Qt::black);
        paint(reused, 0);
        QCOMPARE(reused, fresh);
        // Remarks are read once per load, not at every paint.
        paint(reused, 5);
        const int reads = model->remarkReads();
        QVERIFY(reads >= 1);
        paint(reused, 5);
        paint(reused, 4);
        QCOMPARE(model->remarkReads(), reads);
    }

    void openPassengerAndComeBack()
    {
        selectLeg(0);
        m_list->theTableView()->resize(1024, 300);
        QTRY_VERIFY(m_list->theTableView()->verticalScrollBar()->maximum() >= 200);
        m_list->theTableView()->verticalScrollBar()->setValue(200);
        m_list->didSelectRowAtIndexPath(2);
        QCOMPARE(AppGlobals::instance().selectedPassenger()->ID, QStringLiteral("P04"));
        QCOMPARE(AppGlobals::instance().paxListScrollOffset(), 200);
        QCOMPARE(m_frame->stack->viewControllers().size(), 2);
        QVERIFY(ScreenRegistry::isScreen(m_frame->stack->topViewController(), QStringLiteral("PsgInfo_iPad")));
        QCOMPARE(m_frame->menu.groups, QList<int>{3});
        m_list->theTableView()->verticalScrollBar()->setValue(0);
        m_frame->stack->popViewControllerAnimated(false);
        QCOMPARE(m_list->theTableView()->verticalScrollBar()->value(), 200);
        QCOMPARE(AppGlobals::instance().paxListScrollOffset(), 0);
    }

    void seatMapPushedAndTabHeight()
    {
        QWidget *tabs = m_frame->tabs->view();
        selectLeg(0);
        QCOMPARE(tabs->height(), 618 + vakoPAXListSubVC::kBottomInset);
        m_list->btnSeatMap()->click();
        QCOMPARE(m_frame->stack->viewControllers().size(), 2);
        QVERIFY(ScreenRegistry::isScreen(m_frame->stack->topViewController(), QStringLiteral("PAXGraph_iPad")));
        m_list->viewWillDisappear(false);
        QCOMPARE(tabs->height(), 618);
    }

    void filterButtonsAndPanel()
    {
        selectLeg(0);
        QCOMPARE(m_list->filterButtons().size(), 11);
        QCOMPARE(m_list->filterButtons().at(10)->geometry(), QRect(636, 14, 40, 40));
        QCOMPARE(m_list->filters().at(9), QStringLiteral("高价值旅客"));
        m_list->filterButtons().at(9)->click();
        QCOMPARE(ids(m_list->tableData()), QStringList{"P10"});
        auto *panel = m_list->infoPanel()->findChild<QWidget *>();
        QVERIFY(panel);
        QTRY_VERIFY(!m_list->infoPanel()->findChild<QWidget *>());
    }

    // The filter bar holds its last filter whole and follows a sideways drag to it; the drag chooses no filter,
    // a tap still does.
    void filterBarFollowsSidewaysDrag()
    {
        DragScroller::install();
        selectLeg(0);
        auto *bar = m_list->view()->findChild<QScrollArea *>(QStringLiteral("filterBar"));
        QVERIFY(bar);
        QVERIFY(QTest::qWaitForWindowExposed(bar->window()));
        UIButton *last = m_list->filterButtons().last();
        QVERIFY(last->parentWidget()->rect().contains(last->geometry()));
        // Narrower than the window gives it, as a narrower screen would: the last filters lie past the edge.
        bar->resize(400, bar->height());
        QScrollBar *across = bar->horizontalScrollBar();
        QCOMPARE(across->value(), 0);
        UIButton *pressed = m_list->filterButtons().at(5);
        // The pointer's path is fixed on the screen while the button moves with the strip.
        const QPoint a = pressed->mapToGlobal(pressed->rect().center());
        const QPoint b = a - QPoint(200, 4);
        QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(a));
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(pressed, pressed->mapFromGlobal(a + (b - a) * i / 5));
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(b));
        QCOMPARE(across->value(), qMin(200, across->maximum()));
        QVERIFY(across->value() > 0);
        QCOMPARE(AppGlobals::instance().paxFilterType(), 0);
        QCOMPARE(m_list->tableData().size(), 9);
        // Dragged to the end, the last filter shows whole.
        across->setValue(across->maximum());
        const QRect onBar(last->mapTo(bar->viewport(), QPoint(0, 0)), last->size());
        QVERIFY(bar->viewport()->rect().contains(onBar));
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(AppGlobals::instance().paxFilterType(), 10);
    }
};

QTEST_MAIN(TestPaxList)
#include "tst_paxlist.moc"
