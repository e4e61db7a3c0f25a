#pragma once

#include "flight/seatmap/SeatViews.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/ImageCache.h"
#include "platform/widgets/ImageResources.h"
#include "store/records/ColumnInfo.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"

#include <QHash>
#include <QList>
#include <QPixmap>

#include <memory>

class DataManager;
class MainFrameServices;
class SwipeRecognizer;
class UIButton;
class UISegmentedControl;

// The seat map: the current flight's seats cabin by cabin, each seat a picture chosen by its passenger's
// card tier with up to four tag icons, the passenger's sex symbol, surname and seat number; viewed from the
// front (highest row on top, letters from the last to A) or from the back. A tapped seat opens the passenger.
class vakoPAXGraphSubVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoPAXGraphSubVC(const QString &nibName, QObject *parent = nullptr);
    ~vakoPAXGraphSubVC() override;

    MainFrameServices *delegateObj() const { return m_delegateObj; }
    void setDelegateObj(MainFrameServices *frame) { m_delegateObj = frame; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void btnCabinType(int tag);
    void btnReturn();
    void segmentedControlChangedValue(int index);
    // 1 rightward, 2 leftward.
    void handleSwipeFrom(int direction);
    void btnPressed(QAbstractButton *seat);

    // Steps.
    void saveSeatViewByType();
    void tabChanged();
    void sortData();
    void drawTblHead();
    QRectF getSeatSize(const QList<SeatInfo> &seats) const;
    QWidget *seatBuilder(const QList<SeatInfo> &sortedSeats, QWidget *existingContainer);
    // The container's view at the position when it is of the class; a view of another class there goes.
    QWidget *canReuse(QWidget *container, const QMetaObject &cls, int index);
    const _PassengerEntity *findPassengerBySeatNo(const QString &seatNo) const;
    QImage selectImage(const _PassengerEntity *passenger);
    // toLastRow: the new rows are shown scrolled so that the last one ends at the bottom.
    void reloadData(bool animate, bool toLastRow = false);

    QList<ColumnInfo> firstCabinData() const { return m_firstCabinData; }
    QList<ColumnInfo> businessData() const { return m_businessData; }
    QList<ColumnInfo> touristCabinData() const { return m_touristCabinData; }
    QList<ColumnInfo> tableData() const { return m_tableData; }
    QList<_PassengerEntity> passnegerData() const { return m_passnegerData; }
    bool ascending() const { return m_ascending; }
    SeatTableView *theTableView() const { return m_theTableView; }
    QWidget *viwTblHead() const { return m_viwTblHead; }
    UISegmentedControl *tabView() const { return m_tabView; }
    QList<UIButton *> cabinButtons() const { return {m_btnFirstCabin, m_btnBusinessCabin, m_btnTouristCabin}; }
    SwipeRecognizer *swipeRecognizer() const { return m_swipe; }
    ImageCache *imageCache() const { return m_imageCache.get(); }

private:
    // The seat picture scaled to a seat's size, kept like the pictures themselves.
    QPixmap scaledPicture(const _PassengerEntity *passenger, const QImage &picture, const QSize &size);
    QWidget *cellForRow(int row, const std::function<QWidget *(const QString &)> &dequeue);
    void setTabHeight(bool taller);

    MainFrameServices *m_delegateObj = nullptr;
    QList<_PassengerEntity> m_passnegerData;
    QList<_FlightEntity> m_legs;
    QList<ColumnInfo> m_firstCabinData;
    QList<ColumnInfo> m_businessData;
    QList<ColumnInfo> m_touristCabinData;
    QList<ColumnInfo> m_tableData;
    bool m_ascending = false;
    bool m_needAnimation = false;
    bool m_firstLoad = true;
    std::unique_ptr<DataManager> m_dbManager;
    std::unique_ptr<ImageCache> m_imageCache;
    QHash<QString, QPixmap> m_scaledPictures;
    // Seat number as the manifest keeps it → the passengers in it, in list order.
    QHash<QString, QList<qsizetype>> m_bySeat;
    TagIcons m_tagIcons;

    SeatTableView *m_theTableView = nullptr;
    UIButton *m_btnFirstCabin = nullptr;
    UIButton *m_btnBusinessCabin = nullptr;
    UIButton *m_btnTouristCabin = nullptr;
    UIButton *m_btnReturn = nullptr;
    QWidget *m_viwTblHead = nullptr;
    QWidget *m_viwViewTypeBox = nullptr;
    UISegmentedControl *m_tabView = nullptr;
    SwipeRecognizer *m_swipe = nullptr;
};
