/*
 * Shows the current flight's seat map cabin by cabin in a reusable-cell table, under a top bar and
 * a strip of column letters. loadView builds the widgets, and viewDidLoad adds the direction
 * control, the swipe recognizer and the data manager. viewDidLayoutSubviews places everything and
 * reloads the rows after a width change. Each viewWillAppear refetches passengers and legs,
 * indexes the passengers by seat, parses the stored seat view into three cabins and shows the
 * cabin tab kept in AppGlobals. Cabin buttons, swipes and the direction control all end in
 * sortData, which sorts, redraws the letters and reloads; cellForRow then fills each row through
 * seatBuilder, reusing views by tag.
 */
#include "flight/seatmap/vakoPAXGraphSubVC.h"

#include "flight/PassengerStack.h"
#include "flight/ScreenLook.h"
#include "flight/seatmap/SeatMapRules.h"
#include "flight/seatmap/SeatViewParser.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "store/AppGlobals.h"
#include "store/records/SeatViewEntity.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QPainter>

namespace
{
constexpr int kTopBarHeight = 56;
// kBottomInset is both the table's bottom inset and the fallback extra height in setTabHeight when
// no bottom menu widget is found.
constexpr int kBottomInset = 83;
// These tags are looked up among a cell's children, while seat views inside the container use 100
// plus their position, so they do not collide with 88 or 99 in the same parent.
constexpr int kRowLabelTag = 99;
constexpr int kContainerTag = 88;
// A reuse identifier also fixes the cell's class: cellForRow casts a kSeatCell cell to SeatRowCell
// and a kEmptyCell cell to QLabel, so each identifier must keep to one class.
const QString kSeatCell = QStringLiteral("SeatViewTableCell");
const QString kEmptyCell = QStringLiteral("EmptyCell_iPad");

// A table row: alternating translucent greys behind its views.
class SeatRowCell : public QWidget
{
public:
    using QWidget::QWidget;
    // Repaints only when the row changes, since the stripe colour depends only on the row's
    // parity.
    void setRow(int row)
    {
        if (m_row != row) {
            m_row = row;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Odd rows get the lighter grey: row 3 gives 67 and row 4 gives 42, both at alpha 204 (0.8
        // × 255 truncated).
        const int grey = m_row % 2 == 1 ? 67 : 42;
        p.fillRect(rect(), QColor(grey, grey, grey, int(0.8 * 255)));
    }

private:
    // -1 matches no real row, so the first setRow always stores the row and repaints.
    int m_row = -1;
};

} // namespace

vakoPAXGraphSubVC::vakoPAXGraphSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("座位图"));
}

vakoPAXGraphSubVC::~vakoPAXGraphSubVC() = default;

// Builds the widgets without laying them out. viewDidLayoutSubviews gives them their frames and
// finds the bar by the object name "topBar", so that name has to stay.
void vakoPAXGraphSubVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(nibName());
    w->resize(logicalSize());
    // A dark tint over the frame's background picture.
    fillBackground(w, QColor(10, 16, 28, 150));

    auto *bar = new QWidget(w);
    bar->setObjectName(QStringLiteral("topBar"));
    fillBackground(bar, QColor(20, 28, 42, 200));
    bar->setProperty("tag", 301);

    m_btnReturn = new UIButton(bar);
    m_btnReturn->setObjectName(QStringLiteral("btnReturn"));
    m_btnReturn->setTitle(QStringLiteral("返回"));
    m_btnReturn->setTitleColor(Qt::white);
    m_btnReturn->setTitleFont(lightFont(17));
    m_btnReturn->setBackgroundColor(QColor(255, 255, 255, 40));
    m_btnReturn->setCornerRadius(5);

    const QStringList cabins = {QStringLiteral("头等舱"), QStringLiteral("公务舱"), QStringLiteral("经济舱")};
    QList<UIButton *> tabs;
    // Each button's lambda captures its own index, and btnCabinType stores it as the cabin tab: 0
    // first, 1 business, 2 tourist, the same order tabChanged uses to pick the data.
    for (int i = 0; i < 3; ++i) {
        auto *b = new UIButton(bar);
        b->setObjectName(QStringLiteral("btnCabin%1").arg(i));
        b->setTag(i);
        b->setTitle(cabins.at(i));
        b->setTitleColor(Qt::white);
        b->setTitleFont(lightFont(18));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QAbstractButton::clicked, this, [this, i] { btnCabinType(i); });
        tabs << b;
    }
    // Kept in this order so that cabinButtons returns them with position equal to tab.
    m_btnFirstCabin = tabs.at(0);
    m_btnBusinessCabin = tabs.at(1);
    m_btnTouristCabin = tabs.at(2);

    m_viwViewTypeBox = new QWidget(bar);
    m_viwViewTypeBox->setObjectName(QStringLiteral("viwViewTypeBox"));
    m_viwTblHead = new QWidget(w);
    m_viwTblHead->setObjectName(QStringLiteral("viwTblHead"));

    m_theTableView = new SeatTableView(w);
    m_theTableView->setObjectName(QStringLiteral("theTableView"));
    m_theTableView->setRowHeight(SeatMapRules::kRowHeight);
    // The table asks for each row's widget and passes a dequeue function that returns a spare cell
    // for an identifier, or null when none is free.
    m_theTableView->setCellProvider(
        [this](int row, const std::function<QWidget *(const QString &)> &dequeue) { return cellForRow(row, dequeue); });
    setView(w);
}

