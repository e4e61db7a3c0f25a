/*
 * Shows the supplies of the current flight leg as a grid whose taps mark items for recycling,
 * under a top bar (search, sheet button, select-all, smart recycle, status, recycling sheet), with
 * an optional band of sheet tabs and a cabin selector. All state lives in SupplyModel m_model:
 * each action changes the model and then redraws through updateToggleAll, updateSheetButton and
 * reloadGrid. Appearing loads the leg or starts the template; a record given through setRawData is
 * applied by runEditSteps only once the screen has appeared. Popovers are placed one at a time
 * over the main frame's content area, and the status request answers asynchronously into a list of
 * cabins.
 */
#include "forms/supply/vakoSupplyVC.h"

#include "forms/supply/CellGrid.h"
#include "forms/supply/SupplyResources.h"
#include "forms/supply/SupplyWidgets.h"
#include "forms/supply/TitledListPopover.h"
#include "forms/supply/vakoMatRecycleModalVC.h"
#include "forms/supply/vakoSupplyViewCell.h"
#include "platform/Logging.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/ui/Images.h"
#include "platform/ui/QrCode.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/widgets/SlidingInfoPanel.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "store/AppGlobals.h"
#include "sync/soap/JGPService.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
constexpr int kTopBarHeight = 56;
constexpr int kBandHeight = 50;
constexpr int kCoveredMenuHeight = 83;
// The cabin selector's distance to the right edge: as the screen appears, and after a sheet switch.
constexpr int kSelectorRightGap = 200;
constexpr int kSwitchedSelectorRightGap = 100;
constexpr int kBarButtonWidth = 88;
constexpr int kBarSpacing = 6;
constexpr int kSegmentWidth = 40;
// Tab tags start at this base; switchSheet subtracts it to index the model's sheet list.
constexpr int kTabBase = 10000;

const QColor kTabColour(204, 204, 230, 128);
const QColor kActiveTabColour(255, 66, 0, 128);

bool isEmptyRecord(const QVariant &record)
{
    // A missing value and an empty map both mean there is no record to edit.
    return !record.isValid() || record.toMap().isEmpty();
}
} // namespace

// Delegates with isTemplate false.
vakoSupplyVC::vakoSupplyVC(const QString &nibName, QObject *parent) : vakoSupplyVC(nibName, false, parent) {}

vakoSupplyVC::vakoSupplyVC(const QString &nibName, bool isTemplate, QObject *parent)
    : ViewController(nibName, parent), m_isTemplate(isTemplate)
{
    setTitle(QStringLiteral("机供品管理"));
}

vakoSupplyVC::~vakoSupplyVC()
{
    // Popovers are parented to popoverHost(), which can be the main frame's view, so they do not
    // go away with this object by themselves.
    if (m_popover)
        m_popover->deleteLater();
}

