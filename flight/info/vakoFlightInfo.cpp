/*
 * Builds the flight information screen as eight stacked translucent pages in one view, fills them
 * from the current leg and the cached flight-info document, and turns among the listed pages with
 * swipes, the arrow and a push transition. loadView makes every widget, and viewWillAppear runs
 * changeInformation and then syncStationName. changeInformation reads the leg and its crew and
 * keeps the document keyed by flight and day. parseInfoReport fills m_fields, writes them to the
 * widgets and rebuilds m_activeViews, the list the page control's index points into. Each page
 * carries its own flight-number and station labels, found by tag; syncStationName copies the
 * shared texts into whichever page showPage made visible.
 */
#include "flight/info/vakoFlightInfo.h"

#include "flight/FlightStyle.h"
#include "platform/Clock.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/widgets/UIOverlay.h"
#include "store/AppGlobals.h"
#include "sync/DataManager.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

using FlightStyle::lightFont;
using namespace FlightInfoReport;

namespace
{

// Every page has the same frame in the content area between the frame's bars.
const QRect kPageFrame(112, 24, 800, 520);
// Left edge and default width of the value labels; the text views start 4 px further left so their
// text lines up with the labels.
constexpr int kValueX = 190;
constexpr int kValueWidth = 580;
// Tags that mark each page's own flight-number and station labels so taggedChild can find them; no
// other widget gets these values.
constexpr int kTagFlightNo = 101;
constexpr int kTagStation = 102;

// The next-page arrow: a white triangle at half opacity pointing right.
class NextPageArrow : public QAbstractButton
{
public:
    // The fixed 25 by 50 size matches the triangle's coordinates in paintEvent.
    explicit NextPageArrow(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("nextPageArrow"));
        setFixedSize(25, 50);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The three points span the widget: top left, the middle of the right edge, bottom left.
        path.moveTo(0.23, 0);
        path.lineTo(24, 25.51);
        path.lineTo(-0.06, 49.75);
        path.closeSubpath();
        p.fillPath(path, QColor::fromRgbF(1, 1, 1, 0.5));
    }
};

void setTag(QWidget *w, int tag)
{
    // Kept as a dynamic property, so a widget never tagged reads back 0 and matches neither 101
    // nor 102.
    w->setProperty("tag", tag);
}

QWidget *taggedChild(QWidget *page, int tag)
{
    // findChildren searches the whole subtree, and the first widget with the tag wins.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (w->property("tag").toInt() == tag)
            return w;
    }
    return nullptr;
}

QLabel *caption(QWidget *page, const QString &text, int x, int y, int width = 150)
{
    // A dim 18 pt caption, 40 px high, in front of a value.
    QLabel *l = FlightStyle::label(text, page, QRect(x, y, width, 40), 18);
    l->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 150); background: transparent;"));
    return l;
}

QLabel *value(QWidget *page, const QString &name, int x, int y, int width = kValueWidth)
{
    // Starts empty; changeInformation or showFields writes its text on each refresh.
    QLabel *l = FlightStyle::label(QString(), page, QRect(x, y, width, 40), 22);
    l->setObjectName(name);
    return l;
}

QTextEdit *textView(QWidget *page, const QString &name, const QRect &frame)
{
    return FlightStyle::textView(page, name, frame, 22);
}

