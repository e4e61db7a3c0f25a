/*
 * Builds and fills a fixed 1024 x 618 flight home screen for the current flight and leg. loadView
 * creates every widget, viewDidLoad sets the placeholder weather icons, the activity button and
 * the geometry, and each viewWillAppear rereads AppGlobals and DataManager to fill the title,
 * figures, times and cabin table, after which viewDidAppear applies the stored weather reports.
 * Taps on the table, the header row, the weather icons and the activity button go to the
 * main-frame delegate's switchView, so they do nothing until setMainFrameDelegate has been called.
 * Refresh runs through a confirmation alert whose answer comes back to
 * alertViewClickedButtonAtIndex, and the dutyfolio button opens a launch address or offers a
 * download.
 */
#include "flight/home/vakoHomeSubVC.h"

#include "flight/FlightStyle.h"
#include "flight/home/DutyfolioLaunch.h"
#include "flight/home/HomeRules.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/Images.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "store/AppGlobals.h"
#include "store/Config.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QTimer>

using FlightStyle::lightFont;

namespace
{

// Layout of the fixed landscape window (content area 1024 x 618 between the frame's bars).
const QRect kTopPanel(20, 10, 984, 245);
// The four panels stack down the content area: top 10–255, header 265–309, table 309–461 (the
// header's bottom edge is the table's top) and bottom 471–608.
const QRect kHeadPanel(20, 265, 984, 44);
const QRect kTablePanel(20, 309, 984, 152);
const QRect kBottomPanel(20, 471, 984, 137);
constexpr int kTitleSize = 40;

// The count of titles sets the column width (984 / 8 = 123 px), and their order must match
// columnValues: cabin type first, then the seven counts.
const QStringList kColumnTitles = {QStringLiteral("舱位"), QStringLiteral("旅客"), QStringLiteral("金银卡"),
                                   QStringLiteral("婴儿"),  QStringLiteral("中转"), QStringLiteral("特殊餐"),
                                   QStringLiteral("特殊服务"), QStringLiteral("生日")};

// A blur radius of 0 draws a hard copy offset by the given amount; the effect is parented to w and
// replaces any effect w already had.
void addShadow(QWidget *w, const QColor &colour, const QPointF &offset)
{
    auto *shadow = new QGraphicsDropShadowEffect(w);
    shadow->setColor(colour);
    shadow->setOffset(offset);
    shadow->setBlurRadius(0);
    w->setGraphicsEffect(shadow);
}

// White 22-point light title on black at 45 % alpha, darkening to 67 % while pressed.
AYUIButton *panelButton(const QString &title, QWidget *parent, const QRect &frame, const QString &name)
{
    auto *b = new AYUIButton(parent);
    b->setObjectName(name);
    b->setGeometry(frame);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setTitleFont(lightFont(22));
    b->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.45), UIButton::Normal);
    b->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.67), UIButton::Highlighted);
    b->setCornerRadius(5);
    return b;
}

} // namespace

// Only the title is set here; the widgets come from loadView, so every outlet getter returns null
// until the view is loaded.
vakoHomeSubVC::vakoHomeSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("航班主页"));
}

vakoHomeSubVC::~vakoHomeSubVC() = default;