void vakoSupplyVC::viewDidLoad()
{
    QWidget *root = view();
    root->setObjectName(QStringLiteral("AirSupply"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("QWidget#AirSupply { background: rgba(10, 16, 28, 150); }"));

    m_listContainerView = new QWidget(root);
    m_grid = new CellGrid(m_listContainerView);
    m_grid->setCellSize(QSize(236, 72));
    // Built before the first layout, because viewDidLayoutSubviews does nothing while m_topBar is
    // unset.
    buildTopBar();
    viewDidLayoutSubviews();
}

void vakoSupplyVC::buildTopBar()
{
    m_topBar = new QWidget(view());
    m_topBar->setObjectName(QStringLiteral("topBar"));
    m_topBar->setAttribute(Qt::WA_StyledBackground);
    m_topBar->setStyleSheet(QStringLiteral("QWidget#topBar { background: rgba(0, 0, 0, 128); }"));

    m_baseTitle = QStringLiteral("机供品管理");
    m_lblTitle = new QLabel(m_baseTitle, m_topBar);
    m_lblTitle->setStyleSheet(QStringLiteral("color: white; font-size: 17px; font-weight: bold;"));
    m_lblTitle->setGeometry(12, 0, 162, kTopBarHeight);

    m_searchBar = new QLineEdit(m_topBar);
    m_searchBar->setPlaceholderText(QStringLiteral("物资编号或名称"));
    m_searchBar->setClearButtonEnabled(true);
    m_searchBar->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255, 255, 255, 230); color: black; "
                                              "border-radius: 6px; padding: 4px 8px; font-size: 15px; }"));
    m_searchBar->setGeometry(178, 11, 130, 34);
    connect(m_searchBar, &QLineEdit::returnPressed, this, [this] { searchBarSearchButtonClicked(); });
    connect(m_searchBar, &QLineEdit::textChanged, this, [this](const QString &t) { searchBarTextDidChange(t); });

    // The title stays empty until updateSheetButton fills it from the model. A click opens the
    // sheet list or the QR code, as the model decides at that moment.
    m_btnSupplyLists = SupplyWidgets::barButton(QStringLiteral(""), m_topBar);
    m_btnSupplyLists->setGeometry(314, 11, 140, 34);
    connect(m_btnSupplyLists, &QAbstractButton::clicked, this, [this] {
        if (m_model.sheetButtonShowsList())
            showSheetList();
        else
            showBarCode();
    });

    m_btnToggleAll = SupplyWidgets::barButton(QStringLiteral("☑全选"), m_topBar);
    m_btnToggleAll->setGeometry(460, 11, 70, 34);
    connect(m_btnToggleAll, &QAbstractButton::clicked, this, [this] { toggleAll(); });

    m_btnSmartFilter = SupplyWidgets::barButton(QStringLiteral("智能回收"), m_topBar);
    m_btnSmartFilter->setGeometry(536, 11, 80, 34);
    connect(m_btnSmartFilter, &QAbstractButton::clicked, this, [this] { smartFilter(); });

    m_btnRecycleStatus = SupplyWidgets::barButton(QStringLiteral("回收状态"), m_topBar);
    // The state and recycling-sheet buttons get no geometry here; viewDidLayoutSubviews places
    // them from the view's width.
    connect(m_btnRecycleStatus, &QAbstractButton::clicked, this, [this] { showRecycleStatus(); });
    m_recycle = SupplyWidgets::barButton(QStringLiteral("回收单"), m_topBar);
    connect(m_recycle, &QAbstractButton::clicked, this, [this] { openRecycleBin(); });
}

void vakoSupplyVC::viewDidLayoutSubviews()
{
    if (!m_topBar)
        return;
    const int width = view()->width();
    const int band = m_listTabView ? kBandHeight : 0;
    if (m_listTabView)
        m_listTabView->setGeometry(0, 0, width, kBandHeight);
    m_topBar->setGeometry(0, band, width, kTopBarHeight);
    // The recycling-sheet button keeps the right end; the state button sits left of it, unless the cabin
    // selector is there, then it moves left of the selector.
    const int recycleX = width - 12 - kBarButtonWidth;
    // Example at width 1024: recycleX is 924, and the state button spans 830 to 917. A three-cabin
    // selector (width 120) with a gap of 200 spans 704 to 824. The test 830 − 6 < 824 fails, so
    // the button stays. With a gap of 100 the selector spans 804 to 924, so the button moves to
    // 804 − 6 − 88 = 710.
    m_recycle->setGeometry(recycleX, 11, kBarButtonWidth, 34);
    QRect status(recycleX - kBarSpacing - kBarButtonWidth, 11, kBarButtonWidth, 34);
    m_listContainerView->setGeometry(0, band + kTopBarHeight, width, view()->height() - band - kTopBarHeight);
    m_grid->setGeometry(m_listContainerView->rect());
    if (m_segOfCabins) {
        const QSize size = m_segOfCabins->size();
        // The selector keeps its distance to the right edge.
        m_segOfCabins->move(width - size.width() - m_selectorRightGap,
                            m_topBar->y() + (kTopBarHeight - size.height()) / 2);
        const int left = m_segOfCabins->x();
        const int right = left + size.width();
        if (status.right() + kBarSpacing > left && status.left() - kBarSpacing < right)
            status.moveLeft(left - kBarSpacing - kBarButtonWidth);
    }
    m_btnRecycleStatus->setGeometry(status);
}