// A page: the translucent panel with the flight number (tag 101), its title and the station name (tag 102).
QWidget *makePage(QWidget *parent, const QString &name, const QString &title, QLabel *flightLabel = nullptr,
                  QLabel *stationLabel = nullptr)
{
    auto *page = new UIOverlay(parent);
    page->setObjectName(name);
    page->setGeometry(kPageFrame);
    // A label passed in is reparented and restyled, so the caller's member label becomes this
    // page's tagged label; otherwise a new one is made.
    QLabel *flight = flightLabel ? flightLabel : FlightStyle::label(QString(), page, QRect(), 30);
    flight->setParent(page);
    flight->setFont(lightFont(30));
    flight->setGeometry(30, 14, 420, 44);
    setTag(flight, kTagFlightNo);
    QLabel *station = stationLabel ? stationLabel : FlightStyle::label(QString(), page, QRect(), 26);
    station->setParent(page);
    station->setFont(lightFont(26));
    station->setGeometry(470, 14, 300, 44);
    station->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTag(station, kTagStation);
    QLabel *heading = FlightStyle::label(title, page, QRect(30, 60, 740, 30), 18);
    heading->setStyleSheet(QStringLiteral("color: rgba(255, 210, 120, 230); background: transparent;"));
    return page;
}

} // namespace

vakoFlightInfo::vakoFlightInfo(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    // Only the title is set here; the widgets are built in loadView.
    setTitle(QStringLiteral("航班信息"));
}

vakoFlightInfo::~vakoFlightInfo() = default;

QList<QWidget *> vakoFlightInfo::pages() const
{
    QList<QWidget *> out;
    // A page that has been deleted comes out as nullptr.
    for (const QPointer<QWidget> &p : m_pages)
        out << p.data();
    return out;
}

