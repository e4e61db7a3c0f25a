/*
 * Runs the flight switching screen: a form panel with the flight-number field, load button, time
 * zone notice and day control, a suggestion list that drops below the field, and a scrolling grid
 * of downloaded flight numbers. Typing restarts a 500 ms timer. When the timer fires,
 * suggestAction chooses to hide the list, fetch from the web service or search stored rows, and
 * startJob runs the fetch or search on a worker thread and posts the rows back to fill the list.
 * m_runOnBackground marks a running job, and the two range strings shared with the worker sit
 * behind m_rangeMutex. A load or a history button makes a flight current in AppGlobals and hands
 * over to the main frame delegate, while the day control sets the flight type and refreshes the
 * grid.
 */
#include "flight/selection/vakoFlightSwitherSubVC.h"

#include "flight/FlightStyle.h"
#include "flight/selection/FlightSelectionRules.h"
#include "platform/Clock.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/widgets/AYUIButton.h"
#include "platform/widgets/UIOverlay.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/StoreEvents.h"
#include "sync/DataManager.h"
#include "sync/soap/OrvanService.h"

#include <QListWidget>
#include <QMutexLocker>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>

using namespace FlightSelectionRules;
using FlightStyle::lightFont;

namespace
{

// The form panel is centred across the view, 20 below its top; the field's frame is in the panel's
// coordinates.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 300;
constexpr int kPanelTop = 20;
const QRect kFieldFrame(36, 58, 388, 56);
// The day control's centre line, in the screen's coordinates.
constexpr int kDayControlY = 280;
// Top of the downloaded-flights grid in the view; its title sits 34 above it.
constexpr int kHistoryTop = 372;

} // namespace

vakoFlightSwitherSubVC::vakoFlightSwitherSubVC(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("切换航班"));
    // Each edit restarts the single-shot timer, so a trigger runs 500 ms after the last keystroke
    // with whatever text m_pendingTrigger then holds.
    m_suggestTimer.setSingleShot(true);
    m_suggestTimer.setInterval(500);
    connect(&m_suggestTimer, &QTimer::timeout, this, [this] { suggestTrigger(m_pendingTrigger); });
    // A reset from the settings popup deletes the downloaded flights while this screen stays on show.
    connect(&StoreEvents::instance(), &StoreEvents::storeReset, this, [this] { loadHistoryView(true); });
}

vakoFlightSwitherSubVC::~vakoFlightSwitherSubVC()
{
    // A running job uses this screen's state; its queued result is dropped with the screen.
    if (m_job)
        m_job->wait();
}

