/*
 * Presents the recycling sheet over the supplies screen: a header bar, a grid of the items marked
 * in the parent's SupplyModel, and a submit form that slides over the grid. Cells read the marked
 * items through matsInStock() and write each entered quantity back through setRecNum(). Removing a
 * cell unmarks its item and reloads both this grid and the parent's grid. Submitting checks the
 * two numbers, builds a record from the resource template, the sheet header and the items, asks
 * for confirmation, stores the record in the recycle queue, then closes. RecycleRemovePutBack
 * hides a shown 移除 button when a press lands anywhere else.
 */
#include "forms/supply/vakoMatRecycleModalVC.h"

#include "forms/supply/CellGrid.h"
#include "forms/supply/RecycleSheet.h"
#include "forms/supply/SupplyResources.h"
#include "forms/supply/SupplyWidgets.h"
#include "forms/supply/vakoRecycleCellView.h"
#include "forms/supply/vakoSupplyVC.h"
#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/WatchedWidget.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <functional>

namespace
{
// The header strip; the grid and the submit form are placed below it.
constexpr int kHeaderHeight = 56;
// The fixed sheet size, used for the preferred content size and for the absolute geometry of every
// child.
const QSize kSheetSize(620, 700);

QLabel *caption(const QString &text, QWidget *parent, const QRect &frame)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    label->setGeometry(frame);
    return label;
}

// %1 is the border: "none" normally, or an orange line once markField flags a field. Nothing in
// this file sets it back, so a flagged field stays marked.
const QString kFieldStyle = QStringLiteral("background: white; color: black; font-size: 17px; border-radius: 5px; "
                                           "padding: 4px 8px; border: %1;");
} // namespace

// While an item's 移除 is out, a press anywhere but on it or on the ✕ that brought it out puts it back, and goes on
// to do what it does there. It watches the whole application, since the controls of the sheet keep their presses
// from the sheet; it compares the object pressed with the two buttons and looks at nothing else of it but whether it
// is a widget.
class RecycleRemovePutBack : public QObject
{
public:
    // putBack runs once per qualifying press, and only after the filter has already stopped
    // itself.
    RecycleRemovePutBack(std::function<void()> putBack, QObject *parent)
        : QObject(parent), m_putBack(std::move(putBack))
    {
    }
    ~RecycleRemovePutBack() override { stop(); }

    // When called again for another cell, only the two buttons are replaced. The application
    // filter is installed just once while watching.
    void watch(QObject *remove, QObject *toggle)
    {
        m_remove = remove;
        m_toggle = toggle;
        if (!m_watching && qApp) {
            qApp->installEventFilter(this);
            m_watching = true;
        }
    }

    // Can be called repeatedly: the filter is removed only while installed, and both targets are
    // cleared either way.
    void stop()
    {
        if (m_watching && qApp)
            qApp->removeEventFilter(this);
        m_watching = false;
        m_remove = nullptr;
        m_toggle = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A double click is a press here: it is how a quick second tap arrives. Only a press on its way to a widget
        // counts: the window gets each press first, before it knows which widget takes it.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            WatchedWidget::of(watched) && watched != m_remove.data() && watched != m_toggle.data()) {
            // Stopping before the callback means a put-back that calls stop() again finds the
            // watcher already idle.
            stop();
            m_putBack();
        }
        // Returning false lets the press go on to its target, so the tap still does what it does
        // there.
        return false;
    }

private:
    std::function<void()> m_putBack;
    // Held as QPointer so the button of a deleted cell reads as null and matches no pressed
    // object.
    QPointer<QObject> m_remove;
    QPointer<QObject> m_toggle;
    bool m_watching = false;
};

vakoMatRecycleModalVC::vakoMatRecycleModalVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setPreferredContentSize(kSheetSize);
}