// Segment 0 is the view from the front and segment 1 the view from the back.
// segmentedControlChangedValue turns index 1 into m_ascending, so selecting 0 here agrees with
// m_ascending's false default.
void vakoPAXGraphSubVC::viewDidLoad()
{
    m_tabView = new UISegmentedControl({QStringLiteral("从前往后"), QStringLiteral("从后往前")}, m_viwViewTypeBox);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setFont(lightFont(15));
    // Light on the dark bar: this control draws its titles and the selected segment in the tint.
    m_tabView->setTintColor(QColor(230, 230, 230));
    m_tabView->setSelectedSegmentIndex(0);
    m_tabView->resize(m_tabView->sizeHint());
    connect(m_tabView, &UISegmentedControl::valueChanged, this,
            [this] { segmentedControlChangedValue(m_tabView->selectedSegmentIndex()); });
    connect(m_btnReturn, &QAbstractButton::clicked, this, &vakoPAXGraphSubVC::btnReturn);

    m_swipe = new SwipeRecognizer(m_theTableView);
    connect(m_swipe, &SwipeRecognizer::swiped, this, &vakoPAXGraphSubVC::handleSwipeFrom);
    // viewWillAppear reads through this manager, so viewDidLoad must have run before the screen
    // first appears.
    m_dbManager = std::make_unique<DataManager>();
    m_firstLoad = true;
}

void vakoPAXGraphSubVC::viewDidLayoutSubviews()
{
    // Layout can arrive before viewDidLoad has built the direction control; nothing is placed
    // until that control exists.
    if (!isViewLoaded() || !m_tabView)
        return;
    const int w = view()->width();
    const int h = view()->height();
    QWidget *bar = view()->findChild<QWidget *>(QStringLiteral("topBar"));
    bar->setGeometry(0, 0, w, kTopBarHeight);
    m_btnReturn->setGeometry(16, 8, 80, 40);
    const QList<UIButton *> tabs = cabinButtons();
    for (int i = 0; i < tabs.size(); ++i)
        tabs.at(i)->setGeometry(w / 2 - 240 + 160 * i, 6, 160, 44);
    // The 234-wide box ends 16 short of the right edge.
    m_viwViewTypeBox->setGeometry(w - 250, 10, 234, 36);
    // The direction control sits in the box's top right corner.
    m_tabView->move(m_viwViewTypeBox->width() - m_tabView->width(), 0);
    m_viwTblHead->setGeometry(0, kTopBarHeight, w, SeatMapRules::kHeaderHeight);
    m_theTableView->setGeometry(0, kTopBarHeight + SeatMapRules::kHeaderHeight, w,
                                qMax(0, h - kTopBarHeight - SeatMapRules::kHeaderHeight));
    // Every layout after the first shows the rows at the new width.
    if (m_firstLoad) {
        m_firstLoad = false;
        return;
    }
    // getSeatSize divides the table's width, so after a resize both the cells and the letter strip
    // have to be rebuilt.
    m_theTableView->reloadData();
    drawTblHead();
}