void vakoFlightSwitherSubVC::loadView()
{
    // A first size only; layoutForm runs again on every layout.
    auto *v = new QWidget;
    v->resize(1024, 618);
    v->setAttribute(Qt::WA_StyledBackground);
    v->setStyleSheet(QStringLiteral("background: transparent;"));
    setView(v);

    m_formOverlay = new UIOverlay(v);
    m_formOverlay->setObjectName(QStringLiteral("formOverlay"));
    FlightStyle::label(QStringLiteral("航班号"), m_formOverlay, QRect(36, 18, 300, 30), 22);

    m_tag301 = new QWidget(m_formOverlay);
    m_tag301->setObjectName(QStringLiteral("tag301"));
    // A white box, 6 wider on each side and 2 taller than the field, sits behind it; its style is
    // set in viewDidLoad.
    m_tag301->setGeometry(kFieldFrame.adjusted(-6, -2, 6, 2));
    m_tag301->setAttribute(Qt::WA_StyledBackground);

    m_txtFlightNumber = new QLineEdit(m_formOverlay);
    m_txtFlightNumber->setObjectName(QStringLiteral("txtFlightNumber"));
    m_txtFlightNumber->setGeometry(kFieldFrame);
    m_txtFlightNumber->setFont(lightFont(30));
    m_txtFlightNumber->setPlaceholderText(QStringLiteral("航班号，如 1234"));
    m_txtFlightNumber->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; border: none; }"));
    // textEdited comes only from typing, not from setText, so text set by a load, a list row or a
    // history button starts no suggestion.
    connect(m_txtFlightNumber, &QLineEdit::textEdited, this, [this] { fltnChanged(m_txtFlightNumber); });
    // Return only closes the keyboard; loading needs the button.
    connect(m_txtFlightNumber, &QLineEdit::returnPressed, this, [this] { closeKeyboard(m_txtFlightNumber); });

    m_btnLoad = new AYUIButton(m_formOverlay);
    m_btnLoad->setObjectName(QStringLiteral("btnLoad"));
    m_btnLoad->setGeometry(450, 56, 120, 60);
    m_btnLoad->setTitle(QStringLiteral("加载"));
    m_btnLoad->setTitleColor(Qt::white);
    m_btnLoad->setTitleFont(lightFont(26));
    m_btnLoad->setBackgroundColor(QColor::fromRgbF(0.6, 0.2, 0.2, 0.8), UIButton::Normal);
    m_btnLoad->setBackgroundColor(QColor::fromRgbF(0.45, 0.12, 0.12, 0.9), UIButton::Highlighted);
    m_btnLoad->setCornerRadius(5);
    connect(m_btnLoad, &QAbstractButton::clicked, this, [this] { loadFlightData(m_btnLoad); });

    m_lblTimeZoneNotice = FlightStyle::label(QString(), m_formOverlay, QRect(36, 128, 530, 26), 16);
    m_lblTimeZoneNotice->setObjectName(QStringLiteral("lblTimeZoneNotice"));
    m_lblTimeZoneNotice->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 160); background: transparent;"));
    FlightStyle::label(QStringLiteral("航班日期"), m_formOverlay, QRect(36, 180, 300, 30), 22);

    FlightStyle::label(QStringLiteral("已下载的航班"), v, QRect(40, kHistoryTop - 34, 400, 28), 20)
        ->setObjectName(QStringLiteral("lblHistory"));
    m_sviewDownHislistP = new QScrollArea(v);
    m_sviewDownHislistP->setObjectName(QStringLiteral("sviewDownHislistP"));
    m_sviewDownHislistP->setFrameShape(QFrame::NoFrame);
    m_sviewDownHislistP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sviewDownHislistP->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_sviewDownHislistP->viewport()->setAutoFillBackground(false);

    m_tblFlights = new QListWidget(v);
    m_tblFlights->setObjectName(QStringLiteral("tblFlights"));
    m_tblFlights->setFont(lightFont(20));
    m_tblFlights->setFrameShape(QFrame::NoFrame);
    m_tblFlights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tblFlights->setStyleSheet(QStringLiteral(
        "QListWidget { background: transparent; color: white; }"
        "QListWidget::item { color: white; padding-left: 10px; }"
        "QListWidget::item:selected { background: rgba(77, 77, 77, 128); color: white; }"));
    // Hidden until a job's rows arrive.
    m_tblFlights->hide();
    connect(m_tblFlights, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { didSelectRowAtIndexPath(m_tblFlights->row(item)); });
    layoutForm();
}

void vakoFlightSwitherSubVC::layoutForm()
{
    const int width = view()->width();
    m_formOverlay->setGeometry((width - kPanelWidth) / 2, kPanelTop, kPanelWidth, kPanelHeight);
    m_sviewDownHislistP->setGeometry(40, kHistoryTop, width - 80, qMax(0, view()->height() - kHistoryTop - 10));
    // Places the list just under the field: with the panel at x 212 in a 1024-wide view and the
    // field's bottom row at 113, this point is (248, 134) and the list sits at y 138.
    const QPoint field = m_formOverlay->pos() + kFieldFrame.bottomLeft() + QPoint(0, 1);
    m_tblFlights->move(field.x(), field.y() + 4);
    // The width follows the field; only numberOfRowsInSection sets the height.
    m_tblFlights->resize(kFieldFrame.width(), m_tblFlights->height());
}

void vakoFlightSwitherSubVC::viewDidLoad()
{
    // Type 1 is the middle segment of the day control, today between yesterday and tomorrow.
    AppGlobals::instance().setCurrentFlightType(1);
    m_tag301->setStyleSheet(QStringLiteral("QWidget#tag301 { background: white; border-radius: 5px; }"));
    // No job is running yet, so triggers may start one.
    m_runOnBackground = false;
}

void vakoFlightSwitherSubVC::viewDidLayoutSubviews()
{
    layoutForm();
    // Lays the grid out again from the numbers already held, without querying.
    loadHistoryView(false);
}

void vakoFlightSwitherSubVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Rebuilt on each appearance so the day titles and the time zone notice follow the clock.
    rebuildDayControl();
    loadHistoryView(true);
}