// Builds every widget with fixed geometry. The grid's cell factory is what ties each cell to the
// parent's model.
void vakoMatRecycleModalVC::viewDidLoad()
{
    QWidget *root = view();
    root->setObjectName(QStringLiteral("MatRecycleModal"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("QWidget#MatRecycleModal { background: rgb(38, 46, 62); }"));
    root->resize(kSheetSize);

    auto *header = new QWidget(root);
    header->setGeometry(0, 0, kSheetSize.width(), kHeaderHeight);
    auto *title = caption(QStringLiteral("机供品回收单"), header, QRect(14, 0, 130, kHeaderHeight));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 19px; font-weight: bold;"));
    // The search field is part of the sheet's look only.
    m_searchBar = new QLineEdit(header);
    m_searchBar->setPlaceholderText(QStringLiteral("搜索"));
    m_searchBar->setStyleSheet(kFieldStyle.arg(QStringLiteral("none")));
    m_searchBar->setGeometry(150, 11, 150, 34);
    m_btnViewMode = SupplyWidgets::barButton(QStringLiteral("方块"), header);
    m_btnViewMode->setGeometry(310, 11, 80, 34);
    connect(m_btnViewMode, &QAbstractButton::clicked, this, [this] { toggleViewMode(); });
    m_btnStep = SupplyWidgets::barButton(QStringLiteral("下一步"), header);
    // One button serves both directions: its Selected state shows 上一步 and means the submit form is
    // on show.
    m_btnStep->setTitle(QStringLiteral("上一步"), UIButton::Selected);
    m_btnStep->setGeometry(400, 11, 100, 34);
    connect(m_btnStep, &QAbstractButton::clicked, this, [this] { changeStep(); });
    auto *close = SupplyWidgets::barButton(QStringLiteral("关闭"), header);
    close->setGeometry(510, 11, 96, 34);
    connect(close, &QAbstractButton::clicked, this, [this] { closeMe(); });

    m_colView = new CellGrid(root);
    m_colView->setGeometry(0, kHeaderHeight, kSheetSize.width(), kSheetSize.height() - kHeaderHeight);
    m_colView->setCellSize(vakoRecycleCellView::sizeFor(vakoRecycleCellView::Kind::Row));
    m_colView->setSpacing(6);
    // Called for each row. It re-reads the marked items every time, so rows follow the current
    // marks, and a row past the end gets no cell.
    m_colView->setCellFactory([this](int row, QWidget *parent) -> QWidget * {
        const QList<QPair<int, SupplyModel::Item>> items = matsInStock();
        if (row >= items.size())
            return nullptr;
        // position is the item's index in the cabin's list, not the grid row, and the model's
        // setRecNum and unmark are keyed by it.
        const int position = items.at(row).first;
        const SupplyModel::Item &item = items.at(row).second;
        auto *cell = new vakoRecycleCellView(
            m_viewMode ? vakoRecycleCellView::Kind::Tile : vakoRecycleCellView::Kind::Row, parent);
        cell->lblMatName()->setText(item.matName);
        cell->lblProNum()->setText(RecycleSheet::loadedText(item));
        const qint64 greatest = RecycleSheet::greatestQuantity(item);
        // The slider maximum is capped at one million before the int conversion. For example, a
        // greatest quantity of 3 000 000 gives a maximum of 1 000 000.
        cell->slider()->setMaximum(int(qMin<qint64>(greatest, 1'000'000)));
        // A null recNum means no quantity is set yet, so the controls keep their defaults. The
        // blockers keep the stepper and slider from signalling while they are filled in.
        if (!item.recNum.isNull()) {
            const QSignalBlocker blockStepper(cell->stepper());
            const QSignalBlocker blockSlider(cell->slider());
            // The stepper is capped at 9999. For example, recNum "12abc" shows 12, and "20000"
            // shows 9999 while the text field keeps the full text.
            cell->stepper()->setValue(int(qMin<qint64>(SupplyModel::leadingInteger(item.recNum), 9999)));
            cell->slider()->setValue(cell->stepper()->value());
            cell->tfNumberOfMatReturn()->setText(item.recNum);
        }
        cell->lblUnitOfMatReturn()->setText(item.packUnit);
        // Numbering is by grid row, from 1, so it shifts when an earlier item is removed.
        cell->lblNbr()->setText(QString::number(row + 1));
        cell->setSliderShown(RecycleSheet::showsSlider(greatest));
        // Each edit goes straight to the parent's model; the cell keeps no quantity of its own.
        connect(cell, &vakoRecycleCellView::quantityChanged, this, [this, position](const QString &recNum) {
            if (m_parentDelegate)
                m_parentDelegate->model().setRecNum(position, recNum);
        });
        connect(cell, &vakoRecycleCellView::removeShownRequested, this,
                [this, cell](bool shown) { showRemove(cell, shown); });
        // Unmarking takes the item out of markedItems(), so this grid reloads without it, and the
        // parent grid redraws its marks.
        connect(cell, &vakoRecycleCellView::removeTapped, this, [this, position] {
            if (!m_parentDelegate)
                return;
            m_parentDelegate->model().unmark(position);
            reloadList();
            m_parentDelegate->reloadGrid();
        });
        return cell;
    });
    buildSubmitView();
}

void vakoMatRecycleModalVC::buildSubmitView()
{
    // A child of the root placed over the grid's area, inset by 10 px. It stays hidden until
    // changeStep brings it in.
    m_submitView = new QWidget(view());
    m_submitView->setObjectName(QStringLiteral("submitView"));
    m_submitView->setAttribute(Qt::WA_StyledBackground);
    m_submitView->setStyleSheet(QStringLiteral("QWidget#submitView { background: rgb(52, 62, 82); border-radius: 5px; }"));
    m_submitView->setGeometry(10, kHeaderHeight + 6, kSheetSize.width() - 20, kSheetSize.height() - kHeaderHeight - 16);

    caption(QStringLiteral("配备单号"), m_submitView, QRect(24, 24, 110, 40));
    m_tfProId = new QLineEdit(m_submitView);
    m_tfProId->setGeometry(140, 24, 420, 40);
    m_tfProId->setPlaceholderText(QStringLiteral("14位配备单号"));
    caption(QStringLiteral("操作工号"), m_submitView, QRect(24, 84, 110, 40));
    m_tfEmpId = new QLineEdit(m_submitView);
    m_tfEmpId->setGeometry(140, 84, 420, 40);
    m_tfEmpId->setPlaceholderText(QStringLiteral("乘务员工号"));
    // data() unwraps the QPointer fields so they can sit in one initializer list.
    for (QLineEdit *field : {m_tfProId.data(), m_tfEmpId.data()})
        field->setStyleSheet(kFieldStyle.arg(QStringLiteral("none")));
    caption(QStringLiteral("舱位"), m_submitView, QRect(24, 144, 110, 40));
    m_segCabinClass = new UISegmentedControl(m_submitView);
    m_segCabinClass->setGeometry(140, 146, 300, 36);
    m_lblFltSegmentTitle = caption(QStringLiteral("航段"), m_submitView, QRect(24, 204, 110, 40));
    m_lblFltSegment = caption(QString(), m_submitView, QRect(140, 204, 420, 40));
    caption(QStringLiteral("备注"), m_submitView, QRect(24, 264, 110, 40));
    m_tfDepict = new UITextView(m_submitView);
    m_tfDepict->setObjectName(QStringLiteral("tfDepict"));
    m_tfDepict->setGeometry(140, 264, 420, 180);
    m_tfDepict->setStyleSheet(QStringLiteral("background: white; color: black; font-size: 16px; border-radius: 5px;"));
    auto *submitButton = SupplyWidgets::barButton(QStringLiteral("提交回收单"), m_submitView);
    submitButton->setBackgroundColor(QColor(230, 90, 40));
    submitButton->setGeometry(140, 470, 420, 48);
    connect(submitButton, &QAbstractButton::clicked, this, [this] { submit(); });
    m_submitView->hide();
}

// Rebuilds the segments for the given mode. It selects the cabin only when the cabin is among
// them; otherwise this call sets no index.
void vakoMatRecycleModalVC::setCabinSegments(bool templateMode, const QString &cabin)
{
    m_segCabinClass->removeAllSegments();
    const QStringList segments = RecycleSheet::cabinSegments(templateMode);
    for (int i = 0; i < segments.size(); ++i)
        m_segCabinClass->insertSegmentWithTitle(segments.at(i), i);
    const int index = int(segments.indexOf(cabin));
    if (index >= 0)
        m_segCabinClass->setSelectedSegmentIndex(index);
}

void vakoMatRecycleModalVC::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // Called first so that the view, and the fields built in viewDidLoad, exist before they are
    // filled.
    view();
    if (!m_parentDelegate)
        return;
    const SupplyModel &model = m_parentDelegate->model();
    const std::optional<SupplyModel::Sheet> &header = model.supplySheet();
    // With a sheet header, the number, cabin, operator and remark come from the stored sheet, and
    // the number and cabin are locked.
    if (header) {
        setCabinSegments(false, model.cabinChoiced());
        m_tfProId->setText(header->proCode);
        m_tfProId->setReadOnly(true);
        m_segCabinClass->setEnabled(false);
        m_lblFltSegment->setText(model.fltSegment().isNull() ? QStringLiteral("") : model.fltSegment());
        m_tfEmpId->setText(header->recUser);
        m_tfDepict->setPlainText(header->depict.isNull() ? QStringLiteral("") : header->depict);
    } else {
        // A sheet written by hand: number, cabin and operator are entered here.
        setCabinSegments(true, model.cabinChoiced());
        m_lblFltSegment->hide();
        m_lblFltSegmentTitle->hide();
    }
    reloadList();
}