// When taller is true, PassengerStack gets extra height equal to the bottom menu's height, or
// kBottomInset when the frame or its menu widget is missing; false gives back 0.
void vakoPAXGraphSubVC::setTabHeight(bool taller)
{
    int extra = 0;
    if (taller) {
        // The menu is used only when bottomNavView is a QWidget; otherwise dynamic_cast yields
        // null and the fallback applies.
        auto *menu = m_delegateObj && m_delegateObj->mainFrame()
                         ? dynamic_cast<QWidget *>(m_delegateObj->mainFrame()->bottomNavView())
                         : nullptr;
        extra = menu ? menu->height() : kBottomInset;
    }
    PassengerStack::setTabExtraHeight(m_delegateObj, extra);
}

void vakoPAXGraphSubVC::viewWillAppear(bool)
{
    // Forces the view to load so the table and buttons exist before they are used below.
    view();
    AppGlobals &g = AppGlobals::instance();
    // The rows run on under the bottom menu; sized first, so that the rows are laid out once.
    setTabHeight(true);
    m_theTableView->setBottomInset(kBottomInset);
    m_needAnimation = false;
    m_passnegerData = m_dbManager->GetPassnegerOfAll1(g.currentFlightNo(), g.currentFlightType(), QStringLiteral(""));
    m_legs = m_dbManager->GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
    // The index holds positions in m_passnegerData, so it is rebuilt whenever the list is
    // refetched. Pointers that findPassengerBySeatNo returned into the old list must not be kept
    // past this point.
    m_bySeat.clear();
    for (qsizetype i = 0; i < m_passnegerData.size(); ++i)
        m_bySeat[m_passnegerData.at(i).seatNo()].append(i);
    // Cabins are parsed after the fetch and before tabChanged, which copies the chosen cabin into
    // m_tableData.
    saveSeatViewByType();
    tabChanged();
    // btnPressed sets the offset when a passenger opens. It is applied once and then reset to 0,
    // and 0 means there is nothing to restore.
    if (g.paxListScrollOffset() > 0) {
        m_theTableView->setContentOffset(g.paxListScrollOffset());
        g.setPaxListScrollOffset(0);
    }
}

void vakoPAXGraphSubVC::viewWillDisappear(bool)
{
    // Gives back the extra tab height taken in viewWillAppear.
    setTabHeight(false);
}

void vakoPAXGraphSubVC::saveSeatViewByType()
{
    const AppGlobals &g = AppGlobals::instance();
    const std::optional<_SeatViewEntity> stored = m_dbManager->GetSeatView(g.currentFlightNo(), g.currentFlightType());
    // The leg index picks which leg's seat view the parser builds; without a stored record the
    // parser gets a null string.
    const SeatMapModel model = SeatViewParser::parse(stored ? stored->seatView : QString(), g.currentLegIndex());
    m_firstCabinData = model.firstCabinData;
    m_businessData = model.businessData;
    m_touristCabinData = model.touristCabinData;
}

void vakoPAXGraphSubVC::btnCabinType(int tag)
{
    // The tab is kept in AppGlobals, so it survives leaving the screen. tabChanged, the cache keys
    // and the empty-cabin text all read it back.
    AppGlobals::instance().setSeatMapCabinTab(tag);
    // Both caches are emptied on each cabin change, so they only hold pictures built since the
    // last change.
    if (m_imageCache)
        m_imageCache->clearCache();
    m_scaledPictures.clear();
    tabChanged();
}

void vakoPAXGraphSubVC::handleSwipeFrom(int direction)
{
    int tab = AppGlobals::instance().seatMapCabinTab();
    // A right swipe adds one and any other direction subtracts one, wrapping within 0..2: a right
    // swipe on tab 2 goes to 0, and a left swipe on tab 0 goes to 2.
    tab += direction == SwipeRecognizer::Right ? 1 : -1;
    if (tab < 0)
        tab = 2;
    else if (tab > 2)
        tab = 0;
    btnCabinType(tab);
}

void vakoPAXGraphSubVC::btnReturn()
{
    // Pops only when PassengerStack finds a navigation stack for this screen.
    if (NavigationController *stack = PassengerStack::stack(m_delegateObj, this))
        stack->popViewControllerAnimated(true);
}

