/*
 * Shows one of three searchable lists in a single table, chosen by m_tableName: 0 station weather,
 * 1 station contacts, 2 airport maps. Each refresh fetches the records matching m_searchStr, turns
 * them into rows through InfoRows and hands them to the model, which the cell delegate paints.
 * Selecting a map row presents a document preview with this screen as its data source, so the
 * preview pages through m_maps, the filtered map names in table order. While on show, the screen
 * hides the frame's leg button and gives it back its earlier state on leaving.
 */
#include "shell/info/vakoDataTableSubVC.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/Transition.h"
#include "store/AppGlobals.h"
#include "store/core/StoreEvents.h"
#include "sync/DataManager.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

vakoDataTableSubVC::vakoDataTableSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("数据表"));
}

void vakoDataTableSubVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(nibName());
    w->resize(logicalSize());
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("QWidget#%1 { background: #1b2230; }").arg(nibName()));
    auto *root = new QVBoxLayout(w);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_topBar = new QWidget(w);
    m_topBar->setObjectName(QStringLiteral("topBar"));
    m_topBar->setFixedHeight(64);
    m_topBar->setAttribute(Qt::WA_StyledBackground);
    m_topBar->setStyleSheet(QStringLiteral("QWidget#topBar { background: rgba(20, 28, 42, 230); }"));
    auto *bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(20, 10, 20, 10);
    m_topLabel = new QLabel(m_topBar);
    m_topLabel->setObjectName(QStringLiteral("topLabel"));
    m_topLabel->setStyleSheet(QStringLiteral("color: white; font-size: 24px; font-weight: bold;"));
    m_theSearchBar = new QLineEdit(m_topBar);
    m_theSearchBar->setObjectName(QStringLiteral("theSearchBar"));
    m_theSearchBar->setPlaceholderText(QStringLiteral("搜索"));
    m_theSearchBar->setClearButtonEnabled(true);
    m_theSearchBar->setFixedWidth(340);
    bar->addWidget(m_topLabel, 1);
    bar->addWidget(m_theSearchBar);
    root->addWidget(m_topBar);

    m_theTableView = new QListView(w);
    m_theTableView->setObjectName(QStringLiteral("theTableView"));
    m_theTableView->setModel(&m_model);
    m_theTableView->setItemDelegate(new DataTableCellDelegate(m_theTableView));
    m_theTableView->setUniformItemSizes(true);
    m_theTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_theTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_theTableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_theTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_theTableView->setFrameShape(QFrame::NoFrame);
    m_theTableView->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(m_theTableView, &QListView::clicked, this,
            [this](const QModelIndex &index) { didSelectRowAtIndexPath(index.row()); });
    root->addWidget(m_theTableView, 1);
    setView(w);
}

void vakoDataTableSubVC::viewDidLoad()
{
    // The search field lies on the bar without a background of its own.
    m_theSearchBar->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255, 255, 255, 230); color: black;"
                                                 " border: none; border-radius: 6px; padding: 5px 10px;"
                                                 " font-size: 16px; }"));
    m_searchStr = QStringLiteral("");
    connect(m_theSearchBar, &QLineEdit::returnPressed, this, [this] { searchBarSearchButtonClicked(); });
    connect(m_theSearchBar, &QLineEdit::textChanged, this,
            [this](const QString &text) { searchBarTextDidChange(text); });
    // A reset from the settings deletes the rows shown; the screen may be on show behind the settings.
    connect(&StoreEvents::instance(), &StoreEvents::storeReset, this, [this] { refresh(); });
}

void vakoDataTableSubVC::viewWillAppear(bool)
{
    refresh();
    m_needAnimate = true;
    if (m_delegate && m_delegate->mainFrame() && m_delegate->mainFrame()->btnSection()) {
        QAbstractButton *leg = m_delegate->mainFrame()->btnSection();
        // Keeps whether the leg button was hidden before, so that viewDidDisappear puts back that
        // state rather than simply showing it.
        m_sectionButtonVisible = leg->isHidden();
        leg->setHidden(true);
    }
}

