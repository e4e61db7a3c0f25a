/*
 * Runs the passenger list screen. loadView builds the header (filter bar, filter icon, total
 * label, seat-map button, search box, three sort buttons) and the table; viewDidLoad adds one
 * button per filter; viewDidLayoutSubviews places everything by the view's width. A load goes
 * through reloadDataByType, which queries the filter's rows into m_paxData and narrows them by the
 * search text into m_tableData. removeObject then keeps the current leg and updates the kept/total
 * label, and reloadData hands the rows to the model. Typing is debounced by a single-shot timer,
 * sorts only reorder the model, and picking a row stores the passenger and scroll offset in
 * AppGlobals before opening it.
 */
#include "flight/paxlist/vakoPAXListSubVC.h"

#include "flight/PassengerStack.h"
#include "flight/ScreenLook.h"
#include "flight/paxlist/PaxListRules.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/widgets/SlidingInfoPanel.h"
#include "store/AppGlobals.h"
#include "store/core/StoreEvents.h"
#include "store/records/FlightEntity.h"
#include "store/records/PsgPreference.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace
{
constexpr int kHeaderHeight = 120;
constexpr int kSearchDelayMs = 600;

// Shared look of the seat-map and sort buttons: light white text on a translucent white fill.
UIButton *textButton(const QString &title, QWidget *parent)
{
    auto *b = new UIButton(parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setTitleFont(lightFont(16));
    b->setBackgroundColor(QColor(255, 255, 255, 40));
    b->setCornerRadius(5);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

void PaxTableView::setBottomInset(int inset)
{
    // Negative insets are taken as 0.
    m_bottomInset = qMax(0, inset);
    updateGeometries();
}

// Extends the scroll range past the last row by the inset, so the last rows can scroll above
// whatever covers the list's bottom. It is reapplied after each base layout because that layout
// resets the range.
void PaxTableView::updateGeometries()
{
    QListView::updateGeometries();
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, bar->maximum() + m_bottomInset);
}

void PaxTableView::scrollToOffset(int y)
{
    // Lays out the items and recomputes the range first, so an offset beyond the old range is not
    // clamped before the rows exist.
    doItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(y);
}

vakoPAXListSubVC::vakoPAXListSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("旅客名单"));
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { filterData(m_pendingSearch); });
    // Runs from the model when a row is first shown. It opens its own DataManager and takes the
    // flight from AppGlobals, not from the row.
    m_model.setRemarkReader([](const _PassengerEntity &p) {
        // Only the first preference row's request is shown as the remark.
        DataManager dm;
        const AppGlobals &g = AppGlobals::instance();
        const QList<_PsgPreference> rows = dm.GetPassnegerPreference(g.currentFlightNo(), g.currentFlightType(), p.ID);
        return rows.isEmpty() ? QStringLiteral("") : rows.first().specialRequests;
    });
}

void vakoPAXListSubVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(nibName());
    w->resize(logicalSize());
    // A dark tint over the frame's background picture.
    fillBackground(w, QColor(10, 16, 28, 150));

    m_header = new QWidget(w);
    m_header->setObjectName(QStringLiteral("header"));
    fillBackground(m_header, QColor(20, 28, 42, 200));

    m_filterBar = new QScrollArea(m_header);
    m_filterBar->setObjectName(QStringLiteral("filterBar"));
    m_filterBar->setFrameShape(QFrame::NoFrame);
    m_filterBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_filterBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_filterBar->viewport()->setAutoFillBackground(false);
    m_filterContent = new QWidget;
    m_filterContent->setObjectName(QStringLiteral("filterContent"));
    fillBackground(m_filterContent, Qt::transparent);
    m_filterBar->setWidget(m_filterContent);

    m_imgFilterIcon = new UIImageView(m_header);
    m_imgFilterIcon->setObjectName(QStringLiteral("imgFilterIcon"));
    m_lblSum = new QLabel(m_header);
    m_lblSum->setObjectName(QStringLiteral("lblSum"));
    m_lblSum->setFont(lightFont(22));
    setTextColors(m_lblSum, Qt::white);
    m_btnSeatMap = textButton(QStringLiteral("座位图"), m_header);
    m_btnSeatMap->setObjectName(QStringLiteral("btnSeatMap"));

    m_theSearchBar = new QLineEdit(m_header);
    m_theSearchBar->setObjectName(QStringLiteral("theSearchBar"));
    m_theSearchBar->setPlaceholderText(QStringLiteral("姓名 / 座位 / 航站 / 舱位 (=Y) / ?"));
    m_theSearchBar->setClearButtonEnabled(true);

    // Tags 1, 2 and 3 go to sortRows; tag 2 lands in its seat-number case.
    const QList<QPair<int, QString>> sorts = {
        {1, QStringLiteral("登机号")}, {2, QStringLiteral("座位号")}, {3, QStringLiteral("旅客等级")}};
    for (const auto &[tag, title] : sorts) {
        UIButton *b = textButton(title, m_header);
        b->setTag(tag);
        b->setObjectName(QStringLiteral("btnSort%1").arg(tag));
        connect(b, &QAbstractButton::clicked, this, [this, tag] { btnSortData(tag); });
        m_sortButtons << b;
    }

    m_theTableView = new PaxTableView(w);
    m_theTableView->setObjectName(QStringLiteral("theTableView"));
    m_theTableView->setModel(&m_model);
    // The delegate paints with m_tagIcons, which must outlive the table.
    m_theTableView->setItemDelegate(new PaxRowDelegate(&m_tagIcons, m_theTableView));
    m_theTableView->setUniformItemSizes(true);
    m_theTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_theTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_theTableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_theTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_theTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_theTableView->setFrameShape(QFrame::NoFrame);
    m_theTableView->viewport()->setAutoFillBackground(false);
    // The model row indexes m_tableData as last given to the model; a click on the empty-list row
    // is dropped by didSelectRowAtIndexPath's range check.
    connect(m_theTableView, &QListView::clicked, this,
            [this](const QModelIndex &index) { didSelectRowAtIndexPath(index.row()); });

    m_infoPanel = new QWidget(w);
    m_infoPanel->setObjectName(QStringLiteral("infoPanel"));
    // Clicks pass through the info panel to the table below.
    m_infoPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setView(w);
}