void vakoPAXGraphSubVC::segmentedControlChangedValue(int index)
{
    // Changing direction keeps the picture caches; their keys include m_ascending, so each
    // direction's pictures are stored apart.
    m_ascending = index == 1;
    sortData();
}

void vakoPAXGraphSubVC::tabChanged()
{
    const int tab = AppGlobals::instance().seatMapCabinTab();
    m_tableData = tab == 0 ? m_firstCabinData : tab == 1 ? m_businessData : m_touristCabinData;
    const QList<UIButton *> tabs = cabinButtons();
    for (int i = 0; i < tabs.size(); ++i) {
        // This matches the fallback above: any tab other than 0 or 1 lights the third button, so
        // tab 5 shows the tourist rows with the tourist button on.
        const bool on = i == tab || (i == 2 && tab != 0 && tab != 1);
        tabs.at(i)->setBackgroundImage(
            Images::imageNamed(on ? QStringLiteral("tab_on.png") : QStringLiteral("tab_off.png")));
    }
    sortData();
}

void vakoPAXGraphSubVC::sortData()
{
    // Sorts m_tableData, a QList copy of the cabin's list, so the parsed cabin lists keep their
    // parsed order.
    SeatMapRules::sortRows(m_tableData, m_ascending);
    drawTblHead();
    // From the front the crew starts at row 1, the bottom row; from the back the rows stay where they are.
    reloadData(m_needAnimation, !m_ascending && !m_tableData.isEmpty());
}

// Sets the row count, reloads and, when asked, scrolls to the end, all inside one closure so that
// the transition can wrap the whole change.
void vakoPAXGraphSubVC::reloadData(bool animate, bool toLastRow)
{
    auto change = [this, toLastRow] {
        // An empty cabin still has one row, which cellForRow fills with the empty-cabin text.
        m_theTableView->setRowCount(m_tableData.isEmpty() ? 1 : int(m_tableData.size()));
        m_theTableView->reloadData();
        // With the new rows, not after them: the turn brings in the rows that stay, and nothing moves at its end.
        if (toLastRow)
            m_theTableView->scrollToBottom();
    };
    if (animate)
        Transition::animate(m_theTableView, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.5, change);
    else
        change();
    // From now on sortData animates; viewWillAppear resets the flag, so the first fill on
    // appearing happens without the cube turn.
    m_needAnimation = true;
}