void vakoHomeSubVC::loadView()
{
    // Every widget below is a child of v, so the view owns them, and the QPointer members turn
    // null if it is destroyed; the overlays are created first so that later siblings paint over
    // them.
    auto *v = new QWidget;
    v->resize(1024, 618);
    setView(v);

    auto panel = [v](const QRect &frame, const QString &name) {
        auto *o = new UIOverlay(v);
        o->setObjectName(name);
        o->setGeometry(frame);
        return o;
    };
    m_overlayTop = panel(kTopPanel, QStringLiteral("overlayTop"));
    m_overlayTblHead = panel(kHeadPanel, QStringLiteral("overlayTblHead"));
    m_overlayTbl = panel(kTablePanel, QStringLiteral("overlayTbl"));
    m_overlayBottom = panel(kBottomPanel, QStringLiteral("overlayBottom"));

    auto label = [v](const QString &name, const QRect &frame, int size) {
        QLabel *l = FlightStyle::label(QString(), v, frame, size);
        l->setObjectName(name);
        return l;
    };
    // As wide as the room before the weather icon: a title with the day of yesterday takes it.
    m_lblFlightNum = label(QStringLiteral("lblFlightNum"), QRect(40, 20, 330, 54), kTitleSize);
    // Four caption rows at y = 86 + 38·i (86, 124, 162, 200), the same rows as the four value
    // labels created below; the captions are not kept in members.
    const QStringList captions = {QStringLiteral("订座"), QStringLiteral("值机"), QStringLiteral("状态"),
                                  QStringLiteral("更新")};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *c = FlightStyle::label(captions.at(i), v, QRect(40, 86 + 38 * i, 50, 30), 18);
        c->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 150); background: transparent;"));
    }
    m_lblBookingCount = label(QStringLiteral("lblBookingCount"), QRect(92, 86, 240, 30), 20);
    m_lblCheckInCount = label(QStringLiteral("lblCheckInCount"), QRect(92, 124, 240, 30), 20);
    m_lblCheckInStatus = label(QStringLiteral("lblCheckInStatus"), QRect(92, 162, 240, 30), 20);
    m_lblLastUpdate = label(QStringLiteral("lblLastUpdate"), QRect(92, 200, 240, 30), 16);

    m_imgDepWeather = new UIImageView(v);
    m_imgDepWeather->setObjectName(QStringLiteral("imgDepWeather"));
    m_imgDepWeather->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    m_imgDesWeather = new UIImageView(v);
    m_imgDesWeather->setObjectName(QStringLiteral("imgDesWeather"));
    m_imgDesWeather->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    // City labels and weather texts start with an empty rect; resetLandscape gives them their
    // geometry.
    m_lblDepCity = label(QStringLiteral("lblDepCity"), QRect(), 18);
    m_lblDesCity = label(QStringLiteral("lblDesCity"), QRect(), 18);
    m_txtDepWeatherCity = FlightStyle::textView(v, QStringLiteral("txtDepWeatherCity"), QRect(), 15);
    m_txtDesWeatherCity = FlightStyle::textView(v, QStringLiteral("txtDesWeatherCity"), QRect(), 15);
    for (QTextEdit *t : {m_txtDepWeatherCity.data(), m_txtDesWeatherCity.data()}) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Touches go to the screen, which opens the weather from the icons.
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    m_btnRefresh = panelButton(QStringLiteral("更新旅客信息"), v, QRect(790, 28, 190, 54), QStringLiteral("btnRefresh"));
    connect(m_btnRefresh, &QAbstractButton::clicked, this, [this] { btnRefreshPress(m_btnRefresh); });
    m_btnDutyfolio = panelButton(QStringLiteral("dutyfolio"), v, QRect(790, 96, 190, 54), QStringLiteral("btnDutyfolio"));
    connect(m_btnDutyfolio, &QAbstractButton::clicked, this, [this] { btnDutyfolioLink(m_btnDutyfolio); });
    m_btnActivity = panelButton(QStringLiteral("活动信息"), v, QRect(790, 164, 190, 54), QStringLiteral("btnActivity"));
    // Hidden until viewDidLoad finds the clock inside HomeRules::inActivityWindow.
    m_btnActivity->hide();
    connect(m_btnActivity, &QAbstractButton::clicked, this, [this] { btnOlympicPress(m_btnActivity); });

    // The header's direct children are only the column labels, in creation order; drawCell reads
    // their x and width to place each cell's labels, so extra direct children here would shift the
    // cell columns.
    m_viwTblHead = new QWidget(v);
    m_viwTblHead->setObjectName(QStringLiteral("viwTblHead"));
    m_viwTblHead->setGeometry(kHeadPanel);
    // 984 / 8 = 123 px, so eight columns fill the panel exactly.
    const int columnWidth = kHeadPanel.width() / int(kColumnTitles.size());
    for (int i = 0; i < kColumnTitles.size(); ++i) {
        QLabel *h = FlightStyle::label(kColumnTitles.at(i), m_viwTblHead,
                                       QRect(i * columnWidth, 0, columnWidth, kHeadPanel.height()), 18);
        h->setAlignment(Qt::AlignCenter);
    }

    // A single stretched column whose rows each hold one cell widget. With scroll bars off and 38
    // px rows, the 152 px panel shows exactly four rows.
    m_tbvStat = new QTableWidget(v);
    m_tbvStat->setObjectName(QStringLiteral("tbvStat"));
    m_tbvStat->setGeometry(kTablePanel);
    m_tbvStat->setColumnCount(1);
    m_tbvStat->horizontalHeader()->hide();
    m_tbvStat->verticalHeader()->hide();
    m_tbvStat->horizontalHeader()->setStretchLastSection(true);
    m_tbvStat->setShowGrid(false);
    m_tbvStat->setFrameShape(QFrame::NoFrame);
    m_tbvStat->setSelectionMode(QAbstractItemView::NoSelection);
    m_tbvStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tbvStat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tbvStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tbvStat->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; }"));
    m_tbvStat->viewport()->setAutoFillBackground(false);
    // Any cell, whatever its row, asks the delegate for view 3.
    connect(m_tbvStat, &QTableWidget::cellClicked, this, [this](int row, int) { didSelectRowAtIndexPath(row); });

    m_lblTerminal = label(QStringLiteral("lblTerminal"), QRect(40, 480, 944, 38), 22);
    m_lblArrialTime = label(QStringLiteral("lblArrialTime"), QRect(40, 520, 944, 38), 22);
    m_lblTimeRemain = label(QStringLiteral("lblTimeRemain"), QRect(40, 560, 944, 38), 20);
}

