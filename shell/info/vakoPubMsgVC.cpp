/*
 * Builds and drives the notice screen. loadView lays out a dark overlay over a background picture;
 * the overlay holds the title, the date, the editable notice text, a read-only second text and a
 * page control. refresh reloads the notices from the store and shows the one at the page control's
 * current page. Swipes go through handleSwipeFrom to turnPage, which moves the page inside a cube
 * transition and then refreshes. Edits reach the shown notice through textViewDidChange, and
 * refresh blocks the text view's signals so that loading a notice is not taken for an edit.
 */
#include "shell/info/vakoPubMsgVC.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/SwipeRecognizer.h"
#include "shell/frame/MainFrameRules.h"
#include "store/core/StoreEvents.h"
#include "sync/DataManager.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

// A swipe: mostly sideways and at least this far.
const int kSwipeDistance = 60;

} // namespace

vakoPubMsgVC::vakoPubMsgVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("信息发布"));
}

void vakoPubMsgVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(nibName());
    w->resize(logicalSize());

    // The picture stays out of the layout; viewDidLayoutSubviews sizes it to the whole view and
    // sends it to the back.
    m_backgoundImageView = new UIImageView(w);
    m_backgoundImageView->setObjectName(QStringLiteral("backgoundImageView"));
    m_backgoundImageView->setContentMode(UIImageView::ContentMode::ScaleAspectFill);

    auto *root = new QVBoxLayout(w);
    root->setContentsMargins(60, 40, 60, 30);

    m_overlay = new QWidget(w);
    m_overlay->setObjectName(QStringLiteral("overlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    auto *box = new QVBoxLayout(m_overlay);
    box->setContentsMargins(36, 28, 36, 24);
    box->setSpacing(10);

    auto *head = new QHBoxLayout;
    m_lblTitle = new QLabel(m_overlay);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setWordWrap(true);
    m_lblTitle->setStyleSheet(QStringLiteral("color: white; font-size: 26px; font-weight: bold;"));
    head->addWidget(m_lblTitle, 1);
    auto *editLabel = new QLabel(QStringLiteral("编辑"), m_overlay);
    editLabel->setStyleSheet(QStringLiteral("color: #c8d6ea; font-size: 15px;"));
    m_swEdit = new UISwitch(m_overlay);
    m_swEdit->setObjectName(QStringLiteral("swEdit"));
    head->addWidget(editLabel);
    head->addWidget(m_swEdit);
    box->addLayout(head);

    m_lblDate = new QLabel(m_overlay);
    m_lblDate->setObjectName(QStringLiteral("lblDate"));
    m_lblDate->setStyleSheet(QStringLiteral("color: #9fb4d0; font-size: 15px;"));
    box->addWidget(m_lblDate);

    // One style serves both text areas; %1 is the font size, 19 pixels for the notice text and 16
    // for the second text.
    const QString textStyle = QStringLiteral("QAbstractScrollArea { background: rgba(255, 255, 255, 20); color: white;"
                                             " border: none; border-radius: 8px; padding: 8px; font-size: %1px; }");
    m_txtContent = new UITextView(m_overlay);
    m_txtContent->setObjectName(QStringLiteral("txtContent"));
    m_txtContent->setStyleSheet(textStyle.arg(19));
    // A stretch of 3 against the second text's 1 gives the notice text three parts of the spare
    // height to the other's one.
    box->addWidget(m_txtContent, 3);

    m_txtOtherMessage = new SelectionDragEnds<QTextEdit>(m_overlay);
    m_txtOtherMessage->setObjectName(QStringLiteral("txtOtherMessage"));
    m_txtOtherMessage->setReadOnly(true);
    m_txtOtherMessage->setStyleSheet(textStyle.arg(16));
    box->addWidget(m_txtOtherMessage, 1);

    m_pageCtl = new PageControl(m_overlay);
    m_pageCtl->setObjectName(QStringLiteral("pageCtl"));
    box->addWidget(m_pageCtl, 0, Qt::AlignHCenter);

    root->addWidget(m_overlay);
    setView(w);
}

void vakoPubMsgVC::viewDidLoad()
{
    m_overlay->setStyleSheet(
        QStringLiteral("QWidget#overlay { background: rgba(10, 18, 32, 190); border-radius: 20px; }"));
    // Editing starts off; the switch turns it on.
    m_txtContent->setReadOnly(!m_swEdit->isOn());
    connect(m_swEdit, &UISwitch::valueChanged, this, [this] { toggleEditMode(); });
    connect(m_txtContent, &QPlainTextEdit::textChanged, this, [this] { textViewDidChange(m_txtContent); });
    // A reset from the settings deletes the notices; the screen may be on show behind the settings, and a notice
    // still shown there must not take the crew's edits.
    connect(&StoreEvents::instance(), &StoreEvents::storeReset, this, [this] { refresh(); });
    // A swipe anywhere on the screen turns the page, on the notice text too unless it is being edited: a drag there
    // then selects.
    auto *swipes = new SwipeRecognizer(view());
    swipes->setMinimumDistance(kSwipeDistance);
    // The notice text is excluded only while it is editable and the press lands on it or inside
    // it; while it is read-only it swipes like the rest of the screen.
    swipes->setExcluded([this](const QWidget *pressed) {
        return m_txtContent && !m_txtContent->isReadOnly() && pressed &&
               (pressed == m_txtContent || m_txtContent->isAncestorOf(pressed));
    });
    connect(swipes, &SwipeRecognizer::swiped, this, [this](int direction) { handleSwipeFrom(direction); });
}

void vakoPubMsgVC::viewWillAppear(bool)
{
    // The screen covers the frame's background with its own: the picture the crew chose, as everywhere.
    const qint64 index = UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("settings_background_pic"));
    m_backgoundImageView->setImage(Images::imageNamed(MainFrameRules::backgroundPicture(index)));
    // The screen reloads on every appearance, so notices synced while it was away show up.
    refresh();
}