void vakoPAXGraphSubVC::drawTblHead()
{
    // Old letter labels are deleted before each draw, and an empty cabin leaves the strip blank.
    qDeleteAll(m_viwTblHead->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    if (m_tableData.isEmpty())
        return;
    // Letters come from the first row, sorted the same way as the cells, so each letter stands
    // over its column.
    QList<SeatInfo> seats = m_tableData.first().columnData;
    SeatMapRules::sortSeats(seats, m_ascending);
    const QStringList letters = SeatMapRules::columnLetters(seats);
    const QRectF r = getSeatSize(seats);
    for (int i = 0; i < letters.size(); ++i) {
        // An underscore keeps its slot free: i still advances, so later letters stay above their
        // seats.
        if (letters.at(i) == QLatin1String("_"))
            continue;
        auto *label = new QLabel(letters.at(i), m_viwTblHead);
        // Example: with r.x() at 40 and a width of 80, the letter at index 2 starts at 200.
        label->setGeometry(QRectF(r.x() + i * r.width(), 0, r.width(), SeatMapRules::kHeaderHeight).toRect());
        label->setAlignment(Qt::AlignCenter);
        label->setFont(lightFont(17));
        setTextColors(label, Qt::white);
        label->show();
    }
}

QRectF vakoPAXGraphSubVC::getSeatSize(const QList<SeatInfo> &seats) const
{
    return SeatMapRules::getSeatSize(int(seats.size()), m_theTableView->width());
}

QWidget *vakoPAXGraphSubVC::cellForRow(int row, const std::function<QWidget *(const QString &)> &dequeue)
{
    // With no rows, the single cell only shows the cabin's empty text, and the row number is not
    // used.
    if (m_tableData.isEmpty()) {
        auto *cell = static_cast<QLabel *>(dequeue(kEmptyCell));
        if (!cell) {
            cell = new QLabel;
            SeatTableView::setReuseIdentifier(cell, kEmptyCell);
            cell->setAlignment(Qt::AlignCenter);
            cell->setFont(lightFont(32));
            setTextColors(cell, Qt::white);
        }
        cell->setText(SeatMapRules::emptyCabinText(AppGlobals::instance().seatMapCabinTab()));
        return cell;
    }
    QList<SeatInfo> seats = m_tableData.at(row).columnData;
    SeatMapRules::sortSeats(seats, m_ascending);
    auto *cell = static_cast<SeatRowCell *>(dequeue(kSeatCell));
    QLabel *label = nullptr;
    // A new cell gets a row label and a container built from scratch. A reused cell finds both by
    // tag and has seatBuilder update the container in place.
    if (!cell) {
        cell = new SeatRowCell;
        SeatTableView::setReuseIdentifier(cell, kSeatCell);
        label = new QLabel(cell);
        SeatViews::setTag(label, kRowLabelTag);
        label->setGeometry(0, 60, 30, 30);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(lightFont(17));
        label->setStyleSheet(QStringLiteral("color: white; background: rgba(0, 0, 0, 179);"));
        QWidget *container = seatBuilder(seats, nullptr);
        container->setParent(cell);
        // The container was added after the label, so raising the label keeps it on top of the
        // seats.
        label->raise();
    } else {
        label = static_cast<QLabel *>(SeatViews::viewWithTag(cell, kRowLabelTag));
        seatBuilder(seats, SeatViews::viewWithTag(cell, kContainerTag));
    }
    // Sets the stripe for the row the cell now shows, whether the cell is new or reused.
    cell->setRow(row);
    label->setText(SeatMapRules::rowLabel(seats));
    return cell;
}

QWidget *vakoPAXGraphSubVC::canReuse(QWidget *container, const QMetaObject &cls, int index)
{
    // Position index maps to tag 100 + index, the same scheme seatBuilder uses.
    QWidget *view = SeatViews::viewWithTag(container, index + 100);
    if (!view)
        return nullptr;
    // Only an exact class match counts: a subclass has another meta-object and is deleted.
    if (view->metaObject() == &cls)
        return view;
    delete view;
    return nullptr;
}

// Builds or updates one row's views, one per position: an exit label for "E" markers, a button for
// an occupied seat and an image for an empty one.
QWidget *vakoPAXGraphSubVC::seatBuilder(const QList<SeatInfo> &sortedSeats, QWidget *container)
{
    const QRectF first = getSeatSize(sortedSeats);
    const int width = m_theTableView->width();
    if (container) {
        const auto seatCount = std::count_if(sortedSeats.cbegin(), sortedSeats.cend(),
                                             [](const SeatInfo &s) { return !SeatMapRules::isMarker(s); });
        const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // When the number of views differs from the row's non-marker seats, every view goes and
        // the loop below builds them again. Otherwise each position's view is kept or replaced
        // through canReuse.
        if (seatCount != children.size())
            qDeleteAll(children);
        container->setGeometry(0, 6, width, SeatMapRules::kRowHeight);
    } else {
        container = new QWidget;
        SeatViews::setTag(container, kContainerTag);
        container->setGeometry(0, 6, width, SeatMapRules::kRowHeight);
    }
    for (int i = 0; i < sortedSeats.size(); ++i) {
        const SeatInfo &seat = sortedSeats.at(i);
        // Positions are one seat width apart: a first rect at x 40 and 80 wide puts position 3 at
        // x 280.
        const QRect rect = first.translated(i * first.width(), 0).toRect();
        const int tag = i + 100;
        if (SeatMapRules::isMarker(seat)) {
            // Markers other than "E" get no view, and any view left at that position from an
            // earlier row is deleted.
            if (seat.seatType != QLatin1String("E")) {
                delete SeatViews::viewWithTag(container, tag);
                continue;
            }
            auto *exit = static_cast<ExitLabel *>(canReuse(container, ExitLabel::staticMetaObject, i));
            if (!exit) {
                exit = new ExitLabel(container);
                SeatViews::setTag(exit, tag);
            }
            exit->setGeometry(rect);
            exit->fitFont();
            exit->show();
            continue;
        }
        const _PassengerEntity *p = findPassengerBySeatNo(seat.seatNo);
        if (p) {
            auto *button = static_cast<SeatButton *>(canReuse(container, SeatButton::staticMetaObject, i));
            if (!button) {
                button = new SeatButton(container);
                SeatViews::setTag(button, tag);
                // Connected only when the button is created, so a reused button keeps a single
                // connection.
                connect(button, &QAbstractButton::clicked, this, [this, button] { btnPressed(button); });
            }
            button->setGeometry(rect);
            button->setText(SeatMapRules::seatTitle(*p, seat.seatNo));
            const QImage picture = selectImage(p);
            button->setBackgroundImage(picture, scaledPicture(p, picture, rect.size()));
            button->show();
        } else {
            auto *image = static_cast<SeatImageView *>(canReuse(container, SeatImageView::staticMetaObject, i));
            if (!image) {
                image = new SeatImageView(container);
                SeatViews::setTag(image, tag);
            }
            image->setGeometry(rect);
            // A null passenger gives the empty-seat picture, which shares one cache key for the
            // cabin and direction.
            const QImage picture = selectImage(nullptr);
            image->setImage(picture, scaledPicture(nullptr, picture, rect.size()));
            image->show();
        }
    }
    // Views past the row's last position belonged to a longer row.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Example: a cell that held 8 positions and now shows 6 loses the views tagged 106 and
        // 107.
        if (SeatViews::tagOf(child) >= 100 + sortedSeats.size())
            delete child;
    }
    return container;
}