void vakoPAXListSubVC::viewDidLoad()
{
    // Titles come from the rules table, so m_filters, the buttons and the filter numbers share one
    // order.
    m_filters.clear();
    for (int i = 0; i < PaxListRules::kFilterCount; ++i)
        m_filters << PaxListRules::filterTitle(i);
    // The filter buttons are made here, one per filter, on a bar that scrolls sideways.
    for (QObject *child : m_filterContent->children()) {
        // Widgets already in the content area are hidden, not deleted.
        if (auto *old = qobject_cast<QWidget *>(child))
            old->hide();
    }
    for (int i = 0; i < PaxListRules::kFilterCount; ++i) {
        auto *b = new UIButton(m_filterContent);
        // Buttons are 40 wide at 60-pixel steps from x 36, so button 10 spans 636..675.
        b->setGeometry(36 + 60 * i, 14, 40, 40);
        m_filterIcons << m_tagIcons.getIcon(PaxListRules::filterIcon(i), QSizeF(40, 40));
        b->setImage(m_filterIcons.last());
        b->setTag(i);
        b->setToolTip(m_filters.at(i));
        b->setCursor(Qt::PointingHandCursor);
        // The button's index is the filter number passed to changeFlightType.
        connect(b, &QAbstractButton::clicked, this, [this, i] { changeFlightType(i); });
        m_filterButtons << b;
    }
    // Wide enough for the last button, with the first one's margin after it.
    const int lastRight = m_filterButtons.last()->geometry().right() + 1;
    // The content is 676 + 36 = 712 wide, more than the bar's 700 cap, so the bar scrolls
    // sideways.
    m_filterContent->resize(lastRight + m_filterButtons.first()->x(), 68);
    m_imgFilterIcon->setImage(m_tagIcons.getIcon(0));

    m_theSearchBar->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255, 255, 255, 230); color: black;"
                                                 " border: none; border-radius: 6px; padding: 5px 10px;"
                                                 " font-size: 16px; }"));
    connect(m_theSearchBar, &QLineEdit::textEdited, this, &vakoPAXListSubVC::searchBarTextDidChange);
    connect(m_theSearchBar, &QLineEdit::returnPressed, this, &vakoPAXListSubVC::searchBarSearchButtonClicked);
    connect(m_btnSeatMap, &QAbstractButton::clicked, this, &vakoPAXListSubVC::changeFlightView);
}

void vakoPAXListSubVC::viewDidLayoutSubviews()
{
    // Layout can be requested before the view exists; there is nothing to place then.
    if (!isViewLoaded())
        return;
    const int w = view()->width();
    const int h = view()->height();
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    // The bar stops 320 short of the right edge, where the filter icon, total and seat-map button
    // sit, and is at most 700 wide.
    m_filterBar->setGeometry(0, 0, qMin(700, w - 320), 68);
    m_imgFilterIcon->setGeometry(w - 310, 14, 40, 40);
    m_lblSum->setGeometry(w - 262, 14, 110, 40);
    m_btnSeatMap->setGeometry(w - 140, 14, 120, 40);
    m_theSearchBar->setGeometry(20, 74, 420, 36);
    for (int i = 0; i < m_sortButtons.size(); ++i)
        m_sortButtons.at(i)->setGeometry(w - 20 - (m_sortButtons.size() - i) * 110 + 10, 74, 100, 36);
    const QRect table(0, kHeaderHeight, w, qMax(0, h - kHeaderHeight));
    m_theTableView->setGeometry(table);
    // The info panel covers the table's area less its bottom 200 pixels, and gets no height when
    // the table is shorter than that; it is raised above the table.
    m_infoPanel->setGeometry(table.adjusted(0, 0, 0, -qMin(table.height(), 200)));
    m_infoPanel->raise();
}