void vakoSupplyVC::setRawData(const QVariant &record)
{
    m_rawData = record;
    // Before the screen has appeared, the record is only kept; viewDidAppear applies it.
    if (m_appeared && isViewLoaded() && !isEmptyRecord(m_rawData))
        runEditSteps();
}

void vakoSupplyVC::reloadData()
{
    if (m_appeared && isViewLoaded() && !isEmptyRecord(m_rawData))
        runEditSteps();
}

void vakoSupplyVC::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // Called only to make sure the view is loaded before the widgets below are used.
    view();
    growTabView(true);
    bool stopped = false;
    // The leg is loaded only when a flight is set and no record is waiting. Otherwise, in template
    // mode, the empty template starts.
    if (!AppGlobals::instance().currentFlightNo().isEmpty() && isEmptyRecord(m_rawData)) {
        const SupplyModel::LegLoad result = loadLeg();
        // On any result other than Loaded, the cabin selector and sheet button are not rebuilt,
        // though the grid is still reloaded.
        stopped = result != SupplyModel::LegLoad::Loaded;
        if (result == SupplyModel::LegLoad::NoLegSheet) {
            // Nothing of another leg stays: no cabins, no sheet.
            delete m_segOfCabins.data();
            m_btnSupplyLists->setTitle(QStringLiteral(""));
        }
    } else if (m_isTemplate) {
        startTemplate();
    }
    if (!stopped) {
        rebuildCabinSelector(kSelectorRightGap);
        updateSheetButton();
    }
    reloadGrid();
}

SupplyModel::LegLoad vakoSupplyVC::loadLeg()
{
    const AppGlobals &globals = AppGlobals::instance();
    const SupplyModel::LegLoad result =
        m_model.loadLeg(globals.currentFlightNo(), globals.currentFlightType(), globals.currentLegIndex());
    // The band is skipped when the leg has no sheets at all, or when the model says no band is
    // needed.
    if (result != SupplyModel::LegLoad::NoSheets && m_model.needsBand())
        prepareSheetBand();
    updateToggleAll();
    return result;
}

void vakoSupplyVC::prepareSheetBand()
{
    if (m_listTabView) {
        // On a reload only the old tabs are deleted; the band itself and the layout stay as they
        // are.
        qDeleteAll(m_listTabView->findChildren<UIButton *>(QString(), Qt::FindDirectChildrenOnly));
    } else {
        // Made once: the top bar and the grid move down by the band's height only then.
        m_listTabView = new QWidget(view());
        m_listTabView->setObjectName(QStringLiteral("listTabView"));
        m_listTabView->setAttribute(Qt::WA_StyledBackground);
        m_listTabView->setStyleSheet(QStringLiteral("QWidget#listTabView { background: rgba(0, 0, 0, 128); }"));
        m_listTabView->show();
        viewDidLayoutSubviews();
    }
    const QStringList titles = m_model.tabTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto *tab = new UIButton(m_listTabView);
        // Tabs are 240 wide at a pitch of 245; for example, the third tab (i = 2) starts at x =
        // 495.
        tab->setGeometry(5 + 245 * i, 6, 240, 54);
        tab->setTitle(titles.at(i));
        tab->setTitleColor(Qt::white);
        QFont font = tab->font();
        font.setPixelSize(15);
        tab->setTitleFont(font);
        tab->setBackgroundColor(kTabColour);
        tab->setCornerRadius(5);
        tab->setTitleEdgeInsets(QMargins(0, 0, 0, 5));
        tab->setTag(kTabBase + i);
        // The tag is read at click time and mapped back to a sheet in switchSheet.
        connect(tab, &QAbstractButton::clicked, this, [this, tab] { switchSheet(tab->tag()); });
        tab->show();
    }
    if (!m_model.activeProNum().isEmpty())
        changeActiveTab(m_model.activeProNum());
}