void vakoHomeSubVC::viewDidLoad()
{
    m_standardUserDefaults = &UserDefaults::standardUserDefaults();
    // Until a report names a condition the icons show the still "no report" picture.
    m_imgDepWeather->setImage(Images::imageNamed(QStringLiteral("weather_na.png")));
    m_imgDesWeather->setImage(Images::imageNamed(QStringLiteral("weather_na.png")));
    if (HomeRules::inActivityWindow(Clock::currentDateTime()))
        m_btnActivity->show();
    // The window is landscape and never turns.
    resetLandscape();
}

void vakoHomeSubVC::resetLandscape()
{
    // rowHeight returns this 38 instead of its 58 fallback from here on.
    m_tbStatHeight = 38;
    m_lblDepCity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblDesCity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The destination column repeats the departure layout 215 px to the right (330→545, 426→641,
    // 373→588).
    m_lblDepCity->setGeometry(330, 203, 88, 22);
    m_lblDesCity->setGeometry(545, 203, 88, 22);
    m_txtDepWeatherCity->setGeometry(426, 188, 120, 52);
    m_txtDesWeatherCity->setGeometry(641, 188, 120, 52);
    m_imgDepWeather->setGeometry(373, 25, 130, 130);
    m_imgDesWeather->setGeometry(588, 25, 130, 130);
    // Rows only exist after viewWillAppear has filled the table; when they do, they are rebuilt to
    // take the new row height.
    if (m_tbvStat->rowCount() > 0)
        reloadTable();
}

// ---- Appearance: title, figures, table, times ----

void vakoHomeSubVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    const AppGlobals &globals = AppGlobals::instance();
    const QString flightNo = globals.currentFlightNo();
    const int flightType = globals.currentFlightType();
    const QDateTime now = Clock::currentDateTime();

    // HomeRules decides the title from the flight type and the current time; fitWidth then shrinks
    // the face until the whole text fits the label.
    m_lblFlightNum->setText(HomeRules::titleText(flightNo, flightType, now));
    // The whole title shows, in a smaller face where the day's month has a long name.
    FlightStyle::fitWidth(m_lblFlightNum, kTitleSize);
    loadFlightTime();

    DataManager dm;
    // Passengers are read for the whole flight, with an empty string as the last filter argument.
    const QList<_PassengerEntity> passengers = dm.GetPassnegerOfAll1(flightNo, flightType, QStringLiteral(""));
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(flightNo, flightType, false);
    const int index = globals.currentLegIndex();
    // The leg stays empty when the stored index falls outside the legs, for example -1, or 2 with
    // two legs; HomeRules::figures then receives nullopt.
    std::optional<_FlightEntity> leg;
    if (index >= 0 && index < legs.size())
        leg = legs.at(index);
    // The cabin rows are built from all legs together with all passengers, not only from the
    // current leg.
    m_tableData = dm.GetCabinList(legs, passengers);

    const HomeRules::Figures figures = HomeRules::figures(leg);
    m_lblBookingCount->setText(figures.booking);
    m_lblCheckInCount->setText(figures.checkIn);
    m_lblCheckInStatus->setText(figures.checkInStatus);

    const QString lastUpdate = HomeRules::lastUpdateText(Config::GetLastUpdate(), now, globals.lastSyncSeconds());
    // Only a null result leaves the previous text in place; an empty but non-null string still
    // clears the label.
    if (!lastUpdate.isNull())
        m_lblLastUpdate->setText(lastUpdate);

    reloadTable();
    // The section button is hidden for a flight with fewer than two legs; each link of the chain
    // is checked for null first.
    if (m_mainFrameDelegate && m_mainFrameDelegate->mainFrame() && m_mainFrameDelegate->mainFrame()->btnSection())
        m_mainFrameDelegate->mainFrame()->btnSection()->setHidden(legs.size() < 2);
}