QString vakoPAXListSubVC::currentSearchText() const
{
    // Empty before the view is loaded.
    return m_theSearchBar ? m_theSearchBar->text() : QString();
}

void vakoPAXListSubVC::viewWillAppear(bool)
{
    // view() loads the view if needed, so the widgets used below exist.
    view();
    AppGlobals &g = AppGlobals::instance();
    // The list runs on under the bottom menu; sized first, so that the rows are laid out once.
    PassengerStack::setTabExtraHeight(m_delegateObj, kBottomInset);
    m_theTableView->setBottomInset(kBottomInset);
    // The boarding numbers above the last download's highest are new.
    const QString day = Clock::currentDateTime().toString(QStringLiteral("yyyyMMdd"));
    // Looks up the stored map by today's date key and the current flight; when nothing is found
    // the result is 0 and no row is marked new.
    m_lastMaxBN = PaxListRules::lastMaxBN(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("maxBN")),
                                          day, g.currentFlightNo());
    // The first reload on appearing is not animated; reloadData sets the flag again afterwards.
    m_needAnimation = false;
    // Rows of another flight, day, leg or filter start at the first row; the same rows stay where they were.
    const ShownRows shown{g.currentFlightNo(), g.currentFlightType(), g.currentLegIndex(), g.paxFilterType()};
    const bool otherRows = shown != m_shown;
    reloadDataByType(g.paxFilterType(), QStringLiteral(""), otherRows);
    // An offset saved when a passenger was opened is restored once and then cleared.
    if (g.paxListScrollOffset() > 0) {
        m_theTableView->scrollToOffset(g.paxListScrollOffset());
        g.setPaxListScrollOffset(0);
    }
}

void vakoPAXListSubVC::viewWillDisappear(bool)
{
    PassengerStack::setTabExtraHeight(m_delegateObj, 0);
}

void vakoPAXListSubVC::touchesBegan(const QList<QPointF> &)
{
    if (m_theSearchBar && m_theSearchBar->hasFocus())
        m_theSearchBar->clearFocus();
}

void vakoPAXListSubVC::changeFlightType(int tag)
{
    view();
    // A filter button always starts from the first row, and the query still applies the box's
    // current text.
    reloadDataByType(tag, QStringLiteral(""), true);
    // value() gives a null image for a tag with no stored icon.
    const QImage icon = m_filterIcons.value(tag);
    m_imgFilterIcon->setImage(icon);
    // Emptying the box does not reload: the list just loaded already applied the previous text.
    m_searchTimer.stop();
    m_theSearchBar->setText(QStringLiteral(""));
    // Announces the new filter over the table with its title and icon.
    SlidingInfoPanel::showIn(m_infoPanel, PaxListRules::filterTitle(tag), QString(), icon, 1000);
}

void vakoPAXListSubVC::reloadDataByType(int filter, const QString &searchName, bool fromFirstRow)
{
    AppGlobals &g = AppGlobals::instance();
    // Stored before querying, because removeObject and reloadData read the filter back from
    // AppGlobals.
    g.setPaxFilterType(filter);
    m_shown = {g.currentFlightNo(), g.currentFlightType(), g.currentLegIndex(), filter};
    DataManager dm;
    // Read once the store is open (opening a new one writes to it) and before the rows are: a change landing
    // while they are read makes the next load count again.
    m_rowsStoreChanges = StoreEvents::changeCount();
    // An out-of-range filter leaves m_paxData as it was.
    if (filter >= 0 && filter < PaxListRules::kFilterCount)
        m_paxData = PaxListRules::queryFilter(dm, filter, g.currentFlightNo(), g.currentFlightType(), searchName);
    // The assignment shares the list's data, which removeObject compares to recognise an
    // unsearched load.
    m_tableData = m_paxData;
    const QString text = currentSearchText();
    if (!text.isEmpty())
        m_tableData = PaxListRules::filterData(m_paxData, text);
    // Leg narrowing and the total come before the model sees the rows.
    removeObject();
    reloadData(m_needAnimation, fromFirstRow);
}

void vakoPAXListSubVC::filterData(const QString &text)
{
    // Searches the filter's full rows, not the previous results, so deleting characters widens the
    // list again.
    m_tableData = PaxListRules::filterData(m_paxData, text);
    reloadData(m_needAnimation, true);
}