const _PassengerEntity *vakoPAXGraphSubVC::findPassengerBySeatNo(const QString &seatNo) const
{
    // The first of the seat's passengers who travels on the current leg; none without such a leg.
    const int legIndex = AppGlobals::instance().currentLegIndex();
    if (legIndex < 0 || legIndex >= m_legs.size())
        return nullptr;
    // The seat is converted to the manifest's form before the lookup. Among several passengers in
    // one seat, the earliest in the list who travels on the leg wins.
    for (qsizetype i : m_bySeat.value(SeatMapRules::manifestSeatNo(seatNo))) {
        if (SeatMapRules::isOnLeg(m_passnegerData.at(i), m_legs.at(legIndex)))
            return &m_passnegerData.at(i);
    }
    return nullptr;
}

QPixmap vakoPAXGraphSubVC::scaledPicture(const _PassengerEntity *passenger, const QImage &picture, const QSize &size)
{
    // The size is appended to the picture's key, so an 80 by 90 seat gives a key ending in
    // "@80x90". Each size is scaled once and kept until the next cabin change.
    const QString key = SeatMapRules::cacheKey(passenger, AppGlobals::instance().seatMapCabinTab(), m_ascending) +
                        QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    auto it = m_scaledPictures.constFind(key);
    if (it == m_scaledPictures.cend())
        it = m_scaledPictures.insert(
            key, QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return it.value();
}

QImage vakoPAXGraphSubVC::selectImage(const _PassengerEntity *passenger)
{
    // The picture cache is created on first use.
    if (!m_imageCache)
        m_imageCache = std::make_unique<ImageCache>();
    const int tab = AppGlobals::instance().seatMapCabinTab();
    const QString key = SeatMapRules::cacheKey(passenger, tab, m_ascending);
    const QImage cached = m_imageCache->getImageFrom(key);
    if (!cached.isNull())
        return cached;
    // On a miss, the picture is composed from the passenger, tab, direction and tag icons, handed
    // to the two-argument lookup, and that lookup's result is returned.
    return m_imageCache->getImageFrom(key, SeatMapRules::composeSeatPicture(passenger, tab, m_ascending, m_tagIcons));
}

void vakoPAXGraphSubVC::btnPressed(QAbstractButton *seat)
{
    if (!seat)
        return;
    // The passenger is found again from the button's title, so seatTitle must keep the seat number
    // readable by seatNoFromTitle.
    const _PassengerEntity *p = findPassengerBySeatNo(SeatMapRules::seatNoFromTitle(seat->text()));
    if (!p)
        return;
    AppGlobals &g = AppGlobals::instance();
    // A copy goes into AppGlobals, so it outlives the next refetch of m_passnegerData.
    g.setSelectedPassenger(std::make_shared<const _PassengerEntity>(*p));
    // Saved so that viewWillAppear can scroll back to this position when the screen appears again.
    g.setPaxListScrollOffset(m_theTableView->contentOffset());
    PassengerStack::openSelectedPassenger(m_delegateObj, this);
}
