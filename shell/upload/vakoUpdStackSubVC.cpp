/*
 * Runs the offline upload screen. loadView builds a toolbar (返回, 编辑, 添加, 提交), the grouped record
 * table, a read-only log and a mouse-transparent area over the table for the sliding information
 * panel, and a resize callback places them all. viewDidLoad reads the queue files and group names
 * and wires the submitter's signals to ProgressHUD and the log; viewWillAppear reads the queues
 * and rebuilds the table. m_tableData is read again by loadQueue after each appearance, delete and
 * finished submission. sections() turns it into table sections, and row buttons and deletes index
 * it by kind and row. When the queues are empty or unreadable the panel shows, but not while a
 * success or error verdict is still in ProgressHUD.
 */
#include "shell/upload/vakoUpdStackSubVC.h"

#include "platform/frame/RecordEditor.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/widgets/SlidingInfoPanel.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/frame/ScrollingForm.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/Logging.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIButton.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadQueue.h"
#include "sync/upload/UploadSubmitter.h"
#include "platform/widgets/UIAlertViewBlock.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextEdit>
#include <QTimer>

namespace
{
// The toolbar is fixed at the top and the log at the bottom, and the table and info area take what
// is left. For example, a view 768 high gives a table 768 − 50 − 150 = 568 high.
constexpr int kToolbarHeight = 50;
constexpr int kLogHeight = 150;

// Keeps the table, log and information area fitted to the view.
class UpdStackView : public QWidget
{
public:
    using QWidget::QWidget;
    // Set once in loadView; each resize of the root then lays out every child again.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};
} // namespace

// The title is set here because loadView copies it into the toolbar caption; a title set after the
// view is built would not reach that label.
vakoUpdStackSubVC::vakoUpdStackSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("离线数据上传"));
}

vakoUpdStackSubVC::~vakoUpdStackSubVC() = default;

// Answers 0 until viewDidLoad has created the submitter.
unsigned int vakoUpdStackSubVC::groupIndex() const
{
    return m_submitter ? unsigned(m_submitter->groupIndex()) : 0;
}

// Every toolbar button gets one look and an 80×40 size at y 5. The x argument matters only for 返回,
// since the resize callback moves the other three to the right edge.
UIButton *vakoUpdStackSubVC::toolbarButton(const QString &title, int x)
{
    auto *button = new UIButton(m_toolbar);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(255, 255, 255, 120), UIButton::Highlighted);
    QFont f = button->font();
    f.setPixelSize(18);
    button->setTitleFont(f);
    button->setGeometry(x, 5, 80, 40);
    return button;
}