void vakoFlightInfo::loadView()
{
    auto *v = new QWidget;
    v->resize(1024, 618);
    setView(v);

    // The eight pages come first among the view's children, in their fixed order.
    m_lblFlightNo = new QLabel;
    m_lblFlightNo->setObjectName(QStringLiteral("lblFlightNo"));
    m_lblFlightNo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The leg page takes m_lblFlightNo as its tagged flight label, so the title written by
    // changeInformation lands here and syncStationName copies it to the other pages.
    QWidget *leg = makePage(v, QStringLiteral("pageLeg"), QStringLiteral("航段信息"), m_lblFlightNo);
    m_lblFlightLine = value(leg, QStringLiteral("lblFlightLine"), kValueX, 104);
    caption(leg, QStringLiteral("航线"), 30, 104);
    caption(leg, QStringLiteral("机型"), 30, 152);
    m_lblFlightType = value(leg, QStringLiteral("lblFlightType"), kValueX, 152, 200);
    caption(leg, QStringLiteral("机号"), 410, 152, 80);
    m_lblNumber = value(leg, QStringLiteral("lblNumber"), 490, 152, 280);
    caption(leg, QStringLiteral("计划时间"), 30, 200);
    m_lblFlightPlan = value(leg, QStringLiteral("lblFlightPlan"), kValueX, 200);
    caption(leg, QStringLiteral("预计时间"), 30, 248);
    m_lblFlightExpect = value(leg, QStringLiteral("lblFlightExpect"), kValueX, 248);
    caption(leg, QStringLiteral("实际时间"), 30, 296);
    m_lblFlightReal = value(leg, QStringLiteral("lblFlightReal"), kValueX, 296);
    caption(leg, QStringLiteral("出发"), 30, 344);
    m_lblDeptGate = value(leg, QStringLiteral("lblDeptGate"), kValueX, 344, 200);
    caption(leg, QStringLiteral("到达"), 410, 344, 80);
    m_lblArrGate = value(leg, QStringLiteral("lblArrGate"), 490, 344, 280);
    caption(leg, QStringLiteral("延误原因"), 30, 392);
    m_txtFlightDelay = textView(leg, QStringLiteral("txtFlightDelay"), QRect(kValueX - 4, 394, kValueWidth, 110));

    QWidget *destination = makePage(v, QStringLiteral("pageDestination"), QStringLiteral("目的地"));
    caption(destination, QStringLiteral("航程(公里)"), 30, 104);
    m_lblDistance = value(destination, QStringLiteral("lblDistance"), kValueX, 104);
    caption(destination, QStringLiteral("到达机场"), 30, 152);
    m_lblAptNameCn = value(destination, QStringLiteral("lblAptNameCn"), kValueX, 152);
    caption(destination, QStringLiteral("英文名称"), 30, 200);
    m_lblAptNameEn = value(destination, QStringLiteral("lblAptNameEn"), kValueX, 200);
    m_lblAptNameEn->setFont(lightFont(18));
    caption(destination, QStringLiteral("时差"), 30, 248);
    m_lblTimeDiff = value(destination, QStringLiteral("lblTimeDiff"), kValueX, 248);
    caption(destination, QStringLiteral("途经地标"), 30, 296);
    m_txtLandmark = textView(destination, QStringLiteral("txtLandmark"), QRect(kValueX - 4, 298, kValueWidth, 200));

    QWidget *meals = makePage(v, QStringLiteral("pageMeals"), QStringLiteral("餐食与机供品"));
    // Each caption is paired with the member that receives its value label; mealNames gives the
    // object names in the same order.
    const std::pair<const char *, QPointer<QLabel> *> mealRows[] = {
        {"头等舱", &m_lblMealF},    {"公务舱", &m_lblMealC},     {"经济舱", &m_lblMealY},
        {"机组餐", &m_lblMealCrew}, {"机供品", &m_lblAirSupply}, {"配餐公司", &m_lblFoodService},
    };
    const QStringList mealNames = {QStringLiteral("lblMealF"),     QStringLiteral("lblMealC"),
                                   QStringLiteral("lblMealY"),     QStringLiteral("lblMealCrew"),
                                   QStringLiteral("lblAirSupply"), QStringLiteral("lblFoodService")};
    for (int i = 0; i < 6; ++i) {
        // Rows sit 48 px apart from y 104: i = 5 lands at 344, which leaves y 392 free for the
        // remark.
        caption(meals, QString::fromUtf8(mealRows[i].first), 30, 104 + 48 * i);
        *mealRows[i].second = value(meals, mealNames.at(i), kValueX, 104 + 48 * i);
    }
    caption(meals, QStringLiteral("备注"), 30, 392);
    m_txtMealRemark = textView(meals, QStringLiteral("txtMealRemark"), QRect(kValueX - 4, 394, kValueWidth, 110));

    QWidget *ciq = makePage(v, QStringLiteral("pageCIQ"), QStringLiteral("联检 (CIQ)"));
    m_txtCIQ = textView(ciq, QStringLiteral("txtCIQ"), QRect(26, 100, 748, 400));
    m_lblStaionName = new QLabel;
    m_lblStaionName->setObjectName(QStringLiteral("lblStaionName"));
    m_lblStaionName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The station page takes m_lblStaionName as its tagged station label, so showFields writes the
    // station name straight into it.
    QWidget *station = makePage(v, QStringLiteral("pageStation"), QStringLiteral("航站联系"), nullptr, m_lblStaionName);
    m_txtStationInfo = textView(station, QStringLiteral("txtStationInfo"), QRect(26, 100, 748, 400));
    QWidget *stay = makePage(v, QStringLiteral("pageStay"), QStringLiteral("机组驻地"));
    m_txtStayInfo = textView(stay, QStringLiteral("txtStayInfo"), QRect(26, 100, 748, 400));
    QWidget *reminder = makePage(v, QStringLiteral("pageReminder"), QStringLiteral("特别提示"));
    m_txtSpecialReminder = textView(reminder, QStringLiteral("txtSpecialReminder"), QRect(26, 100, 748, 400));

    QWidget *crew = makePage(v, QStringLiteral("pageCrew"), QStringLiteral("机组人员"));
    // Rich text, not a web engine: the table is local and this screen is made at start-up.
    m_crewTable = new SelectionDragEnds<QTextBrowser>(crew);
    m_crewTable->setObjectName(QStringLiteral("crewTable"));
    m_crewTable->setGeometry(26, 100, 748, 400);
    m_crewTable->setReadOnly(true);
    m_crewTable->setOpenLinks(false);
    // A drag across the page turns it, as on the other pages' texts: it must leave no selection behind.
    m_crewTable->setTextInteractionFlags(Qt::NoTextInteraction);
    m_crewTable->setFrameShape(QFrame::NoFrame);
    m_crewTable->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    m_crewTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_crewTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_crewTable->viewport()->setAutoFillBackground(false);
    // Relative resource names in the crew page HTML resolve among the application's resources.
    m_crewTable->setSearchPaths({QStringLiteral(":/")});
    // The effect is owned by the table and draws the whole table, text included, at half opacity.
    auto *half = new QGraphicsOpacityEffect(m_crewTable);
    half->setOpacity(0.5);
    m_crewTable->setGraphicsEffect(half);

    // The order matches the Page enum, so m_pages[page] picks a page by its enum value; only the
    // leg page starts visible.
    m_pages = {leg, destination, meals, ciq, station, stay, reminder, crew};
    for (int i = 1; i < 8; ++i)
        m_pages[i]->hide();

    m_pageCtl = new PageControl(v);
    m_pageCtl->setObjectName(QStringLiteral("pageCtl"));
    // With a page frame of y 24 and height 520, bottom() + 1 is 544, so the control sits at y 552,
    // the same place showPage later moves it to.
    m_pageCtl->setGeometry(kPageFrame.x(), kPageFrame.bottom() + 1 + 8, kPageFrame.width(), 20);
}