void vakoSupplyVC::changeActiveTab(const QString &proNum)
{
    if (!m_listTabView)
        return;
    for (UIButton *tab : m_listTabView->findChildren<UIButton *>(QString(), Qt::FindDirectChildrenOnly))
        tab->setBackgroundColor(!proNum.isEmpty() && tab->titleForState(UIButton::Normal).startsWith(proNum)
                                    ? kActiveTabColour
                                    : kTabColour);
}

void vakoSupplyVC::startTemplate()
{
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("机供品回收模板提示"),
        QStringLiteral("您打开的是机供品回收模板、仅供无法同步配备单时使用。获取配备单请先选择航班，进入[航班信息]模块。"), {},
        QStringLiteral("明白了"));
    alert->show();
    // In template mode, the state button stays disabled for the life of the screen.
    m_btnRecycleStatus->setEnabled(false);
    m_lblTitle->setText(m_baseTitle + QStringLiteral("回收模板"));
    m_model.startWithEmptyTemplete();
}

void vakoSupplyVC::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    // Set before the check below, so a record given through setRawData from now on is applied at
    // once.
    m_appeared = true;
    if (!isEmptyRecord(m_rawData))
        runEditSteps();
}

void vakoSupplyVC::runEditSteps()
{
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("机供品回收编辑提示"),
        QStringLiteral("您正在编辑机供品回收记录、编辑时只显示回收物资，不再显示所有原配备单物资。"), {},
        QStringLiteral("明白了"));
    alert->show();
    m_lblTitle->setText(m_baseTitle + QStringLiteral("编辑"));
    // Deleting the band is followed by a new layout, so the top bar and the grid move back up.
    m_model.applyRecord(m_rawData.toMap());
    // Only the record's sheet is left: no tabs of the leg's sheets, no cabin of another sheet.
    if (m_listTabView) {
        delete m_listTabView.data();
        viewDidLayoutSubviews();
    }
    // keepCabin makes the selector show the record's cabin instead of choosing the first cabin.
    rebuildCabinSelector(kSelectorRightGap, true);
    updateSheetButton();
    reloadGrid();
}

void vakoSupplyVC::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated);
    // From here on, records given through setRawData wait for the next viewDidAppear.
    m_appeared = false;
    growTabView(false);
    // Popovers lie over the main frame's content area: they go with the screen.
    if (m_popover)
        m_popover->dismiss();
}

void vakoSupplyVC::growTabView(bool grow)
{
    // The screen covers the bottom menu while it is shown.
    if (!m_delegate || !m_delegate->subMenuTabCntlr() || !m_delegate->mainFrame() ||
        !m_delegate->mainFrame()->mainView())
        return;
    QWidget *tabs = m_delegate->subMenuTabCntlr()->view();
    // Grows the sub-menu tab view to the main view's height plus the menu height, and shrinks it
    // back to the main view's height. The grid's bottom inset follows the same amount. If any link
    // in the chain is missing, nothing is changed.
    const int height = m_delegate->mainFrame()->mainView()->height() + (grow ? kCoveredMenuHeight : 0);
    tabs->resize(tabs->width(), height);
    if (m_grid)
        m_grid->setBottomInset(grow ? kCoveredMenuHeight : 0);
}

void vakoSupplyVC::rebuildCabinSelector(int rightGap, bool keepCabin)
{
    delete m_segOfCabins.data();
    // The gap is kept for every later layout, so it stays 100 after a sheet switch until the next
    // appear or edit.
    m_selectorRightGap = rightGap;
    const QStringList cabins = m_model.selectorCabins();
    if (cabins.isEmpty()) {
        // The marks were reset with the lists: the toggle says so, and the bar closes up.
        updateToggleAll();
        viewDidLayoutSubviews();
        return;
    }
    m_segOfCabins = new UISegmentedControl(cabins, view());
    m_segOfCabins->setTintColor(QColor(255, 255, 255, 178));
    m_segOfCabins->resize(kSegmentWidth * int(cabins.size()), 34);
    {
        // With signals blocked, selecting index 0 does not run switchData. The model's cabin is
        // set explicitly just below.
        const QSignalBlocker block(m_segOfCabins);
        m_segOfCabins->setSelectedSegmentIndex(0);
    }
    if (keepCabin)
        showCabinInSelector(m_model.cabinChoiced());
    else
        m_model.selectCabin(cabins.first());
    updateToggleAll();
    // Connected only after the initial selection, so it reacts to user changes alone.
    connect(m_segOfCabins, &UISegmentedControl::valueChanged, this, [this] { switchData(); });
    m_segOfCabins->show();
    m_segOfCabins->raise();
    viewDidLayoutSubviews();
}