void vakoUpdStackSubVC::loadView()
{
    auto *root = new UpdStackView;
    // The object name is the nib name so that the ID selector below tints only the root; a plain
    // QWidget selector would also match every child widget.
    root->setObjectName(nibName());
    root->resize(logicalSize());
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("QWidget#%1 { background: rgba(0, 0, 0, 150); }").arg(nibName()));

    m_toolbar = new QWidget(root);
    m_toolbar->setObjectName(QStringLiteral("toolbarView"));
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar->setStyleSheet(QStringLiteral("QWidget#toolbarView { background: rgba(20, 20, 20, 220); }"));
    auto *back = toolbarButton(QStringLiteral("返回"), 10);
    back->setObjectName(QStringLiteral("btnBack"));
    // Each action receives its own button as the sender.
    connect(back, &QAbstractButton::clicked, this, [this, back] { turnBack(back); });
    auto *caption = new QLabel(title(), m_toolbar);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont cf = caption->font();
    cf.setPixelSize(20);
    caption->setFont(cf);
    m_btnEdit = toolbarButton(QStringLiteral("编辑"), 0);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    // The edit button's title, not the table's state, tells enterEditMode which way to switch.
    connect(m_btnEdit, &QAbstractButton::clicked, this, [this] { enterEditMode(m_btnEdit); });
    auto *add = toolbarButton(QStringLiteral("添加"), 0);
    add->setObjectName(QStringLiteral("btnAdd"));
    connect(add, &QAbstractButton::clicked, this, [this, add] { btnAddPress(add); });
    auto *submit = toolbarButton(QStringLiteral("提交"), 0);
    submit->setObjectName(QStringLiteral("btnSubmit"));
    submit->setBackgroundColor(QColor(255, 165, 0));
    submit->setTitleColor(QColor(0x33, 0x33, 0x33));
    submit->setCornerRadius(8);
    connect(submit, &QAbstractButton::clicked, this, [this, submit] { btnSubmitPress(submit); });

    m_table = new UploadTableView(root);
    m_table->setObjectName(QStringLiteral("theTableView"));

    m_log = new SelectionDragEnds<QTextEdit>(root);
    m_log->setObjectName(QStringLiteral("txtViewLog"));
    m_log->setReadOnly(true);
    m_log->setStyleSheet(
        QStringLiteral("QTextEdit { background: rgba(0, 0, 0, 150); color: rgb(210, 230, 210); border: none; }"));
    QFont lf = m_log->font();
    lf.setPixelSize(14);
    m_log->setFont(lf);

    // Made after the table, so it lies above it, and transparent to the mouse, so taps still reach
    // the rows under the panel it hosts.
    m_infoView = new QWidget(root);
    m_infoView->setObjectName(QStringLiteral("infoView"));
    m_infoView->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Worked for a width of 1024: the caption spans 362–662, 提交 sits at 934, 添加 at 844 and 编辑 at
    // 754, each 90 apart from the right edge. The info panel is centred across the info area, with
    // its top 40 above the middle, which centres an 80-high panel.
    root->onResize = [this, root, caption, add, submit] {
        const int w = root->width();
        const int h = root->height();
        m_toolbar->setGeometry(0, 0, w, kToolbarHeight);
        caption->setGeometry(w / 2 - 150, 5, 300, 40);
        submit->move(w - 90, 5);
        add->move(w - 180, 5);
        m_btnEdit->move(w - 270, 5);
        // qMax keeps the table height from going negative when the view is under 200 high.
        m_table->setGeometry(0, kToolbarHeight, w, qMax(0, h - kToolbarHeight - kLogHeight));
        m_log->setGeometry(0, h - kLogHeight, w, kLogHeight);
        m_infoView->setGeometry(m_table->geometry());
        if (m_infoPanel)
            m_infoPanel->move((m_infoView->width() - m_infoPanel->width()) / 2, (m_infoView->height() - 80) / 2);
    };
    // root->resize ran before onResize was set, so the first layout is applied by hand.
    root->onResize();
    setView(root);
}

void vakoUpdStackSubVC::viewDidLoad()
{
    // commitDelete picks a file by the table's section index, so this list and the loaded queues
    // are read as sharing one kind order.
    m_savedDataFiles = UploadPayload::savedDataFiles();
    m_groupName = UploadPayload::groupNames();
    m_dictManager = std::make_unique<DictManager>();

    m_submitter = new UploadSubmitter(this);
    connect(m_submitter, &UploadSubmitter::busy, this, [](const QString &status, bool masked) {
        ProgressHUD::showWithStatus(status, masked ? ProgressHUD::MaskType::Gradient : ProgressHUD::MaskType::None);
    });
    connect(m_submitter, &UploadSubmitter::succeeded, this,
            [](const QString &message) { ProgressHUD::showSuccessWithStatus(message); });
    connect(m_submitter, &UploadSubmitter::failed, this,
            [](const QString &message, double seconds) { ProgressHUD::showErrorWithStatus(message, seconds); });
    connect(m_submitter, &UploadSubmitter::dismissRequested, this, [] { ProgressHUD::dismiss(); });
    connect(m_submitter, &UploadSubmitter::logChanged, this, [this](const QString &log) { m_log->setPlainText(log); });
    // After a submission the queues are read again, which may bring the empty panel;
    // showEmptyPanel holds it back while the HUD still shows the verdict.
    connect(m_submitter, &UploadSubmitter::finished, this, [this] {
        loadQueue();
        reloadTable();
    });

    // The table only reports touches; this screen does the opening and deleting.
    m_table->onRowButton = [this](UIButton *button) { btnEditPress(button); };
    m_table->onCommitDelete = [this](int section, int row) { commitDelete(section, row); };
}

