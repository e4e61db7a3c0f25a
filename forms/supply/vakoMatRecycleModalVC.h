#pragma once

#include "forms/supply/SupplyModel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include "forms/supply/CellGrid.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"

#include <QLabel>
#include <QLineEdit>

class MainFrameServices;
class RecycleRemovePutBack;
class vakoRecycleCellView;
#include "forms/supply/vakoSupplyVC.h"

// The recycling sheet over the supplies screen's marked items: the quantities to take back (rows or tiles),
// then the sheet number, operator number, cabin and remark; checked, confirmed and stored for upload in the
// recycling queue under "sheet number-cabin".
class vakoMatRecycleModalVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoMatRecycleModalVC(const QString &nibName = QStringLiteral("MatRecycleModal_iPad"),
                                   QObject *parent = nullptr);

    void setControllerDelegate(MainFrameServices *mainFrame) { m_controllerDelegate = mainFrame; }
    MainFrameServices *controllerDelegate() const { return m_controllerDelegate; }
    void setParentDelegate(vakoSupplyVC *screen) { m_parentDelegate = screen; }
    vakoSupplyVC *parentDelegate() const { return m_parentDelegate; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions.
    void submit();
    void changeStep();
    void toggleViewMode();
    void closeMe();
    // Reloads the item list from the screen's marked items.
    void reloadList();

    // The items listed: the screen's marked items with their positions, ascending.
    QList<QPair<int, SupplyModel::Item>> matsInStock() const;
    bool viewMode() const { return m_viewMode; }
    bool isClosed() const { return m_closed; }

    CellGrid *colView() const { return m_colView; }
    QWidget *submitView() const { return m_submitView; }
    QLineEdit *tfProId() const { return m_tfProId; }
    QLineEdit *tfEmpId() const { return m_tfEmpId; }
    UITextView *tfDepict() const { return m_tfDepict; }
    UISegmentedControl *segCabinClass() const { return m_segCabinClass; }
    QLabel *lblFltSegment() const { return m_lblFltSegment; }
    QLabel *lblFltSegmentTitle() const { return m_lblFltSegmentTitle; }
    UIButton *btnStep() const { return m_btnStep; }

private:
    void buildSubmitView();
    void setCabinSegments(bool templateMode, const QString &cabin);
    void markField(QWidget *field);
    void store(const QVariantMap &record, const QString &key);
    // Brings out the item's 移除, putting back any other, or puts it back.
    void showRemove(vakoRecycleCellView *cell, bool shown);
    static void showAlert(const QString &title, const QString &message);

    MainFrameServices *m_controllerDelegate = nullptr;
    QPointer<vakoSupplyVC> m_parentDelegate;
    bool m_viewMode = false;
    bool m_closed = false;

    QPointer<CellGrid> m_colView;
    QPointer<QLineEdit> m_searchBar;
    QPointer<QWidget> m_submitView;
    QPointer<QLineEdit> m_tfProId;
    QPointer<QLineEdit> m_tfEmpId;
    QPointer<UITextView> m_tfDepict;
    QPointer<UISegmentedControl> m_segCabinClass;
    QPointer<QLabel> m_lblFltSegment;
    QPointer<QLabel> m_lblFltSegmentTitle;
    QPointer<UIButton> m_btnStep;
    QPointer<UIButton> m_btnViewMode;
    // The item whose 移除 is out; none once the list is laid out again.
    QPointer<vakoRecycleCellView> m_removing;
    // Puts that 移除 back at a press anywhere else.
    RecycleRemovePutBack *m_removePutBack = nullptr;
};