void vakoSupplyVC::showCabinInSelector(const QString &cabin)
{
    if (!m_segOfCabins)
        return;
    for (int i = 0; i < m_segOfCabins->numberOfSegments(); ++i) {
        if (m_segOfCabins->titleForSegmentAtIndex(i) == cabin) {
            // Only the selector changes, and its signals are blocked, so callers must set the
            // model's cabin themselves. If the cabin is not found, the selection stays as it was;
            // if titles repeat, the last match wins.
            const QSignalBlocker block(m_segOfCabins);
            m_segOfCabins->setSelectedSegmentIndex(i);
        }
    }
}

void vakoSupplyVC::updateSheetButton()
{
    m_btnSupplyLists->setTitle(m_model.sheetButtonTitle());
    if (m_model.sheetButtonShowsList())
        changeActiveTab(m_model.activeProNum());
}

void vakoSupplyVC::updateToggleAll()
{
    m_btnToggleAll->setTag(m_model.toggleAllTag());
    // A tag of 0 means the next press selects all.
    m_btnToggleAll->setTitle(m_model.toggleAllTag() == 0 ? QStringLiteral("☑全选") : QStringLiteral("❎全消"));
}

void vakoSupplyVC::switchData()
{
    if (!m_segOfCabins)
        return;
    m_model.selectCabin(m_segOfCabins->titleForSegmentAtIndex(m_segOfCabins->selectedSegmentIndex()));
    updateToggleAll();
    reloadGrid();
}

void vakoSupplyVC::switchSheet(int tag)
{
    // An index out of range gives an empty proNum, and nothing happens. The same holds when the
    // model refuses the switch.
    const QString proNum = m_model.sheetLists().value(tag - kTabBase);
    if (proNum.isEmpty() || !m_model.switchSheet(proNum))
        return;
    rebuildCabinSelector(kSwitchedSelectorRightGap);
    updateSheetButton();
    changeActiveTab(proNum);
    reloadGrid();
}

void vakoSupplyVC::toggleAll()
{
    m_model.toggleAll();
    updateToggleAll();
    reloadGrid();
}

void vakoSupplyVC::smartFilter()
{
    m_model.smartFilter(SupplyResources::recyclePresetCodes());
    reloadGrid();
    // The preset codes mark the items first; the recycling sheet then opens over the result.
    openRecycleBin();
}

void vakoSupplyVC::searchBarSearchButtonClicked()
{
    const QString text = m_searchBar->text();
    if (text.isEmpty())
        return;
    m_model.search(text);
    // Select-all is off during a search. It comes back when the field is emptied, including
    // through its clear button.
    m_btnToggleAll->setEnabled(false);
    reloadGrid();
}

void vakoSupplyVC::searchBarTextDidChange(const QString &text)
{
    if (!text.isEmpty())
        return;
    m_model.endSearch();
    m_btnToggleAll->setEnabled(true);
    reloadGrid();
}