void vakoUpdStackSubVC::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // view() is called for its effect alone, so that m_table and m_btnEdit exist before they are
    // used below.
    view();
    loadQueue();
    // Each appearance starts out of edit mode, and the button title is reset with it because
    // enterEditMode decides by that title.
    m_table->setEditing(false, false);
    m_btnEdit->setTitle(QStringLiteral("编辑"));
    // Read before reloadTable, since sections() builds the row text with it.
    m_codeMapping = UploadRowText::codeMappingFromResource();
    reloadTable();
}

void vakoUpdStackSubVC::loadQueue()
{
    QStringList unreadable;
    // m_unreadableFiles is replaced on every read, so a file that reads again drops out of the
    // panel.
    m_tableData = UploadQueue::loadQueue(&unreadable);
    m_unreadableFiles = unreadable;
    // The panel shows when any file failed or every queue is empty; otherwise any panel that is
    // showing goes.
    if (!unreadable.isEmpty() || UploadQueue::isAllEmpty(m_tableData))
        showEmptyPanel();
    else
        hideInfoPanel();
}

void vakoUpdStackSubVC::hideInfoPanel()
{
    // Deleting through the QPointer does nothing when no panel exists. Clearing the wait makes a
    // pending overlayGone return early, so a panel held back for the HUD does not come later.
    delete m_infoPanel;
    m_waitingForOverlay = false;
}

