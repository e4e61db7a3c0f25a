#pragma once

#include "forms/supply/SupplyModel.h"
#include "platform/frame/RecordEditor.h"
#include "platform/ui/ViewController.h"
#include "sync/soap/JGPRecycleState.h"

#include <QPointer>
#include <QVariant>

#include <optional>

#include "forms/supply/CellGrid.h"
#include "platform/ui/Popover.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/widgets/SlidingInfoPanel.h"

#include <QLabel>
#include <QLineEdit>

class MainFrameServices;

// The on-board supplies screen: the leg's supply sheet cabin by cabin (normal mode), the recycling template
// (template mode) or a stored recycling sheet handed over by the upload screen (edit mode). The crew marks
// items, opens the recycling sheet over them, shows the sheet's QR code and asks the supplies system how far
// each cabin's recycling sheet has got. Its rules live in SupplyModel.
class vakoSupplyVC : public ViewController, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoSupplyVC(const QString &nibName = QStringLiteral("AirSupply_iPad"), QObject *parent = nullptr);
    // initWithNibName:template:
    vakoSupplyVC(const QString &nibName, bool isTemplate, QObject *parent = nullptr);
    ~vakoSupplyVC() override;

    bool isTemplate() const { return m_isTemplate; }
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored recycling sheet (with its "_PKEY") to edit; on a screen already on show it takes effect at once.
    void setRawData(const QVariant &record) override;
    QVariant rawData() const override { return m_rawData; }
    void reloadData() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void switchData();
    void switchSheet(int tag);
    void toggleAll();
    void smartFilter();
    void openRecycleBin();
    void showBarCode();
    void showSheetList();
    void showRecycleStatus();
    void searchBarSearchButtonClicked();
    void searchBarTextDidChange(const QString &text);
    // A tap on a grid cell.
    void didSelectItemAtRow(int row);
    // Choosing a row of the state list.
    void recycleStatusChosen(int row);

    // What the recycling sheet reads and changes.
    SupplyModel &model() { return m_model; }
    const SupplyModel &model() const { return m_model; }
    CellGrid *supplyCollectionView() const { return m_grid; }
    // Reloads the grid from the model.
    void reloadGrid();

    // The QR image of the active sheet header; null when its text is empty or cannot be encoded.
    QImage getBarCodeImg() const;
    // Row text of one state in the state list.
    static QString recycleStatusRow(const QString &cabin, const JGPRecycleState &state);

    // Parts, for tests and tools.
    UISegmentedControl *segOfCabins() const { return m_segOfCabins; }
    QWidget *listTabView() const { return m_listTabView; }
    QWidget *topBar() const { return m_topBar; }
    QWidget *listContainerView() const { return m_listContainerView; }
    UIButton *btnSupplyLists() const { return m_btnSupplyLists; }
    UIButton *btnToggleAll() const { return m_btnToggleAll; }
    UIButton *btnRecycleStatus() const { return m_btnRecycleStatus; }
    UIButton *recycle() const { return m_recycle; }
    QLineEdit *searchBar() const { return m_searchBar; }
    QLabel *lblTitle() const { return m_lblTitle; }
    SlidingInfoPanel *infoPanel() const { return m_infoPanel; }
    // The popover on show (sheet list, waiting, state list), if any.
    Popover *popover() const { return m_popover; }
    bool isSync() const { return m_isSync; }
    QStringList recycleStatus() const { return m_recycleStatus; }
    // Receives a state answer as the query's callback does.
    void recycleStatusArrived(const std::optional<JGPRecycleStates> &answer);

private:
    void buildTopBar();
    SupplyModel::LegLoad loadLeg();
    void startTemplate();
    void runEditSteps();
    // The selector of the lists' cabins, its right edge rightGap from the screen's right edge. It chooses
    // its first cabin, or, with keepCabin, shows the cabin already chosen and leaves the marks alone.
    void rebuildCabinSelector(int rightGap, bool keepCabin = false);
    void prepareSheetBand();
    void changeActiveTab(const QString &proNum);
    void updateSheetButton();
    // Selects the cabin's segment, when the selector has one, without switching the lists.
    void showCabinInSelector(const QString &cabin);
    void updateToggleAll();
    void showPopover(Popover *popover, QWidget *sender);
    QWidget *popoverHost();
    QRect anchorFor(QWidget *sender);
    void growTabView(bool grow);

    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
    bool m_isTemplate = false;
    bool m_isSync = false;
    bool m_appeared = false;
    int m_selectorRightGap = 200;
    SupplyModel m_model;
    QStringList m_recycleStatus;

    QPointer<QWidget> m_topBar;
    QPointer<QLabel> m_lblTitle;
    QPointer<QLineEdit> m_searchBar;
    QPointer<UIButton> m_btnSupplyLists;
    QPointer<UIButton> m_btnToggleAll;
    QPointer<UIButton> m_btnSmartFilter;
    QPointer<UIButton> m_recycle;
    QPointer<UIButton> m_btnRecycleStatus;
    QPointer<UISegmentedControl> m_segOfCabins;
    QPointer<QWidget> m_listTabView;
    QPointer<QWidget> m_listContainerView;
    QPointer<CellGrid> m_grid;
    QPointer<SlidingInfoPanel> m_infoPanel;
    QPointer<Popover> m_popover;
    QString m_baseTitle;
};