void vakoFlightInfo::viewDidLoad()
{
    // The recognizer watches the whole view and hands each swipe direction to handleSwipeFrom.
    m_swipe = new SwipeRecognizer(view());
    connect(m_swipe, &SwipeRecognizer::swiped, this, &vakoFlightInfo::handleSwipeFrom);
}

void vakoFlightInfo::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The refresh runs first so syncStationName copies the new texts; before any page has been
    // shown, syncStationName does nothing.
    changeInformation();
    syncStationName();
}

// ---- Refresh ----

QString vakoFlightInfo::bookKey()
{
    const AppGlobals &globals = AppGlobals::instance();
    // The flight number and the day string that DataManager derives from the flight type, joined
    // by "|".
    return globals.currentFlightNo() + QLatin1Char('|') +
           DataManager::FltDateStringByFlightType(globals.currentFlightType());
}

void vakoFlightInfo::changeInformation()
{
    const AppGlobals &globals = AppGlobals::instance();
    const QString flightNo = globals.currentFlightNo();
    const int flightType = globals.currentFlightType();
    const QDateTime now = Clock::currentDateTime();
    // The flight type shifts today by whole days: type 1 keeps today, type 2 gives tomorrow, type
    // 0 yesterday; this day selects the crew.
    const QDateTime day = now.addSecs(qint64(flightType - 1) * 86400);
    // The title is set before the legs are read, so it updates even when there is no leg to show.
    m_lblFlightNo->setText(titleText(flightNo, flightType, now));

    DataManager dm;
    const QList<_FlightEntity> legs = dm.GetFlight1(flightNo, flightType, false);
    const int index = globals.currentLegIndex();
    // A missing leg returns here and leaves every other text, the fields and the page list from
    // the previous refresh.
    if (index < 0 || index >= legs.size())
        return;
    const _FlightEntity &leg = legs.at(index);
    // The station name shows on every page: one read for another flight or leg must not stay when this
    // leg's arrival has no station row.
    const QString reportLeg = bookKey() + QLatin1Char('|') + QString::number(index);
    if (reportLeg != m_reportLeg) {
        m_fields.stationName.clear();
        m_reportLeg = reportLeg;
    }
    m_lblFlightType->setText(leg.model);
    m_lblNumber->setText(leg.tailNumber);
    m_lblFlightLine->setText(leg.departPlace + QStringLiteral(" - ") + leg.arrivalPlace);
    m_lblFlightPlan->setText(timeRangeText(leg.planStartTime, leg.planEndTime, QStringLiteral(" (当地)")));
    m_lblFlightExpect->setText(timeRangeText(leg.etd, leg.eta, QStringLiteral(" (北京)")));
    m_lblFlightReal->setText(timeRangeText(leg.rtd, leg.rta, QStringLiteral(" (北京)")));
    m_lblDeptGate->setText(gateText(leg.departCode, leg.deptGate));
    m_lblArrGate->setText(gateText(leg.arrivalCode, leg.arrGate));
    m_txtFlightDelay->setPlainText(leg.delayReason);

    // Only a plain token names a cached document; anything else reads nothing.
    const QString path = DataManager::FlightPlanFilePath(leg.fltInfoHash);
    m_crewEntityArray =
        dm.GetCrewGroupByFlight(flightNo, day.toString(QStringLiteral("yyyy-MM-dd")), leg.departCode, leg.arrivalCode);
    const QString bookFlight = bookKey();
    QFile file(path);
    // A null path, a file that will not open or bytes that are not a JSON object keep the earlier
    // document and its key; parseInfoReport uses that document only while its key still matches
    // bookKey.
    if (!path.isNull() && file.open(QIODevice::ReadOnly)) {
        if (const auto document = readDocument(file.readAll())) {
            m_fltRefBook = *document;
            m_fltRefBookFlight = bookFlight;
        }
    }

    // The page count is the number of pages parseInfoReport listed.
    m_pageCtl->setNumberOfPages(parseInfoReport(leg));
    // The arrow is made once, on the first refresh that lists at least two pages.
    if (m_pageCtl->numberOfPages() >= 2 && !m_arrow)
        addNextPageArrow();
    // A page no longer listed (filled for an earlier leg or flight) gives way to the page at the page
    // control's current page.
    if (m_visibleView && !m_activeViews.contains(m_visibleView.data()))
        showPage(m_activeViews.value(m_pageCtl->currentPage(), m_pages[LegPage]));
}