void vakoUpdStackSubVC::showEmptyPanel()
{
    view();
    // A submission's verdict still in the overlay is read first; the panel follows once it is gone, so
    // the two never lie over each other.
    const ProgressHUD::State overlay = ProgressHUD::state();
    QWidget *hud = ProgressHUD::panel();
    // Only a success or error verdict defers the panel; a busy status does not.
    if (hud && (overlay == ProgressHUD::State::Success || overlay == ProgressHUD::State::Error)) {
        delete m_infoPanel;
        // The flag keeps the filter and the destroyed connection from being added twice while one
        // wait runs, and UniqueConnection guards the connection as well.
        if (!m_waitingForOverlay) {
            m_waitingForOverlay = true;
            hud->installEventFilter(this);
            // An overlay deleted along with its window is never hidden: its end counts as going too. Queued,
            // so the overlay is not asked about while it is being destroyed.
            connect(hud, &QObject::destroyed, this, &vakoUpdStackSubVC::overlayGone,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        }
        return;
    }
    // Any earlier panel goes first, so only one panel shows at a time.
    delete m_infoPanel;
    if (!m_unreadableFiles.isEmpty()) {
        // Records the list cannot show are not "no records": the panel names the files, a little longer
        // than the empty-queue panel, and comes back whenever the queues are read again.
        m_infoPanel = SlidingInfoPanel::showIn(m_infoView, QStringLiteral("离线记录文件无法读取，记录已保留"),
                                               m_unreadableFiles.join(QStringLiteral("、")),
                                               Images::imageNamed(QStringLiteral("exclamation.png")), 6000,
                                               QSize(560, 96));
        return;
    }
    m_infoPanel = SlidingInfoPanel::showIn(m_infoView, QStringLiteral("暂无上传记录."), QString(),
                                           Images::imageNamed(QStringLiteral("exclamation.png")), 3000);
}

bool vakoUpdStackSubVC::eventFilter(QObject *watched, QEvent *event)
{
    // Only the HUD's hide counts, and only while a wait is armed. The filter removes itself, so
    // later hides of the same HUD are not seen.
    if (m_waitingForOverlay && event->type() == QEvent::Hide && watched == ProgressHUD::panel()) {
        watched->removeEventFilter(this);
        // Queued: the overlay finishes hiding before the panel comes.
        QMetaObject::invokeMethod(this, [this] { overlayGone(); }, Qt::QueuedConnection);
    }
    // The event is always passed on and never consumed here.
    return ViewController::eventFilter(watched, event);
}

void vakoUpdStackSubVC::overlayGone()
{
    // Both the hide and the destroyed signal can lead here; the first one clears the flag, so the
    // second returns.
    if (!m_waitingForOverlay)
        return;
    m_waitingForOverlay = false;
    // The queues are checked again, since a reload during the wait may have filled them; with
    // records present no panel comes.
    if (!m_unreadableFiles.isEmpty() || UploadQueue::isAllEmpty(m_tableData))
        showEmptyPanel();
}

QList<UploadTableView::Section> vakoUpdStackSubVC::sections() const
{
    QList<UploadTableView::Section> list;
    // Row button titles depend on edit mode, so sections built while editing differ from those
    // built outside it.
    const bool editing = m_table && m_table->isEditing();
    for (int kind = 0; kind < m_tableData.size(); ++kind) {
        UploadTableView::Section section;
        // value() gives an empty title for a kind without a group name.
        section.title = m_groupName.value(kind);
        section.buttonTitle = UploadRowText::rowButtonTitle(kind, editing);
        // Each record is read as a map, and the section keeps the queue's row order, which
        // btnEditPress and commitDelete rely on when they index by row.
        for (const QVariant &record : m_tableData.at(kind))
            section.rows.append(UploadRowText::rowFor(kind, record.toMap(), m_codeMapping));
        list.append(section);
    }
    return list;
}

void vakoUpdStackSubVC::reloadTable()
{
    // The current mode is applied again so the rebuilt rows match it; per the table's header, this
    // also puts back any 删除 that was out.
    m_table->setSections(sections());
    m_table->reloadData();
    m_table->setEditing(m_table->isEditing(), false);
}

void vakoUpdStackSubVC::turnBack(QObject *sender)
{
    if (m_delegate)
        m_delegate->switchBack(sender);
}

void vakoUpdStackSubVC::enterEditMode(QObject *sender)
{
    Q_UNUSED(sender);
    if (m_btnEdit->currentTitle() == QStringLiteral("编辑")) {
        m_table->setEditing(true, true);
        m_btnEdit->setTitle(QStringLiteral("完成"));
    } else {
        m_table->setEditing(false, true);
        m_btnEdit->setTitle(QStringLiteral("编辑"));
    }
    // The enrolment rows gain or lose their button.
    if (m_table->numberOfSections() > 0) {
        m_table->reloadSections({0, 4, 5, 6}, sections(), true);
        m_table->setEditing(m_table->isEditing(), false);
    } else {
        reloadTable();
    }
}

void vakoUpdStackSubVC::commitDelete(int section, int row)
{
    // A section without a queue file is ignored.
    if (section < 0 || section >= m_savedDataFiles.size())
        return;
    m_dictManager->setDataFile(m_savedDataFiles.at(section));
    // The row is clamped to 0 before the unsigned cast, so a negative row cannot wrap to a huge
    // number. A failed delete is only logged; the queue is read again either way, so the table
    // follows the files.
    if (!m_dictManager->delByRowNo(quint64(qMax(0, row))))
        qCWarning(lcSync) << "queued record not deleted:" << section << row;
    loadQueue();
    reloadTable();
}

void vakoUpdStackSubVC::btnAddPress(QObject *sender)
{
    Q_UNUSED(sender);
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("添加离线记录"), QStringLiteral("请选择需要添加的离线记录类型!"),
        [this](int index) {
            if (!m_delegate)
                return;
            if (index == 1) {
                AppGlobals::instance().setSelectedPassenger(nullptr);
                m_delegate->switchView(18);
            } else if (index == 2) {
                m_delegate->switchView(27);
            }
        },
        QStringLiteral("取消"), {QStringLiteral("入会申请单"), QStringLiteral("机供品配备单")});
    alert->show();
}

