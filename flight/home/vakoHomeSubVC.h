#pragma once

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/AYUIButton.h"
#include "platform/widgets/UIOverlay.h"
#include "store/records/CabinStatistic.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <QTextEdit>

class MainFrameServices;
class UserDefaults;

// The flight home: the current flight and leg at a glance (booking and check-in figures, check-in status,
// passengers per cabin, route with times and time left, age of the last download, weather at both ends),
// the passenger-data refresh and the hand-over to the task-book application.
class vakoHomeSubVC : public ViewController, public UIAlertViewDelegate
{
    Q_OBJECT

public:
    explicit vakoHomeSubVC(const QString &nibName = QStringLiteral("Home_iPad"), QObject *parent = nullptr);
    ~vakoHomeSubVC() override;

    // The main frame; it outlives every hosted screen.
    void setMainFrameDelegate(MainFrameServices *mainFrame) { m_mainFrameDelegate = mainFrame; }
    MainFrameServices *mainFrameDelegate() const { return m_mainFrameDelegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const QList<QPointF> &touches) override;

    // The landscape layout of the fixed 1024 x 768 window: weather frames, alignments, row height.
    void resetLandscape();
    void loadFlightTime();

    // Weather: fills both sides from the stored reports; the icon of a condition.
    void loadWeather(QObject *sender = nullptr);
    bool setWeatherAnimation(UIImageView *imageView, const QString &condition);

    // Refresh of the passenger data: confirmation, then the main frame's synchronisation.
    void btnRefreshPress(QObject *sender = nullptr);
    void alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;
    void dataSync();
    void btnOlympicPress(QObject *sender = nullptr);

    // Hand-over to the task book, and the offer to get it when it is missing.
    void btnDutyfolioLink(QObject *sender = nullptr);
    void downLoadDutyfolio(bool opened);

    // Statistics table.
    QList<CabinStatistic> tableData() const { return m_tableData; }
    int numberOfRowsInSection() const { return int(m_tableData.size()); }
    double rowHeight() const { return m_tbStatHeight > 0 ? m_tbStatHeight : 58; }
    void didSelectRowAtIndexPath(int row);
    // The texts a statistics row shows, column by column.
    static QStringList columnValues(const CabinStatistic &row);

    // Outlets.
    QLabel *lblFlightNum() const { return m_lblFlightNum; }
    QLabel *lblBookingCount() const { return m_lblBookingCount; }
    QLabel *lblCheckInCount() const { return m_lblCheckInCount; }
    QLabel *lblCheckInStatus() const { return m_lblCheckInStatus; }
    QLabel *lblTerminal() const { return m_lblTerminal; }
    QLabel *lblArrialTime() const { return m_lblArrialTime; }
    QLabel *lblTimeRemain() const { return m_lblTimeRemain; }
    QLabel *lblLastUpdate() const { return m_lblLastUpdate; }
    QLabel *lblDepCity() const { return m_lblDepCity; }
    QLabel *lblDesCity() const { return m_lblDesCity; }
    QTextEdit *txtDepWeatherCity() const { return m_txtDepWeatherCity; }
    QTextEdit *txtDesWeatherCity() const { return m_txtDesWeatherCity; }
    UIImageView *imgDepWeather() const { return m_imgDepWeather; }
    UIImageView *imgDesWeather() const { return m_imgDesWeather; }
    QTableWidget *tbvStat() const { return m_tbvStat; }
    QWidget *viwTblHead() const { return m_viwTblHead; }
    AYUIButton *btnActivity() const { return m_btnActivity; }
    AYUIButton *btnRefresh() const { return m_btnRefresh; }
    AYUIButton *btnDutyfolio() const { return m_btnDutyfolio; }

private:
    void reloadTable();
    void drawCell(QWidget *cell, int rowNum, const CabinStatistic &data);

    MainFrameServices *m_mainFrameDelegate = nullptr;
    UserDefaults *m_standardUserDefaults = nullptr;
    QList<CabinStatistic> m_tableData;
    double m_tbStatHeight = 0;

    QPointer<QLabel> m_lblFlightNum;
    QPointer<QLabel> m_lblBookingCount;
    QPointer<QLabel> m_lblCheckInCount;
    QPointer<QLabel> m_lblCheckInStatus;
    QPointer<QLabel> m_lblTerminal;
    QPointer<QLabel> m_lblArrialTime;
    QPointer<QLabel> m_lblTimeRemain;
    QPointer<QLabel> m_lblLastUpdate;
    QPointer<QLabel> m_lblDepCity;
    QPointer<QLabel> m_lblDesCity;
    QPointer<QTextEdit> m_txtDepWeatherCity;
    QPointer<QTextEdit> m_txtDesWeatherCity;
    QPointer<UIImageView> m_imgDepWeather;
    QPointer<UIImageView> m_imgDesWeather;
    QPointer<QTableWidget> m_tbvStat;
    QPointer<QWidget> m_viwTblHead;
    QPointer<AYUIButton> m_btnActivity;
    QPointer<AYUIButton> m_btnRefresh;
    QPointer<AYUIButton> m_btnDutyfolio;
    QPointer<UIOverlay> m_overlayTop;
    QPointer<UIOverlay> m_overlayTblHead;
    QPointer<UIOverlay> m_overlayTbl;
    QPointer<UIOverlay> m_overlayBottom;
};
