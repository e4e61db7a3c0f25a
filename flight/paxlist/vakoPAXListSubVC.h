#pragma once

#include "flight/paxlist/PaxListModel.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/ImageResources.h"
#include "store/records/PassengerEntity.h"

#include <QList>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class MainFrameServices;
class QLabel;
class QLineEdit;
class QScrollArea;
class UIButton;
class UIImageView;

// The passenger table: the last row scrolls up past the bottom edge by the inset given (space left
// under the bottom menu).
class PaxTableView : public QListView
{
    Q_OBJECT

public:
    using QListView::QListView;
    void setBottomInset(int inset);
    int bottomInset() const { return m_bottomInset; }
    // Lays the rows out now and scrolls to the offset (a reload only lays them out later).
    void scrollToOffset(int y);

protected:
    void updateGeometries() override;

private:
    int m_bottomInset = 0;
};

// The passenger list: the current flight's passengers on the current leg under one of eleven filters, with
// a search over all legs, sorts, a count of shown over the leg's passengers, tag icons and a mark on
// passengers new since the last download. Root of the passenger stack; opens the seat map and, for a
// tapped row, the passenger detail pane.
class vakoPAXListSubVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoPAXListSubVC(const QString &nibName, QObject *parent = nullptr);

    MainFrameServices *delegateObj() const { return m_delegateObj; }
    void setDelegateObj(MainFrameServices *frame) { m_delegateObj = frame; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const QList<QPointF> &touches) override;

    // Filter buttons (tag = filter), sort buttons (tag chooses the key), the seat-map button.
    void changeFlightType(int tag);
    void btnSortData(int tag);
    void changeFlightView();

    // Search box.
    void searchBarTextDidChange(const QString &text);
    void searchBarSearchButtonClicked();

    // A tapped row; nothing for the empty-list row.
    void didSelectRowAtIndexPath(int row);

    // fromFirstRow: the list shows its first row after the reload; otherwise it keeps its offset.
    void reloadDataByType(int filter, const QString &searchName, bool fromFirstRow = false);
    // A search shows its matches from the first row.
    void filterData(const QString &text);
    // Keeps the current leg's passengers and updates the count.
    void removeObject();
    void reloadData(bool animate, bool fromFirstRow = false);

    QStringList filters() const { return m_filters; }
    QList<_PassengerEntity> paxData() const { return m_paxData; }
    QList<_PassengerEntity> tableData() const { return m_tableData; }
    int lastMaxBN() const { return m_lastMaxBN; }
    bool ascending() const { return m_ascending; }
    bool needAnimation() const { return m_needAnimation; }
    // How often the leg's total took a query of its own (the all-passengers filter brings it along).
    int totalQueries() const { return m_totalQueries; }
    // The pause the search waits for after a keystroke; every keystroke starts it again.
    const QTimer &searchTimer() const { return m_searchTimer; }

    PaxTableView *theTableView() const { return m_theTableView; }
    QLineEdit *theSearchBar() const { return m_theSearchBar; }
    QLabel *lblSum() const { return m_lblSum; }
    UIImageView *imgFilterIcon() const { return m_imgFilterIcon; }
    QWidget *infoPanel() const { return m_infoPanel; }
    QList<UIButton *> filterButtons() const { return m_filterButtons; }
    QList<UIButton *> sortButtons() const { return m_sortButtons; }
    UIButton *btnSeatMap() const { return m_btnSeatMap; }
    PaxListModel *model() { return &m_model; }

    static constexpr int kBottomInset = 83;

protected:
    void viewDidLayoutSubviews() override;

private:
    // What the rows were loaded for: flight, day, leg and filter.
    struct ShownRows {
        QString flightNo;
        int flightType = -1;
        int legIndex = -1;
        int filter = -1;
        bool operator==(const ShownRows &) const = default;
    };

    // What the leg's total was counted for: flight, day, leg and the store as it was then.
    struct TotalKey {
        QString flightNo;
        QString dayKey;
        int legIndex = -1;
        quint64 storeChanges = 0;
        bool operator==(const TotalKey &) const = default;
    };

    QString currentSearchText() const;

    MainFrameServices *m_delegateObj = nullptr;
    QStringList m_filters;
    QList<_PassengerEntity> m_paxData;
    QList<_PassengerEntity> m_tableData;
    TagIcons m_tagIcons;
    QList<QImage> m_filterIcons;
    int m_lastMaxBN = 0;
    bool m_ascending = false;
    bool m_needAnimation = false;
    PaxListModel m_model;
    QTimer m_searchTimer;
    QString m_pendingSearch;
    ShownRows m_shown;
    // The store's change count read before the rows now loaded were queried.
    quint64 m_rowsStoreChanges = 0;
    TotalKey m_totalKey;
    int m_total = 0;
    bool m_hasTotal = false;
    int m_totalQueries = 0;

    QWidget *m_header = nullptr;
    QScrollArea *m_filterBar = nullptr;
    QWidget *m_filterContent = nullptr;
    PaxTableView *m_theTableView = nullptr;
    QLineEdit *m_theSearchBar = nullptr;
    QLabel *m_lblSum = nullptr;
    UIImageView *m_imgFilterIcon = nullptr;
    QWidget *m_infoPanel = nullptr;
    QList<UIButton *> m_filterButtons;
    QList<UIButton *> m_sortButtons;
    UIButton *m_btnSeatMap = nullptr;
};