void vakoMatRecycleModalVC::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated);
    // The screen's "*" marks show the quantities set here.
    if (m_parentDelegate)
        m_parentDelegate->reloadGrid();
}

// Empty without a parent delegate, which leaves the grid empty.
QList<QPair<int, SupplyModel::Item>> vakoMatRecycleModalVC::matsInStock() const
{
    return m_parentDelegate ? m_parentDelegate->model().markedItems() : QList<QPair<int, SupplyModel::Item>>();
}

void vakoMatRecycleModalVC::reloadList()
{
    // The cells go with the reload, and a 移除 with them.
    if (m_removePutBack)
        m_removePutBack->stop();
    // Cleared before the reload so that showRemove never touches a cell that has gone.
    m_removing = nullptr;
    if (m_colView)
        m_colView->reloadData(int(matsInStock().size()));
}

void vakoMatRecycleModalVC::showRemove(vakoRecycleCellView *cell, bool shown)
{
    // Only one cell shows 移除 at a time: showing it on another cell first hides it on the previous
    // one.
    if (shown && m_removing && m_removing != cell)
        m_removing->setRemoveShown(false);
    cell->setRemoveShown(shown);
    if (shown) {
        m_removing = cell;
        if (!m_removePutBack) {
            // Created once as a child of this controller. The callback reads m_removing at the
            // time of the press, so it hides whichever cell is showing 移除 then.
            m_removePutBack = new RecycleRemovePutBack(
                [this] {
                    if (m_removing)
                        showRemove(m_removing, false);
                },
                this);
        }
        // Presses on this cell's confirm and toggle buttons are let through, so they act on the
        // cell instead of putting it back.
        m_removePutBack->watch(cell->btnConfirmRemove(), cell->btnRemove());
    } else if (m_removing == cell) {
        m_removing = nullptr;
        if (m_removePutBack)
            m_removePutBack->stop();
    }
}