void vakoSupplyVC::reloadGrid()
{
    if (!m_grid)
        return;
    const QList<SupplyModel::Item> items = m_model.displayItems();
    // The factory captures its own copy of the list, so cells built later match the count passed
    // to reloadData. realRow maps a shown row to the model's row, for example during a search.
    m_grid->setCellFactory([this, items](int row, QWidget *parent) -> QWidget * {
        auto *cell = new vakoSupplyViewCell(parent);
        const SupplyModel::Item &item = items.at(row);
        cell->itemName()->setText(item.matName);
        cell->itemQty()->setText(SupplyModel::quantityText(item));
        cell->setIsRecycle(m_model.isMarked(m_model.realRow(row)));
        connect(cell, &vakoSupplyViewCell::tapped, this, [this, row] { didSelectItemAtRow(row); });
        return cell;
    });
    m_grid->reloadData(int(items.size()));
    if (items.isEmpty()) {
        // A panel is made only when none is held, so repeated empty reloads do not stack panels.
        if (!m_infoPanel)
            m_infoPanel = SlidingInfoPanel::showIn(m_listContainerView,
                                                   QStringLiteral("没有配备单？请退到“切换航班”页面试试【机供品模版】。"),
                                                   QString(), Images::imageNamed(QStringLiteral("exclamation.png")),
                                                   10000, QSize(560, 90));
    } else if (m_infoPanel) {
        m_infoPanel->hidePanel();
    }
}

void vakoSupplyVC::didSelectItemAtRow(int row)
{
    // Only the tapped cell is redrawn; the grid is not reloaded.
    const bool marked = m_model.toggleRow(row);
    if (auto *cell = qobject_cast<vakoSupplyViewCell *>(m_grid->cellAt(row)))
        cell->setIsRecycle(marked);
}

void vakoSupplyVC::openRecycleBin()
{
    // A new sheet is made on every open. The sheet reads the marked items back through its parent
    // delegate.
    auto *sheet = new vakoMatRecycleModalVC(QStringLiteral("MatRecycleModal_iPad"));
    sheet->setControllerDelegate(m_delegate);
    sheet->setParentDelegate(this);
    sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    const QSize size = sheet->preferredContentSize();
    QPointer<vakoMatRecycleModalVC> guard(sheet);
    // The QPointer skips the styling if the sheet is gone before the presentation callback runs.
    // The size is read before the sheet is presented.
    auto styled = [guard, size] {
        if (!guard)
            return;
        QWidget *v = guard->view();
        v->resize(size);
        v->setStyleSheet(v->styleSheet() + QStringLiteral("QWidget#MatRecycleModal { border-radius: 10px; }"));
    };
    if (m_delegate)
        m_delegate->presentViewController(sheet, true, styled);
    else
        presentViewController(sheet, true, styled);
}

QImage vakoSupplyVC::getBarCodeImg() const
{
    const QString text = SupplyModel::qrText(m_model.supplySheet());
    if (text.isEmpty())
        return {};
    const QImage image = QrCode::image(text, QrCode::ErrorCorrection::Medium, 360);
    if (image.isNull())
        qCWarning(lcForms) << "the sheet's QR code could not be made";
    return image;
}

void vakoSupplyVC::showBarCode()
{
    const QImage image = getBarCodeImg();
    if (image.isNull())
        return;
    auto *popup = new ViewController(QStringLiteral("SupplyBarCode"));
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setFixedSize(image.size());
    popup->setView(picture);
    if (m_delegate)
        m_delegate->presentPopupViewController(popup, 0, 0);
    else
        presentPopupViewController(popup, 0, 0);
}

QWidget *vakoSupplyVC::popoverHost()
{
    if (m_delegate && m_delegate->mainFrame() && m_delegate->mainFrame()->mainView()) {
        QWidget *host = m_delegate->mainFrame()->mainView();
        // The main view is used only if it contains this screen; otherwise popovers go over the
        // screen's own view.
        if (host->isAncestorOf(view()))
            return host;
    }
    return view();
}

QRect vakoSupplyVC::anchorFor(QWidget *sender)
{
    QWidget *host = popoverHost();
    const QPoint centre = sender->mapTo(host, sender->rect().center());
    const int top = m_listContainerView->mapTo(host, QPoint(0, 0)).y();
    // A zero-size rectangle at the sender's centre x and the list's top edge, in host coordinates,
    // so the popover opens just below the bar.
    return QRect(QPoint(centre.x(), top), QSize(0, 0));
}