void vakoFlightSwitherSubVC::rebuildDayControl()
{
    // The previous control is deleted before a new one is made with the current titles.
    if (m_segDateP)
        delete m_segDateP;
    const QDateTime now = Clock::currentDateTime();
    m_lblTimeZoneNotice->setText(timeZoneNotice(now));

    auto *control = new UISegmentedControl(dayTitles(now), view());
    control->setObjectName(QStringLiteral("segDateP"));
    control->setFont(lightFont(20));
    control->setTintColor(QColor::fromRgbF(0.6, 0.2, 0.2, 0.8));
    // Dark segments with light text, the chosen day in red.
    for (QPushButton *segment : control->findChildren<QPushButton *>()) {
        segment->setFont(lightFont(20));
        segment->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgba(230, 230, 230, 204); background: rgba(0, 0, 0, 178); border: none;"
            " padding: 8px 10px; }"
            "QPushButton:checked { background: rgba(153, 51, 51, 204); color: rgba(230, 230, 230, 230); }"));
    }
    // The selected segment is the flight type: 0 for yesterday, 1 for today and 2 for tomorrow, in
    // dayTitles' order.
    control->setSelectedSegmentIndex(AppGlobals::instance().currentFlightType());
    connect(control, &UISegmentedControl::valueChanged, this, [this, control] {
        AppGlobals::instance().setCurrentFlightType(control->selectedSegmentIndex());
        loadHistoryView(true);
    });
    control->adjustSize();
    // Its left edge lines up with the flight-number field's.
    const int centreX = m_formOverlay->x() + kFieldFrame.x() + control->width() / 2;
    control->move(centreX - control->width() / 2, kDayControlY - control->height() / 2);
    control->show();
    control->raise();
    // The suggestion list overlaps the control, so it is raised back over it.
    m_tblFlights->raise();
    m_segDateP = control;
}

void vakoFlightSwitherSubVC::touchesBegan(const QList<QPointF> &touches)
{
    if (touches.isEmpty())
        return;
    // A tap that hits no child hides the list and drops the field's focus.
    QWidget *hit = view()->childAt(touches.first().toPoint());
    auto inside = [hit](QWidget *w) { return hit && w && (hit == w || w->isAncestorOf(hit)); };
    if (!inside(m_txtFlightNumber))
        m_txtFlightNumber->clearFocus();
    if (!inside(m_tblFlights))
        setTableHidden(true);
}

void vakoFlightSwitherSubVC::closeKeyboard(QObject *)
{
    m_txtFlightNumber->clearFocus();
}

// ---- Load ----

void vakoFlightSwitherSubVC::loadFlightData(QObject *)
{
    closeKeyboard();
    setTableHidden(true);
    const QString typed = m_txtFlightNumber->text();
    const QString flightNo = loadFlightNumber(typed);
    // An empty field loads nothing.
    if (flightNo.isNull())
        return;
    AppGlobals &globals = AppGlobals::instance();
    globals.setCurrentFlightNo(flightNo);
    // The length changes only when "QV" was put in front, and then the field shows the result.
    // "1234" becomes "QV1234" in the field, while "qv12" becomes "QV12" as the current flight but
    // stays lower-case in the field.
    if (flightNo.size() != typed.size())
        m_txtFlightNumber->setText(flightNo);
    globals.setCurrentLegIndex(0);
    ProgressHUD::showWithStatus(QStringLiteral("连接网络..."), ProgressHUD::MaskType::Black);
    // dataSync runs from the event loop 100 ms later; the HUD stays up until dataSync dismisses
    // it.
    QTimer::singleShot(100, this, [this] { dataSync(); });
}

void vakoFlightSwitherSubVC::dataSync()
{
    // Without a delegate nothing loads, and only the HUD is dismissed.
    if (m_mainFrameDelegate) {
        const ServerCheckResult check = m_mainFrameDelegate->checkServer();
        // A passing check hands the load to the delegate's loading view; a failing check passes
        // its message to downLoadFailed.
        if (check.ok)
            m_mainFrameDelegate->showLoading(QStringLiteral("Loading..."), 0, 0);
        else
            m_mainFrameDelegate->downLoadFailed(check.message);
    }
    ProgressHUD::dismiss();
}

// ---- Suggestions ----

QString vakoFlightSwitherSubVC::currentFltRange() const
{
    // The worker thread reads the current text and writes the latest fetched range, so both go
    // through the mutex.
    QMutexLocker lock(&m_rangeMutex);
    return m_currentFltRange;
}

QString vakoFlightSwitherSubVC::latestFltRange() const
{
    QMutexLocker lock(&m_rangeMutex);
    return m_latestFltRange;
}

void vakoFlightSwitherSubVC::fltnChanged(QObject *)
{
    // In offline mode no suggestions are asked for.
    if (AppGlobals::instance().offlineMode())
        return;
    const QString text = m_txtFlightNumber->text();
    {
        QMutexLocker lock(&m_rangeMutex);
        // Keeps the raw text, "QV" included, so performFetch can search again after its fetch; the
        // trigger gets the text without "QV".
        m_currentFltRange = text;
    }
    m_pendingTrigger = suggestionText(text);
    m_suggestTimer.start();
}