void vakoMatRecycleModalVC::toggleViewMode()
{
    // m_viewMode true means tiles. The button's title names the mode that the next tap switches
    // to.
    m_viewMode = !m_viewMode;
    m_btnViewMode->setTitle(m_viewMode ? QStringLiteral("列表") : QStringLiteral("方块"));
    m_colView->setCellSize(vakoRecycleCellView::sizeFor(m_viewMode ? vakoRecycleCellView::Kind::Tile
                                                                    : vakoRecycleCellView::Kind::Row));
    // The reload recreates every cell through the factory, in the new kind.
    reloadList();
}

void vakoMatRecycleModalVC::changeStep()
{
    // The selected state flips first. Both the transition chosen here and the later completion
    // check read it.
    m_btnStep->setSelected(!m_btnStep->isSelected());
    // Only the submit form's place turns; the header stays, and the item list goes at once when the form comes.
    if (m_btnStep->isSelected()) {
        Transition::animate(m_submitView, Transition::Type::Push, Transition::Subtype::FromBottom, 0.5, [this] {
            m_submitView->show();
            m_submitView->raise();
            m_colView->hide();
        });
    } else {
        // The completion can run after the controller is gone, so it goes through a guarded
        // pointer and reads the step state at that time.
        QPointer<vakoMatRecycleModalVC> self(this);
        Transition::animate(
            m_submitView, Transition::Type::Push, Transition::Subtype::FromTop, 0.5, [this] { m_submitView->hide(); },
            [self] {
                // A step forward meanwhile has the form on show again: the list stays hidden under it.
                if (self && !self->m_btnStep->isSelected())
                    self->m_colView->show();
            });
    }
}

