#pragma once

#include "flight/info/FlightInfoReport.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/PageControl.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>

#include <array>

class MainFrameServices;

// Flight information: the current leg's route, aircraft, times, gates and delay, and a paged report from
// the flight-info document the synchronisation cached (destination, meals, customs, station contacts,
// crew stay, reminders) with the leg's cabin crew. Swipes and the arrow turn the pages.
class vakoFlightInfo : public ViewController
{
    Q_OBJECT

public:
    explicit vakoFlightInfo(const QString &nibName = QStringLiteral("FlightInfo_iPad"), QObject *parent = nullptr);
    ~vakoFlightInfo() override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The refresh; the report of a leg (answers its number of pages); the page name texts.
    void changeInformation();
    int parseInfoReport(const _FlightEntity &leg);
    void syncStationName();
    // Swipes (SwipeRecognizer directions: 1 right, 2 left), the arrow, and the flip to the page control's page.
    void handleSwipeFrom(int direction);
    void pageNext();
    void flipPage(int direction);

    // State.
    QJsonObject fltRefBook() const { return m_fltRefBook; }
    QList<QWidget *> activeViews() const { return m_activeViews; }
    QWidget *visibleView() const { return m_visibleView; }
    QList<_CrewEntity> crewEntityArray() const { return m_crewEntityArray; }
    // The eight pages in their fixed order (the view's first eight children).
    QList<QWidget *> pages() const;
    QAbstractButton *nextPageArrow() const { return m_arrow; }
    SwipeRecognizer *swipeRecognizer() const { return m_swipe; }

    // Outlets.
    PageControl *pageCtl() const { return m_pageCtl; }
    QLabel *lblFlightNo() const { return m_lblFlightNo; }
    QLabel *lblFlightType() const { return m_lblFlightType; }
    QLabel *lblNumber() const { return m_lblNumber; }
    QLabel *lblFlightLine() const { return m_lblFlightLine; }
    QLabel *lblFlightPlan() const { return m_lblFlightPlan; }
    QLabel *lblFlightExpect() const { return m_lblFlightExpect; }
    QLabel *lblFlightReal() const { return m_lblFlightReal; }
    QLabel *lblDeptGate() const { return m_lblDeptGate; }
    QLabel *lblArrGate() const { return m_lblArrGate; }
    QTextEdit *txtFlightDelay() const { return m_txtFlightDelay; }
    QLabel *lblDistance() const { return m_lblDistance; }
    QLabel *lblAptNameCn() const { return m_lblAptNameCn; }
    QLabel *lblAptNameEn() const { return m_lblAptNameEn; }
    QLabel *lblTimeDiff() const { return m_lblTimeDiff; }
    QTextEdit *txtLandmark() const { return m_txtLandmark; }
    QLabel *lblMealF() const { return m_lblMealF; }
    QLabel *lblMealC() const { return m_lblMealC; }
    QLabel *lblMealY() const { return m_lblMealY; }
    QLabel *lblMealCrew() const { return m_lblMealCrew; }
    QLabel *lblAirSupply() const { return m_lblAirSupply; }
    QLabel *lblFoodService() const { return m_lblFoodService; }
    QTextEdit *txtMealRemark() const { return m_txtMealRemark; }
    QTextEdit *txtCIQ() const { return m_txtCIQ; }
    QLabel *lblStaionName() const { return m_lblStaionName; }
    QTextEdit *txtStationInfo() const { return m_txtStationInfo; }
    QTextEdit *txtStayInfo() const { return m_txtStayInfo; }
    QTextEdit *txtSpecialReminder() const { return m_txtSpecialReminder; }
    QTextBrowser *crewTable() const { return m_crewTable; }

private:
    // The current flight number and day, as the kept document is keyed.
    static QString bookKey();
    void showFields();
    void addNextPageArrow();
    void showPage(QWidget *page);

    MainFrameServices *m_delegate = nullptr;
    QJsonObject m_fltRefBook;
    // The flight number and day the kept document was read for; empty before the first read.
    QString m_fltRefBookFlight;
    // The flight, day and leg whose report the fields hold; empty before the first.
    QString m_reportLeg;
    QList<QWidget *> m_activeViews;
    QPointer<QWidget> m_visibleView;
    QList<_CrewEntity> m_crewEntityArray;
    FlightInfoFields m_fields;
    std::array<QPointer<QWidget>, 8> m_pages;
    QPointer<SwipeRecognizer> m_swipe;
    QPointer<QAbstractButton> m_arrow;

    QPointer<PageControl> m_pageCtl;
    QPointer<QLabel> m_lblFlightNo, m_lblFlightType, m_lblNumber, m_lblFlightLine, m_lblFlightPlan, m_lblFlightExpect,
        m_lblFlightReal, m_lblDeptGate, m_lblArrGate;
    QPointer<QTextEdit> m_txtFlightDelay;
    QPointer<QLabel> m_lblDistance, m_lblAptNameCn, m_lblAptNameEn, m_lblTimeDiff;
    QPointer<QTextEdit> m_txtLandmark;
    QPointer<QLabel> m_lblMealF, m_lblMealC, m_lblMealY, m_lblMealCrew, m_lblAirSupply, m_lblFoodService;
    QPointer<QTextEdit> m_txtMealRemark, m_txtCIQ;
    QPointer<QLabel> m_lblStaionName;
    QPointer<QTextEdit> m_txtStationInfo, m_txtStayInfo, m_txtSpecialReminder;
    QPointer<QTextBrowser> m_crewTable;
};