void vakoHomeSubVC::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The weather is read only after the screen is on display, not in viewWillAppear.
    loadWeather();
}

// The legs are queried again here, independently of viewWillAppear, so the times can also be
// refreshed on their own.
void vakoHomeSubVC::loadFlightTime()
{
    const AppGlobals &globals = AppGlobals::instance();
    DataManager dm;
    const HomeRules::FlightTimes times =
        HomeRules::flightTimes(dm.GetFlight1_queryOnly(globals.currentFlightNo(), globals.currentFlightType(), false),
                               globals.currentLegIndex(), Clock::currentDateTime());
    m_lblTerminal->setText(times.route);
    m_lblArrialTime->setText(times.times);
    m_lblTimeRemain->setText(times.remaining);
}

// One string per header column: for example cabin "Y" with 120 passengers and 3 silver/gold gives
// "Y", "120", "3", followed by the other five counts.
QStringList vakoHomeSubVC::columnValues(const CabinStatistic &row)
{
    QStringList values{row.cabinType};
    for (quint32 n : {row.PassengerCount, row.silverGoldCount, row.babyCount, row.transitCount, row.specialMealCount,
                      row.specialCount, row.birthdayCount})
        values << QString::number(n);
    return values;
}

void vakoHomeSubVC::reloadTable()
{
    m_tbvStat->clearContents();
    // The row count always follows m_tableData; each row gets a new cell widget, and setCellWidget
    // hands its ownership to the table.
    m_tbvStat->setRowCount(numberOfRowsInSection());
    for (int row = 0; row < m_tableData.size(); ++row) {
        m_tbvStat->setRowHeight(row, int(rowHeight()));
        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("StatTableCell"));
        drawCell(cell, row, m_tableData.at(row));
        m_tbvStat->setCellWidget(row, 0, cell);
    }
}

void vakoHomeSubVC::drawCell(QWidget *cell, int rowNum, const CabinStatistic &data)
{
    // Row index 3 gets the highlighted style: translucent white background, black text with a
    // white shadow.
    const bool total = rowNum == 3;
    if (total) {
        // A plain QWidget paints a style-sheet background only with WA_StyledBackground; the
        // object-name selector keeps the background off the child labels.
        cell->setAttribute(Qt::WA_StyledBackground);
        cell->setStyleSheet(QStringLiteral("QWidget#StatTableCell { background: rgba(255, 255, 255, 171); }"));
    }
    const QStringList values = columnValues(data);
    const QList<QWidget *> columns = m_viwTblHead->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The label count is the smaller of the header column count and the value count, which is
    // eight for both.
    for (int i = 0; i < columns.size() && i < values.size(); ++i) {
        auto *l = new QLabel(values.at(i), cell);
        l->setGeometry(columns.at(i)->x(), 0, columns.at(i)->width(), int(rowHeight()));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(lightFont(22));
        // The "tag" property holds the column index. The labels let clicks through to the table so
        // that cellClicked fires.
        l->setProperty("tag", i);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (total) {
            l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
            addShadow(l, Qt::white, QPointF(0, 1));
        } else {
            l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
            addShadow(l, QColor(0, 0, 0, 160), QPointF(1, 1));
        }
    }
}