void vakoFlightSwitherSubVC::suggestTrigger(const QString &text)
{
    // The busy flag makes any trigger hide the list while a job runs.
    switch (suggestAction(text, latestFltRange(), m_runOnBackground.load())) {
    case SuggestAction::Hide:
        setTableHidden(true);
        return;
    case SuggestAction::Fetch:
        startJob(true, text);
        return;
    case SuggestAction::Search:
        startJob(false, text);
        return;
    }
}

void vakoFlightSwitherSubVC::startJob(bool fetch, const QString &text)
{
    // Busy is set before the thread starts and cleared only when showSuggestions runs back on the
    // GUI thread.
    m_runOnBackground = true;
    QThread *job = QThread::create([this, fetch, text] {
        const QList<_FlightEntity> rows = fetch ? performFetch(text) : performSearching(text);
        // The rows are copied into the queued call, which runs on this object's thread. The thread
        // deletes itself once finished, and m_job is kept for the destructor's wait.
        QMetaObject::invokeMethod(this, [this, rows] { showSuggestions(rows); }, Qt::QueuedConnection);
    });
    connect(job, &QThread::finished, job, &QObject::deleteLater);
    m_job = job;
    job->start();
}

QList<_FlightEntity> vakoFlightSwitherSubVC::performFetch(const QString &text)
{
    {
        QMutexLocker lock(&m_rangeMutex);
        // Stored before the call, so a later trigger with the same three characters searches the
        // stored rows instead of fetching again.
        m_latestFltRange = text;
    }
    OrvanService service;
    // Runs on the worker thread: the reply is stored first, then the search reads it back.
    saveFlights1(service.GetFlightInfoList(text, AppGlobals::instance().currentFlightType()));
    // The field may have changed since the trigger: the list follows what it holds now.
    return performSearching(currentFltRange());
}

QList<_FlightEntity> vakoFlightSwitherSubVC::performSearching(const QString &text)
{
    DataManager dm;
    // Each call makes its own DataManager; it is reached only from the worker thread.
    return dm.GetFlightM1(text, AppGlobals::instance().currentFlightType());
}

void vakoFlightSwitherSubVC::saveFlights1(const QString &reply)
{
    DataManager dm;
    PersistenceLayer &layer = PersistenceLayer::shared();
    // A missing table is created by saving a blank entity and then emptying flight_entity, which
    // leaves an empty table.
    if (!layer.tableExists(_FlightEntity::TableName())) {
        layer.save(FlightEntity());
        layer.executeSql(QStringLiteral("delete from flight_entity"));
    }
    // Runs before the reply is read, even when the reply then fails to parse.
    dm.EmptyMFlights();
    const auto rows = suggestionRows(reply);
    if (!rows)
        return;
    for (const SuggestionRow &row : *rows)
        dm.SaveSegLeg(QStringLiteral("M"), row.fltNbr, row.segment, row.leg, row.legId, row.segSeq);
}

void vakoFlightSwitherSubVC::showSuggestions(const QList<_FlightEntity> &rows)
{
    m_currentFlightM = rows;
    m_tblFlights->clear();
    // Counting also resizes the list to 50 per row, at most 250.
    const int count = numberOfRowsInSection();
    for (int i = 0; i < count; ++i) {
        auto *item = new QListWidgetItem(cellTextForRow(i), m_tblFlights);
        item->setSizeHint(QSize(m_tblFlights->width(), 50));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setForeground(Qt::white);
        // The first row is even.
        item->setBackground(i % 2 ? QColor(67, 67, 67, 204) : QColor(42, 42, 42, 204));
    }
    // The list is shown even with no rows, at a height of 0.
    setTableHidden(false);
    // Cleared last, once the list is filled, so a new trigger can start a job.
    m_runOnBackground = false;
}

int vakoFlightSwitherSubVC::numberOfRowsInSection()
{
    const int rows = int(m_currentFlightM.size());
    m_tblFlights->resize(m_tblFlights->width(), suggestionTableHeight(rows));
    return rows;
}

QString vakoFlightSwitherSubVC::cellTextForRow(int row) const
{
    if (row < 0 || row >= m_currentFlightM.size())
        return QString();
    return suggestionCellText(m_currentFlightM.at(row));
}