int vakoFlightInfo::parseInfoReport(const _FlightEntity &leg)
{
    // The kept document serves the flight and day it was read for (the other legs of that flight carry no
    // hash of their own), never another flight or day.
    std::optional<QJsonObject> document;
    // Without a matching key the document stays nullopt, so only the leg page is listed.
    if (!m_fltRefBookFlight.isEmpty() && m_fltRefBookFlight == bookKey())
        document = m_fltRefBook;
    // The crew page can be listed only when the store returned at least one crew member.
    const QList<int> listed = FlightInfoReport::parseInfoReport(document, leg, !m_crewEntityArray.isEmpty(), m_fields);
    // Fields whose table row was not found keep their earlier values and are written again as they
    // are.
    showFields();
    if (listed.contains(CrewPage))
        m_crewTable->setHtml(crewPageHtml(crewPageTemplate(), crewTableHtml(m_crewEntityArray)));
    m_activeViews.clear();
    // Page control index i shows m_activeViews[i], in the order parseInfoReport listed them, the
    // leg page first.
    for (int page : listed)
        m_activeViews << m_pages[page].data();
    return int(m_activeViews.size());
}

void vakoFlightInfo::showFields()
{
    // Every field is written on each refresh; the text views take plain text, so no markup in the
    // document is rendered.
    const FlightInfoFields &f = m_fields;
    m_lblDistance->setText(f.distance);
    m_lblAptNameCn->setText(f.aptNameCn);
    m_lblAptNameEn->setText(f.aptNameEn);
    m_lblTimeDiff->setText(f.timeDiff);
    m_txtLandmark->setPlainText(f.landmark);
    m_lblMealF->setText(f.mealF);
    m_lblMealC->setText(f.mealC);
    m_lblMealY->setText(f.mealY);
    m_lblMealCrew->setText(f.mealCrew);
    m_lblAirSupply->setText(f.airSupply);
    m_lblFoodService->setText(f.foodService);
    m_txtMealRemark->setPlainText(f.mealRemark);
    m_txtCIQ->setPlainText(f.ciq);
    m_lblStaionName->setText(f.stationName);
    m_txtStationInfo->setPlainText(f.stationInfo);
    m_txtStayInfo->setPlainText(f.stayInfo);
    m_txtSpecialReminder->setPlainText(f.specialReminder);
}