void vakoDataTableSubVC::viewDidDisappear(bool)
{
    if (m_delegate && m_delegate->mainFrame() && m_delegate->mainFrame()->btnSection())
        m_delegate->mainFrame()->btnSection()->setHidden(m_sectionButtonVisible);
}

void vakoDataTableSubVC::refresh()
{
    // Before loadView the label, table and search field do not exist; viewWillAppear refreshes
    // once the view is there.
    if (!isViewLoaded())
        return;
    DataManager dm;
    QList<InfoRows::Row> rows;
    // All three lists are cleared first, so only the selected table's list holds data; a table
    // number other than 0 to 2 shows no rows and keeps the old title.
    m_weather.clear();
    m_contacts.clear();
    m_maps.clear();
    if (m_tableName == 2) {
        m_topLabel->setText(QStringLiteral("航站地图"));
        m_maps = InfoRows::filterMaps(m_searchStr);
        for (const QString &name : std::as_const(m_maps))
            rows.append(InfoRows::mapRow(name));
    } else if (m_tableName == 1) {
        m_topLabel->setText(QStringLiteral("站长通讯录"));
        m_contacts = dm.GetStationContactByName(m_searchStr);
        for (const _StationContactEntity &c : std::as_const(m_contacts))
            rows.append(InfoRows::contactRow(c));
    } else if (m_tableName == 0) {
        m_topLabel->setText(QStringLiteral("航站天气"));
        // Weather is filtered by the current flight's type as well as by the place name.
        m_weather = dm.GetWeatherByPlacename(m_searchStr, AppGlobals::instance().currentFlightType());
        for (const _WeatherEntity &wr : std::as_const(m_weather))
            rows.append(InfoRows::weatherRow(wr));
    }
    // The rows are copied into the lambda, so the model gets this refresh's rows even if the
    // transition runs it later.
    auto reload = [this, rows] { m_model.setRows(rows); };
    // After viewWillAppear has set the flag, a refresh, searches among them, slides the table in
    // from the top over 0.3 seconds.
    if (m_needAnimate) {
        ++m_animatedReloads;
        Transition::animate(m_theTableView, Transition::Type::MoveIn, Transition::Subtype::FromTop, 0.3, reload);
    } else {
        reload();
    }
}

void vakoDataTableSubVC::searchBarTextDidChange(const QString &searchText)
{
    // Typing alone does not search; only clearing the field shows the full list again at once, and
    // Return searches with the text.
    if (!searchText.isEmpty())
        return;
    m_searchStr = QStringLiteral("");
    refresh();
}

void vakoDataTableSubVC::searchBarSearchButtonClicked()
{
    // The text is taken untrimmed, so surrounding spaces become part of the search.
    m_searchStr = m_theSearchBar->text();
    refresh();
}

int vakoDataTableSubVC::numberOfRowsInSection(int) const
{
    return m_model.rowCount();
}

int vakoDataTableSubVC::heightForRowAtIndexPath(int) const
{
    return DataTableCellDelegate::kRowHeight;
}

InfoRows::Row vakoDataTableSubVC::rowAtIndexPath(int row) const
{
    // An out-of-range row gives an empty Row instead of failing.
    return m_model.rows().value(row);
}

void vakoDataTableSubVC::didSelectRowAtIndexPath(int row)
{
    // Only map rows open anything; row indexes match m_maps because the map rows are built from
    // that list in order.
    if (m_tableName != 2 || row < 0 || row >= m_maps.size() || !m_delegate)
        return;
    // The preview has no parent; it is handed to the frame delegate to present.
    auto *preview = new DocumentPreviewController;
    preview->setDataSource(this);
    preview->setCurrentPreviewItemIndex(row);
    m_delegate->presentViewController(preview, true);
}

int vakoDataTableSubVC::numberOfPreviewItemsInPreviewController(DocumentPreviewController *)
{
    return int(m_maps.size());
}

QString vakoDataTableSubVC::previewController(DocumentPreviewController *, int index)
{
    // An index outside the list gives an empty path, which the preview shows as its cannot-display
    // message.
    return index >= 0 && index < m_maps.size() ? InfoRows::mapResourcePath(m_maps.at(index)) : QString();
}