void vakoHomeSubVC::didSelectRowAtIndexPath(int)
{
    // The row is ignored; every row leads to view 3.
    if (m_mainFrameDelegate)
        m_mainFrameDelegate->switchView(3);
}

void vakoHomeSubVC::touchesBegan(const QList<QPointF> &touches)
{
    // Only the first touch counts, and nothing happens without a delegate. Points are compared
    // with geometries in the screen view's own coordinates.
    if (touches.isEmpty() || !m_mainFrameDelegate)
        return;
    const QPoint p = touches.first().toPoint();
    // The icons are tested before the header row, so a point inside both goes to view 14.
    if (m_imgDepWeather->geometry().contains(p) || m_imgDesWeather->geometry().contains(p))
        m_mainFrameDelegate->switchView(14);
    else if (m_viwTblHead->geometry().contains(p))
        m_mainFrameDelegate->switchView(3);
}

// ---- Weather ----

void vakoHomeSubVC::loadWeather(QObject *)
{
    const AppGlobals &globals = AppGlobals::instance();
    DataManager dm;
    // Nothing changes when the stored leg index is out of range or there are no reports, so the
    // icons keep their placeholder.
    const QList<_FlightEntity> legs = dm.GetFlight1(globals.currentFlightNo(), globals.currentFlightType(), false);
    const int index = globals.currentLegIndex();
    const auto reports = dm.GetMeteo(globals.currentFlightNo(), globals.currentFlightType());
    if (index < 0 || index >= legs.size() || !reports || reports->isEmpty())
        return;
    const _FlightEntity &leg = legs.at(index);
    struct Side {
        QLabel *city;
        QTextEdit *text;
        UIImageView *icon;
    };
    const Side sides[2] = {{m_lblDepCity, m_txtDepWeatherCity, m_imgDepWeather},
                           {m_lblDesCity, m_txtDesWeatherCity, m_imgDesWeather}};
    for (const _MeteoEntity &report : *reports) {
        // 0 picks the departure side and 1 the destination side; a negative result skips the
        // report.
        const int which = HomeRules::reportSide(report, leg);
        if (which < 0)
            continue;
        const Side &side = sides[which];
        // The state starts from the texts already on screen, so several reports for the same side
        // build on one another; the icon condition starts empty and shown starts false.
        HomeRules::WeatherSide state{side.city->text(), side.text->toPlainText(), std::nullopt, false};
        HomeRules::applyReport(state, report);
        side.city->setText(state.city);
        side.text->setPlainText(state.text);
        if (state.iconCondition)
            setWeatherAnimation(side.icon, *state.iconCondition);
        // Widgets are only ever shown here, never hidden again.
        if (state.shown) {
            side.text->setFont(lightFont(15));
            side.text->show();
            side.city->show();
            side.icon->show();
        }
    }
}

bool vakoHomeSubVC::setWeatherAnimation(UIImageView *imageView, const QString &condition)
{
    // A null view or a null condition returns false without touching the icon.
    if (!imageView || condition.isNull())
        return false;
    const QStringList names = HomeRules::weatherFrames(condition);
    imageView->stopAnimating();
    // A single name gives a still picture and clears any earlier frame list; otherwise the frames
    // cycle once every 2 seconds, starting on the first.
    if (names.size() == 1) {
        imageView->setAnimationImages({});
        imageView->setImage(Images::imageNamed(names.first()));
        return true;
    }
    QList<QImage> frames;
    for (const QString &name : names)
        frames << Images::imageNamed(name);
    imageView->setImage(frames.first());
    imageView->setAnimationImages(frames);
    imageView->setAnimationDuration(2.0);
    imageView->startAnimating();
    return true;
}