void vakoFlightInfo::addNextPageArrow()
{
    QWidget *first = m_pages[LegPage];
    m_arrow = new NextPageArrow(view());
    // The arrow sits 10 px right of the leg page and is centred on it: x = 112 + 800 + 10 = 922, y
    // = 24 + 260 - 25 = 259.
    m_arrow->move(first->x() + first->width() + 10, first->y() + first->height() / 2 - m_arrow->height() / 2);
    m_arrow->show();
    // A click turns the page exactly as a left swipe does.
    connect(m_arrow, &QAbstractButton::clicked, this, [this] { pageNext(); });
}

// ---- Pages ----

void vakoFlightInfo::syncStationName()
{
    // Before the first page has been shown there is nothing to copy into.
    if (!m_visibleView)
        return;
    // On the station page the tagged label is m_lblStaionName itself, so the copy writes it onto
    // itself; the leg page's flight label behaves the same way.
    if (auto *station = qobject_cast<QLabel *>(taggedChild(m_visibleView, kTagStation)))
        station->setText(m_lblStaionName->text());
    if (auto *flight = qobject_cast<QLabel *>(taggedChild(m_visibleView, kTagFlightNo)))
        flight->setText(m_lblFlightNo->text());
}

void vakoFlightInfo::handleSwipeFrom(int direction)
{
    const int count = m_pageCtl->numberOfPages();
    // With one page there is nothing to turn to.
    if (count < 2)
        return;
    const int current = m_pageCtl->currentPage();
    if (direction == SwipeRecognizer::Left) {
        // The index wraps: with 4 pages a left swipe on page 3 goes to page 0, and a right swipe
        // on page 0 goes to page 3.
        m_pageCtl->setCurrentPage(current + 1 < count ? current + 1 : 0);
        flipPage(1);
    } else if (direction == SwipeRecognizer::Right) {
        m_pageCtl->setCurrentPage(current > 0 ? current - 1 : count - 1);
        flipPage(-1);
    }
}

void vakoFlightInfo::pageNext()
{
    handleSwipeFrom(SwipeRecognizer::Left);
}

void vakoFlightInfo::flipPage(int direction)
{
    // The page control has already moved, so this is the page being turned to; an index outside
    // m_activeViews gives nullptr and no turn.
    QWidget *page = m_activeViews.value(m_pageCtl->currentPage());
    if (!page)
        return;
    // Only the two pages turn: the page control and the arrow stay where they are.
    QWidget *leaving = m_visibleView ? m_visibleView.data() : m_pages[LegPage].data();
    QList<QWidget *> layers{page};
    // The target is never animated twice when it is already the page on screen.
    if (leaving && leaving != page)
        layers.append(leaving);
    // A 0.5 s push; the target becomes the visible page only when the animation finishes.
    Transition::animate(layers, Transition::Type::Push,
                        direction >= 1 ? Transition::Subtype::FromRight : Transition::Subtype::FromLeft, 0.5,
                        [this, page] { showPage(page); });
}

void vakoFlightInfo::showPage(QWidget *page)
{
    page->show();
    // This is the only place that changes m_visibleView, and syncStationName depends on it being
    // set first.
    m_visibleView = page;
    syncStationName();
    // Every other page is hidden, including pages that are not listed in m_activeViews.
    for (const QPointer<QWidget> &other : m_pages) {
        if (other != page)
            other->hide();
    }
    // All pages share kPageFrame, so the control stays 8 px below the page, at y 552.
    m_pageCtl->move(m_pageCtl->x(), page->y() + page->height() + 8);
}