void vakoPubMsgVC::viewDidLayoutSubviews()
{
    m_backgoundImageView->setGeometry(view()->rect());
    // Lowering the picture keeps it beneath the overlay, whatever order the children were raised
    // in.
    m_backgoundImageView->lower();
}

void vakoPubMsgVC::refresh()
{
    // The screen may outlive its view; a reset of the store then has nothing to show.
    if (!isViewLoaded())
        return;
    DataManager dm;
    m_msgStack = dm.GetProductByTitle(QStringLiteral(""));
    // Showing a notice is no edit of it.
    const QSignalBlocker blocker(m_txtContent);
    if (!m_msgStack.isEmpty()) {
        m_pageCtl->setNumberOfPages(int(m_msgStack.size()));
        // The notice index follows the page control; msg() and textViewDidChange read it, and both
        // check it against the list's size.
        m_msg = m_pageCtl->currentPage();
        const _ProductEntity &shown = m_msgStack.at(*m_msg);
        m_lblTitle->setText(shown.title);
        m_lblDate->setText(shown.startDate);
        m_txtContent->setPlainText(shown.description);
        m_txtOtherMessage->setPlainText(shown.otherMessage);
    } else {
        // Nothing of the notices shown before stays: after a reset they are gone from the store.
        m_pageCtl->setNumberOfPages(0);
        m_lblTitle->setText(QStringLiteral("没有下载新的信息"));
        m_lblDate->clear();
        m_txtContent->setPlainText(QStringLiteral("请先同步一个航班数据。"));
        m_txtOtherMessage->clear();
    }
}

std::optional<_ProductEntity> vakoPubMsgVC::msg() const
{
    // The size check matters after a reset: the list is empty, m_msg keeps its last value, and
    // this returns nullopt.
    if (!m_msg || *m_msg >= m_msgStack.size())
        return std::nullopt;
    return m_msgStack.at(*m_msg);
}

void vakoPubMsgVC::handleSwipeFrom(int direction)
{
    // Paging wraps around. With 3 pages, a right swipe on page 2 goes to page 0 and a left swipe
    // on page 0 goes to page 2. With no pages, both directions give page 0.
    const int pages = m_pageCtl->numberOfPages();
    const int page = m_pageCtl->currentPage();
    // Up and down swipes do nothing.
    if (direction == SwipeRight)
        turnPage(1, page + 1 >= pages ? 0 : page + 1);
    else if (direction == SwipeLeft)
        turnPage(-1, page - 1 < 0 ? qMax(0, pages - 1) : page - 1);
}

void vakoPubMsgVC::flipPage(int direction)
{
    // No page is passed, so the page control stays where it is and the turn only reloads the
    // current notice.
    turnPage(direction, std::nullopt);
}

void vakoPubMsgVC::turnPage(int direction, std::optional<int> page)
{
    Turn turn;
    turn.type = Transition::Type::Cube;
    turn.subtype = direction >= 1 ? Transition::Subtype::FromLeft : Transition::Subtype::FromRight;
    turn.seconds = 0.5;
    // The turn is recorded before the animation runs, so lastTurn already reports it while it
    // plays.
    m_lastTurn = turn;
    Transition::animate(m_overlay, turn.type, turn.subtype, turn.seconds, [this, page] {
        // The page moves only inside the animation's callback, and refresh then reads the new
        // page.
        if (page)
            m_pageCtl->setCurrentPage(*page);
        refresh();
    });
}

void vakoPubMsgVC::toggleEditMode(QObject *)
{
    m_txtContent->setReadOnly(!m_swEdit->isOn());
}

void vakoPubMsgVC::textViewDidChange(UITextView *textView)
{
    // Changes are ignored when no notice is shown or the index is past the list, for example when
    // the placeholder text is edited after a reset emptied the list.
    if (!m_msg || *m_msg >= m_msgStack.size() || !textView)
        return;
    // At each change the shown notice's record takes the whole current text.
    m_msgStack[*m_msg].updateContent(textView->toPlainText());
}