void vakoUpdStackSubVC::btnEditPress(UIButton *sender)
{
    if (!sender || !m_delegate)
        return;
    // The tag holds both the kind and the row; a pair outside the loaded queues is ignored.
    const auto [kind, row] = UploadRowText::kindAndRowOfTag(sender->tag());
    if (kind < 0 || kind >= m_tableData.size() || row < 0 || row >= m_tableData.at(kind).size())
        return;
    const QVariant record = m_tableData.at(kind).at(row);
    MainFrameServices *frame = m_delegate;
    switch (kind) {
    // The form gets the record before it is pushed, so it opens filled. Its paging view shows one
    // 768×816 page at a time over content three pages high (3 × 816 = 2448).
    case UploadKind::MembershipApplication: {
        ViewController *form = ScreenRegistry::create(QStringLiteral("Member_iPad"), frame);
        if (auto *editor = dynamic_cast<RecordEditor *>(form))
            editor->setRawData(record);
        if (auto *paged = dynamic_cast<ScrollingForm *>(form)) {
            PagingScrollView *scroll = paged->scrollView();
            scroll->setPagingEnabled(true);
            scroll->setScrollEnabled(true);
            scroll->setShowsIndicators(false);
            scroll->setGeometry(0, 0, 768, 816);
            scroll->setContentSize(QSize(768, 2448));
        }
        // View 3 is switched to before the push, so the form lands on that view's navigation
        // stack.
        frame->switchView(3);
        frame->subNavCntlr()->pushViewController(form, NavigationController::ghostTransition(0.3));
        break;
    }
    case UploadKind::UpgradeInvoice: {
        ViewController *invoice = ScreenRegistry::create(QStringLiteral("SeatUpgInvoice_iPad"), frame);
        if (auto *editor = dynamic_cast<RecordEditor *>(invoice))
            editor->setRawData(record);
        frame->switchView(3);
        frame->subNavCntlr()->pushViewController(invoice, NavigationController::ghostTransition(0.3));
        break;
    }
    // Here the screen already exists. View 25 is switched to, and the visible controller takes the
    // record only when it is a RecordEditor registered as Shopping_iPad; it then reloads.
    case UploadKind::ShoppingOrder:
        frame->switchView(25);
        if (auto *shopping = dynamic_cast<RecordEditor *>(frame->subNavCntlr()->visibleViewController());
            shopping && ScreenRegistry::isScreen(frame->subNavCntlr()->visibleViewController(),
                                                 QStringLiteral("Shopping_iPad"))) {
            shopping->setRawData(record);
            shopping->reloadData();
        }
        break;
    // The same as above for view 26, except that the target is the sub-menu tab's selected
    // controller and no reload follows setRawData.
    case UploadKind::SupplyRecycle:
        frame->switchView(26);
        if (auto *supply = dynamic_cast<RecordEditor *>(frame->subMenuTabCntlr()->selectedViewController());
            supply && ScreenRegistry::isScreen(frame->subMenuTabCntlr()->selectedViewController(),
                                               QStringLiteral("AirSupply_iPad")))
            supply->setRawData(record);
        break;
    default:
        break;
    }
}

void vakoUpdStackSubVC::btnSubmitPress(QObject *sender)
{
    Q_UNUSED(sender);
    // A second press while a submission runs does nothing.
    if (!m_delegate || !m_submitter || m_submitter->isRunning())
        return;
    // A failed server check is reported through the delegate, and nothing starts.
    const ServerCheckResult check = m_delegate->checkServer();
    if (!check.ok) {
        m_delegate->downLoadFailed(check.message);
        return;
    }
    // The chain's overlay takes the middle of the screen; the panel comes back when it is done.
    if (m_submitter->start())
        hideInfoPanel();
}
