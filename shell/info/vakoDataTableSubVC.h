#pragma once

#include "shell/info/DataTableModel.h"
#include "shell/info/DocumentPreviewController.h"
#include "store/records/StationContactEntity.h"
#include "store/records/WeatherEntity.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVariantList>

class MainFrameServices;

// One searchable list for the station weather (table 0), the station-manager contacts (1) or the airport
// maps among the resources (2); a chosen map opens in the document preview.
class vakoDataTableSubVC : public ViewController, public PreviewDataSource
{
    Q_OBJECT

public:
    explicit vakoDataTableSubVC(const QString &nibName = QStringLiteral("DataTable_iPad"), QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    void setTableName(int table) { m_tableName = table; }
    int tableName() const { return m_tableName; }
    QString searchStr() const { return m_searchStr; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Reloads the rows of the current table and search text.
    void refresh();

    // Search bar.
    void searchBarTextDidChange(const QString &searchText);
    void searchBarSearchButtonClicked();

    // Table.
    int numberOfRowsInSection(int section = 0) const;
    int heightForRowAtIndexPath(int row) const;
    InfoRows::Row rowAtIndexPath(int row) const;
    void didSelectRowAtIndexPath(int row);

    // Preview data source: every row of the list shown.
    int numberOfPreviewItemsInPreviewController(DocumentPreviewController *controller) override;
    QString previewController(DocumentPreviewController *controller, int index) override;

    // The rows shown: weather or contact records, or map names.
    QList<_WeatherEntity> weatherRows() const { return m_weather; }
    QList<_StationContactEntity> contactRows() const { return m_contacts; }
    QStringList mapRows() const { return m_maps; }

    QLabel *topLabel() const { return m_topLabel; }
    QLineEdit *theSearchBar() const { return m_theSearchBar; }
    QListView *theTableView() const { return m_theTableView; }
    // How many reloads were animated so far (the first appearance's is not).
    int animatedReloads() const { return m_animatedReloads; }

private:
    MainFrameServices *m_delegate = nullptr;
    int m_tableName = 0;
    QString m_searchStr;
    QList<_WeatherEntity> m_weather;
    QList<_StationContactEntity> m_contacts;
    QStringList m_maps;
    bool m_sectionButtonVisible = false;
    bool m_needAnimate = false;
    int m_animatedReloads = 0;
    DataTableModel m_model;
    QPointer<QWidget> m_topBar;
    QPointer<QLineEdit> m_theSearchBar;
    QPointer<QListView> m_theTableView;
    QPointer<QLabel> m_topLabel;
};

// The names as callers written against an earlier namespace spell them.
namespace infoscreens
{
using ::vakoDataTableSubVC;
} // namespace infoscreens