void vakoPAXListSubVC::removeObject()
{
    AppGlobals &g = AppGlobals::instance();
    DataManager dm;
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
    // Without a stored leg the rows are not narrowed to one, and neither is the total.
    auto onLeg = [&](const QList<_PassengerEntity> &rows) {
        // An index past the last leg keeps nobody.
        return legs.isEmpty() ? rows : dm.removePassenerObject(legs, rows);
    };
    // Without a search the rows are the filter's own list, shared: those kept are then all its passengers on the leg.
    const bool unsearched = m_tableData.constData() == m_paxData.constData();
    m_tableData = onLeg(m_tableData);
    const int kept = int(m_tableData.size());
    // The total counts every passenger of the flight, day and leg shown, whatever the filter and the search
    // text. The filter does not change it, so it is counted once for each flight, day and leg, and again when
    // the store has changed since (a synchronisation, a reset); the all-passengers filter's rows are everyone.
    const TotalKey key{g.currentFlightNo(), dm.GetDateStringByFlightType(g.currentFlightType()), g.currentLegIndex(),
                       m_rowsStoreChanges};
    if (g.paxFilterType() == 0) {
        // Under filter 0 no extra query is needed: the total is the kept count when unsearched,
        // otherwise the filter's own rows on the leg.
        m_total = unsearched ? kept : int(onLeg(m_paxData).size());
    } else if (!m_hasTotal || key != m_totalKey) {
        // Counts how often the full passenger list is queried for the total.
        ++m_totalQueries;
        m_total =
            int(onLeg(dm.GetPassnegerOfAll1(g.currentFlightNo(), g.currentFlightType(), QStringLiteral(""))).size());
    }
    // Stored even under filter 0, so a later filter switch with the same flight, day, leg and
    // store change count reuses this total.
    m_totalKey = key;
    m_hasTotal = true;
    g.setLegPaxTotal(m_total);
    if (m_lblSum)
        m_lblSum->setText(QStringLiteral("%1/%2").arg(kept).arg(g.legPaxTotal()));
}

void vakoPAXListSubVC::reloadData(bool animate, bool fromFirstRow)
{
    view();
    const int filter = AppGlobals::instance().paxFilterType();
    // The model update and the scroll run inside the transition when animated, and at once
    // otherwise.
    auto change = [this, filter, fromFirstRow] {
        m_model.setPassengers(m_tableData, filter, m_lastMaxBN);
        // New rows under the old offset would hide their first matches above the top.
        if (fromFirstRow)
            m_theTableView->scrollToOffset(0);
    };
    if (animate)
        Transition::animate(m_theTableView, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.5, change);
    else
        change();
    // Every later reload is animated until viewWillAppear clears the flag.
    m_needAnimation = true;
}

void vakoPAXListSubVC::searchBarTextDidChange(const QString &text)
{
    // Each keystroke restarts the wait, so only the last text typed within it is searched.
    m_searchTimer.stop();
    // Clearing the box shows the filter's full rows at once, without waiting.
    if (text.isEmpty()) {
        m_tableData = m_paxData;
        reloadData(m_needAnimation, true);
        return;
    }
    m_pendingSearch = text;
    m_searchTimer.start();
}

void vakoPAXListSubVC::searchBarSearchButtonClicked()
{
    // Return searches at once and cancels any pending delayed search.
    m_searchTimer.stop();
    filterData(currentSearchText());
}

void vakoPAXListSubVC::btnSortData(int tag)
{
    // Sorts the rows shown; the direction is shared by all three buttons and flips after each
    // press.
    m_tableData = PaxListRules::sortRows(m_tableData, tag, m_ascending);
    // reorder keeps the remarks already read.
    m_model.reorder(m_tableData);
    m_ascending = !m_ascending;
}

void vakoPAXListSubVC::didSelectRowAtIndexPath(int row)
{
    // Drops clicks on the empty-list row and on rows past the data.
    if (row < 0 || row >= m_tableData.size())
        return;
    AppGlobals &g = AppGlobals::instance();
    // Saved so that viewWillAppear can restore the position on return.
    g.setPaxListScrollOffset(m_theTableView->verticalScrollBar()->value());
    // A copy of the row is shared as the selected passenger.
    g.setSelectedPassenger(std::make_shared<const _PassengerEntity>(m_tableData.at(row)));
    PassengerStack::openSelectedPassenger(m_delegateObj, this);
}

void vakoPAXListSubVC::changeFlightView()
{
    // Does nothing when there is no navigation stack.
    if (NavigationController *stack = PassengerStack::stack(m_delegateObj, this))
        stack->pushViewController(ScreenRegistry::create(QStringLiteral("PAXGraph_iPad"), m_delegateObj),
                                  NavigationController::rotateTransition(0.3));
}