void vakoFlightSwitherSubVC::didSelectRowAtIndexPath(int row)
{
    if (row < 0 || row >= m_currentFlightM.size())
        return;
    const _FlightEntity &flight = m_currentFlightM.at(row);
    // setText emits no textEdited, so choosing a row asks for no new suggestions.
    m_txtFlightNumber->setText(flight.qv + flight.flightId);
    setTableHidden(true);
    // The list lies over the day control and the downloaded flights: the rest of a quick double tap on a row must
    // change no day and load no flight there.
    SecondTapGuard::guardRestOfTap();
}

void vakoFlightSwitherSubVC::setTableHidden(bool hidden)
{
    m_tblFlights->setHidden(hidden);
    // Raised each time it is shown, to stay over the day control and the grid.
    if (!hidden)
        m_tblFlights->raise();
}

// ---- History ----

void vakoFlightSwitherSubVC::loadHistoryView(bool query)
{
    // Before the view exists there are no widgets to fill.
    if (!isViewLoaded())
        return;
    if (query) {
        DataManager dm;
        QStringList numbers;
        // Collects the distinct query numbers of the current day type, in the order the stored
        // flights come back.
        for (const _FlightEntity &f : dm.GetFlight1ByType(AppGlobals::instance().currentFlightType())) {
            if (!numbers.contains(f.queryFltNbr))
                numbers.append(f.queryFltNbr);
        }
        m_dataSource = numbers;
    }
    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("historyCanvas"));
    canvas->setAttribute(Qt::WA_TranslucentBackground);
    canvas->setAutoFillBackground(false);
    createHistorylistView(canvas);
    // setWidget deletes the previous canvas along with its buttons and their connections.
    m_sviewDownHislistP->setWidget(canvas);
    m_sviewDownHislistP->widget()->setAutoFillBackground(false);
}

void vakoFlightSwitherSubVC::createHistorylistView(QWidget *canvas)
{
    const QSize area = m_sviewDownHislistP->size();
    int width = area.width();
    GridLayout grid = gridLayout(width);
    // Example: a width of 500 gives 4 columns, and 10 numbers make 3 rows, 216 high.
    int height = int(std::ceil(grid.contentHeight(int(m_dataSource.size()))));
    if (height > area.height()) {
        // Taller than the area: the grid scrolls and leaves room for the scroll bar.
        width -= m_sviewDownHislistP->verticalScrollBar()->sizeHint().width();
        grid = gridLayout(width);
        height = int(std::ceil(grid.contentHeight(int(m_dataSource.size()))));
    }
    // The canvas is at least the area's height, so it fills the area even with few buttons.
    canvas->resize(width, qMax(height, area.height()));
    for (int k = 0; k < m_dataSource.size(); ++k) {
        auto *button = new AYUIButton(canvas);
        button->setObjectName(QStringLiteral("history_") + m_dataSource.at(k));
        button->setGeometry(grid.buttonRect(k).toRect());
        button->setTitle(m_dataSource.at(k));
        button->setTitleColor(Qt::white);
        button->setTitleShadowColor(QColor(0, 0, 0, 200));
        button->setTitleFont(lightFont(24));
        button->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.45), UIButton::Normal);
        button->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.67), UIButton::Highlighted);
        button->setCornerRadius(5);
        // The lambda passes the button itself as the sender.
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnSavedFlightPressed(button); });
    }
}

QList<AYUIButton *> vakoFlightSwitherSubVC::historyButtons() const
{
    if (!m_sviewDownHislistP || !m_sviewDownHislistP->widget())
        return {};
    return m_sviewDownHislistP->widget()->findChildren<AYUIButton *>(Qt::FindDirectChildrenOnly);
}

void vakoFlightSwitherSubVC::btnSavedFlightPressed(QObject *sender)
{
    auto *button = qobject_cast<UIButton *>(sender);
    // Anything that is not a UIButton is ignored.
    if (!button)
        return;
    const QString title = button->titleForState(UIButton::Normal);
    AppGlobals &globals = AppGlobals::instance();
    DataManager dm;
    // The title is a stored query number; a number with no stored legs does nothing.
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(title, globals.currentFlightType(), false);
    if (legs.isEmpty())
        return;
    const _FlightEntity &first = legs.first();
    // The current flight comes from the first leg's prefix and id, and the leg index goes back to
    // 0.
    globals.setCurrentFlightNo(first.qv + first.flightId);
    globals.setCurrentFlightId(first.flightId);
    globals.setCurrentFlightCode(first.qv + first.flightId);
    globals.setCurrentLegIndex(0);
    m_txtFlightNumber->setText(title);
    if (m_mainFrameDelegate)
        m_mainFrameDelegate->switchView(1);
}