// ---- Refresh and activity ----

void vakoHomeSubVC::btnRefreshPress(QObject *)
{
    // The alert's delegate is this screen, so the choice comes back through
    // alertViewClickedButtonAtIndex: index 0 is "取消" and 1 is "确认".
    auto *alert = new UIAlertView(QStringLiteral("更新旅客信息？"),
                                  QStringLiteral("系统将下载最新的旅客信息，请确认您的网络正保持连接。"), this,
                                  QStringLiteral("取消"), {QStringLiteral("确认")});
    alert->show();
}

void vakoHomeSubVC::alertViewClickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    ProgressHUD::showWithStatus(QStringLiteral("连接网络..."), ProgressHUD::MaskType::Black);
    // The sync starts from the event loop 100 ms later, after the HUD has been shown.
    QTimer::singleShot(100, this, [this] { dataSync(); });
}

void vakoHomeSubVC::dataSync()
{
    // Loading is handed to the main frame's own indicator, and this screen's HUD is dismissed
    // right away.
    if (m_mainFrameDelegate)
        m_mainFrameDelegate->showLoading(QStringLiteral("Loading..."), 0, 0);
    ProgressHUD::dismiss();
}

void vakoHomeSubVC::btnOlympicPress(QObject *)
{
    // With no delegate the button does nothing.
    if (m_mainFrameDelegate)
        m_mainFrameDelegate->switchView(8);
}

// ---- Task book ----

void vakoHomeSubVC::btnDutyfolioLink(QObject *)
{
    const std::optional<DutyfolioLaunch::Account> account = DutyfolioLaunch::storedAccount();
    // Without a stored account there is no launch document, so the alert offers to open the app by
    // its scheme alone.
    if (!account) {
        auto *alert = new UIAlertViewBlock(
            QStringLiteral("切换dutyfolio？"), QStringLiteral("当前设置登录账号有误，是否直接切换？"),
            [this](int index) {
                // Index 0 is "确定"; the result of the open goes to downLoadDutyfolio, the same as
                // on the account path.
                if (index == 0)
                    downLoadDutyfolio(UrlOpener::instance()->openAddress(DutyfolioLaunch::scheme()));
            },
            QStringLiteral("确定"), {QStringLiteral("取消")});
        // "确定" goes ahead though it stands in the cancel position.
        alert->setKeyButtonIndexes(0, 1);
        alert->show();
        return;
    }
    const AppGlobals &globals = AppGlobals::instance();
    DataManager dm;
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(globals.currentFlightNo(), globals.currentFlightType(), false);
    const int index = globals.currentLegIndex();
    std::optional<_FlightEntity> leg;
    if (index >= 0 && index < legs.size())
        leg = legs.at(index);
    // The document is built from the launch template, the account and the current leg, which is
    // nullopt when the index is out of range.
    const QJsonObject document = DutyfolioLaunch::document(DutyfolioLaunch::launchTemplate(), *account, leg);
    downLoadDutyfolio(UrlOpener::instance()->openAddress(DutyfolioLaunch::address(document)));
}

void vakoHomeSubVC::downLoadDutyfolio(bool opened)
{
    // A successful open ends here. A failed one means the app could not be reached, so the
    // download is offered.
    if (opened)
        return;
    // In offline mode there is only a notice, because the download page could not load.
    if (AppGlobals::instance().offlineMode()) {
        UIAlertView::showAlert(QStringLiteral("下载dutyfolio？"), QStringLiteral("未发现dutyfolio，请连接网络下载！"),
                               QStringLiteral("确定"));
        return;
    }
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("下载dutyfolio？"), QStringLiteral("当前未发现dutyfolio应用，是否下载？"),
        [](int index) {
            // Index 0 ("确定") opens the download page; the lambda captures nothing, so it does not
            // depend on this screen.
            if (index == 0)
                UrlOpener::instance()->openAddress(DutyfolioLaunch::downloadPage());
        },
        QStringLiteral("确定"), {QStringLiteral("取消")});
    // As above, "确定" goes ahead.
    alert->setKeyButtonIndexes(0, 1);
    alert->show();
}