void vakoMatRecycleModalVC::closeMe()
{
    m_closed = true;
    dismissViewControllerAnimated(true);
}

void vakoMatRecycleModalVC::showAlert(const QString &title, const QString &message)
{
    (new UIAlertViewBlock(title, message, {}, QStringLiteral("知道了")))->show();
}

void vakoMatRecycleModalVC::markField(QWidget *field)
{
    field->setStyleSheet(kFieldStyle.arg(QStringLiteral("2px solid orange")));
}

void vakoMatRecycleModalVC::submit()
{
    // Without a parent delegate there is no model or items, so nothing is checked or built.
    if (!m_parentDelegate)
        return;
    const SupplyModel &model = m_parentDelegate->model();
    const QString sheetNumber = m_tfProId->text();
    const QString operatorNumber = m_tfEmpId->text();
    const auto checked = RecycleSheet::checkNumbers(sheetNumber, operatorNumber);
    // A refusal may name a field to flag. A refusal naming neither field flags nothing but still
    // shows its alert.
    if (const auto *refusal = std::get_if<RecycleSheet::Refusal>(&checked)) {
        if (refusal->field == RecycleSheet::Field::SheetNumber)
            markField(m_tfProId);
        else if (refusal->field == RecycleSheet::Field::OperatorNumber)
            markField(m_tfEmpId);
        showAlert(refusal->title, refusal->message);
        return;
    }

    QList<SupplyModel::Item> items;
    for (const auto &entry : matsInStock())
        items.append(entry.second);
    RecycleSheet::Input input;
    // A refusal has already returned above, so checked holds Numbers here. The numbers it returned
    // are used, not the raw field texts.
    const auto &numbers = std::get<RecycleSheet::Numbers>(checked);
    input.sheetNumber = numbers.sheetNumber;
    input.operatorNumber = numbers.operatorNumber;
    // The cabin is the selected segment's title. For a stored sheet, this is the locked cabin
    // selected in viewWillAppear.
    input.cabin = m_segCabinClass->titleForSegmentAtIndex(m_segCabinClass->selectedSegmentIndex());
    input.remark = m_tfDepict->toPlainText();
    input.flightNo = AppGlobals::instance().currentFlightNo();
    const std::optional<QVariantMap> record =
        RecycleSheet::buildRecord(SupplyResources::recycleRecordTemplate(), model.supplySheet(), input, items,
                                  Clock::currentDateTime().date());
    // buildRecord gives no record when there is nothing to recycle, which is reported with
    // nothingToRecycle's title and message.
    if (!record) {
        const RecycleSheet::Refusal none = RecycleSheet::nothingToRecycle();
        showAlert(none.title, none.message);
        return;
    }
    // The key is derived once, before confirming, and that same key is passed to store().
    const QString key = RecycleSheet::recordKey(model.supplySheet(), *record);
    const QString message = RecycleSheet::confirmMessage(
        RecycleSheet::flightText(input.flightNo, m_lblFltSegment->text()), record->value(QStringLiteral("Cabin")).toString(),
        record->value(QStringLiteral("ProCode")).toString());
    QPointer<vakoMatRecycleModalVC> self(this);
    // Index 1 is taken as 确认提交, with 返回修改 as the other choice. The record is captured by value so
    // the callback can use it after submit returns.
    auto *confirm = new UIAlertViewBlock(
        QStringLiteral("请确认回收信息"), message,
        [self, record = *record, key](int index) {
            if (self && index == 1)
                self->store(record, key);
        },
        QStringLiteral("返回修改"), {QStringLiteral("确认提交")});
    confirm->show();
}

// Saves the record in the supply-recycle queue under the key. On failure the sheet stays open, so
// the crew can submit again.
void vakoMatRecycleModalVC::store(const QVariantMap &record, const QString &key)
{
    DictManager queue(QString::fromLatin1(QueueFiles::SupplyRecycle));
    if (!queue.saveData(record, key)) {
        qCWarning(lcForms) << "recycling sheet could not be stored";
        showAlert(QStringLiteral("保存失败"), QStringLiteral("记录未能保存，请重试。"));
        return;
    }
    showAlert(QStringLiteral("保存成功"), QStringLiteral("机供品回收单己记录！\n请在航班到港后提交服务器。"));
    closeMe();
}