void vakoSupplyVC::showPopover(Popover *popover, QWidget *sender)
{
    // Only one popover is shown at a time; the previous one is dismissed first.
    if (m_popover)
        m_popover->dismiss();
    m_popover = popover;
    popover->presentFromRect(anchorFor(sender), Popover::Side::Below);
}

void vakoSupplyVC::showSheetList()
{
    auto *list = new TitledListPopover(QStringLiteral("配备单号"), m_model.sheetLists(), popoverHost());
    connect(list, &TitledListPopover::chosen, this, [this, list](int row) {
        const QString proNum = m_model.sheetLists().value(row);
        list->dismiss();
        // The row is mapped to its sheet and back to an index, so repeated sheet numbers resolve
        // to the first one. A row out of range gives index −1 and tag kTabBase − 1, which
        // switchSheet ignores.
        switchSheet(kTabBase + int(m_model.sheetLists().indexOf(proNum)));
    });
    showPopover(list, m_btnSupplyLists);
}

QString vakoSupplyVC::recycleStatusRow(const QString &cabin, const JGPRecycleState &state)
{
    const QString status = state.recState
                               ? QStringLiteral("%1前提交 (%2)").arg(state.getTimeAfterSubmitted(), state.recUser)
                               : QStringLiteral("未提交");
    // For example, an unsubmitted cabin F reads "F舱 - 未提交".
    return QStringLiteral("%1舱 - %2").arg(cabin, status);
}

void vakoSupplyVC::showRecycleStatus()
{
    QWidget *host = popoverHost();
    if (AppGlobals::instance().offlineMode()) {
        showPopover(new TitledListPopover(QStringLiteral("对不起，当前是飞行模式！"), host), m_btnRecycleStatus);
        return;
    }
    if (NetworkStatus::instance()->currentReachabilityStatus() == NetworkStatus::NotReachable) {
        showPopover(new TitledListPopover(QStringLiteral("对不起，当前网络没有连接上！"), host), m_btnRecycleStatus);
        return;
    }
    showPopover(new TitledListPopover(QStringLiteral("联网中，请稍等..."), QStringLiteral("回收单提交状态"), host),
                m_btnRecycleStatus);
    // The waiting popover is shown again on every press, but only one request runs at a time;
    // m_isSync is cleared when the answer arrives.
    if (m_isSync)
        return;
    m_isSync = true;
    // A null sheet number is sent as an empty string.
    const QString proNum = m_model.activeProNum().isNull() ? QStringLiteral("") : m_model.activeProNum();
    QPointer<vakoSupplyVC> self(this);
    JGPService().getRecycleStatus(
        proNum,
        [self](const std::optional<JGPRecycleStates> &answer) {
            // The guard drops an answer that arrives after the screen is gone.
            if (self)
                self->recycleStatusArrived(answer);
        },
        this);
}

void vakoSupplyVC::recycleStatusArrived(const std::optional<JGPRecycleStates> &answer)
{
    m_recycleStatus.clear();
    QStringList rows;
    // A missing answer counts as no cabins. m_recycleStatus keeps the cabins in row order, so a
    // chosen row maps back to its cabin.
    for (const auto &[cabin, state] : answer.value_or(JGPRecycleStates())) {
        m_recycleStatus.append(cabin);
        rows.append(recycleStatusRow(cabin, state));
    }
    m_isSync = false;
    // The waiting popover is replaced by the list of results.
    if (m_popover)
        m_popover->dismiss();
    auto *list =
        new TitledListPopover(QStringLiteral("%1\n%2").arg(m_model.activeProNum(), QString()), rows, popoverHost());
    connect(list, &TitledListPopover::chosen, this, [this](int row) { recycleStatusChosen(row); });
    showPopover(list, m_btnRecycleStatus);
}

void vakoSupplyVC::recycleStatusChosen(int row)
{
    // A row out of range gives an empty cabin name; the selector then stays as it was.
    const QString cabin = m_recycleStatus.value(row);
    showCabinInSelector(cabin);
    m_model.selectCabin(cabin);
    updateToggleAll();
    reloadGrid();
    if (m_popover)
        m_popover->dismiss();
}
