#pragma once

#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/AYUIButton.h"
#include "platform/widgets/UIOverlay.h"
#include "store/records/FlightEntity.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMutex>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>

class MainFrameServices;
class QThread;

// Flight selection: the crew types a flight number, chooses the day and loads the flight (server check,
// then the main frame's synchronisation); while typing in connected mode the flights matching the first
// three characters are fetched on a worker thread and offered in a list; a grid offers the flights
// already downloaded for the day, which become current without a download.
class vakoFlightSwitherSubVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoFlightSwitherSubVC(const QString &nibName = QStringLiteral("FlightSwitcher_iPad"),
                                    QObject *parent = nullptr);
    ~vakoFlightSwitherSubVC() override;

    // The main frame; it outlives every hosted screen.
    void setMainFrameDelegate(MainFrameServices *mainFrame) { m_mainFrameDelegate = mainFrame; }
    MainFrameServices *mainFrameDelegate() const { return m_mainFrameDelegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const QList<QPointF> &touches) override;

    // Actions.
    void loadFlightData(QObject *sender = nullptr);
    void dataSync();
    void fltnChanged(QObject *sender = nullptr);
    void closeKeyboard(QObject *sender = nullptr);
    void btnSavedFlightPressed(QObject *sender);

    // Suggestions. The trigger starts a job on a worker thread; the job's rows come back through a queued
    // call. performFetch and performSearching are the jobs themselves (they block; never on the UI thread
    // in the program).
    void suggestTrigger(const QString &text);
    QList<_FlightEntity> performFetch(const QString &text);
    QList<_FlightEntity> performSearching(const QString &text);
    // Stores a flight-list reply as suggestion rows after deleting every earlier one.
    static void saveFlights1(const QString &reply);

    // History grid: with a new query (YES) or the last one's numbers again (NO).
    void loadHistoryView(bool query = true);
    void createHistorylistView(QWidget *canvas);

    // Suggestion table (one section).
    int numberOfRowsInSection();
    QString cellTextForRow(int row) const;
    void didSelectRowAtIndexPath(int row);

    // State.
    QStringList dataSource() const { return m_dataSource; }
    bool runOnBackground() const { return m_runOnBackground.load(); }
    QString currentFltRange() const;
    QString latestFltRange() const;
    QList<_FlightEntity> currentFlightM() const { return m_currentFlightM; }
    // Whether a trigger waits for the typing to pause.
    bool suggestionPending() const { return m_suggestTimer.isActive(); }
    // The pause a trigger waits for after a change of the field; every change starts it again.
    const QTimer &suggestTimer() const { return m_suggestTimer; }

    // Outlets.
    QLineEdit *txtFlightNumber() const { return m_txtFlightNumber; }
    QListWidget *tblFlights() const { return m_tblFlights; }
    QScrollArea *sviewDownHislistP() const { return m_sviewDownHislistP; }
    UIOverlay *formOverlay() const { return m_formOverlay; }
    QLabel *lblTimeZoneNotice() const { return m_lblTimeZoneNotice; }
    UISegmentedControl *segDateP() const { return m_segDateP; }
    AYUIButton *btnLoad() const { return m_btnLoad; }
    // The history buttons on show, in grid order.
    QList<AYUIButton *> historyButtons() const;

private:
    void startJob(bool fetch, const QString &text);
    void showSuggestions(const QList<_FlightEntity> &rows);
    void setTableHidden(bool hidden);
    void rebuildDayControl();
    void layoutForm();

    MainFrameServices *m_mainFrameDelegate = nullptr;
    QStringList m_dataSource;
    std::atomic<bool> m_runOnBackground{false};
    mutable QMutex m_rangeMutex;
    QString m_currentFltRange;
    QString m_latestFltRange;
    QList<_FlightEntity> m_currentFlightM;
    QTimer m_suggestTimer;
    QString m_pendingTrigger;
    QPointer<QThread> m_job;

    QPointer<QLineEdit> m_txtFlightNumber;
    QPointer<QListWidget> m_tblFlights;
    QPointer<QScrollArea> m_sviewDownHislistP;
    QPointer<UIOverlay> m_formOverlay;
    QPointer<QLabel> m_lblTimeZoneNotice;
    QPointer<UISegmentedControl> m_segDateP;
    QPointer<AYUIButton> m_btnLoad;
    QPointer<QWidget> m_tag301;
};
