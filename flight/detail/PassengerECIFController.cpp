/*
 * Builds one history tab of the passenger detail pane inside a paging scroll view. viewDidLoad
 * copies the selected passenger from AppGlobals, loadECIFInfo queries DataManager for the records
 * of the view type, and displayData turns them into widgets: an empty-state label and button,
 * laid-out preference rows, one page per event or complaint, the baggage view, or the function
 * buttons. Every button click funnels into run(), which checks identity documents for the actions
 * that need them and then asks the delegate to switch screens. m_viewType must be set before the
 * view loads, since both the reads and the layout branch on it.
 */
#include "flight/detail/PassengerECIFController.h"

#include "flight/detail/DetailStyle.h"
#include "flight/detail/PassengerBaggageView.h"
#include "flight/detail/PassengerComplainView.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/Images.h"
#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/ImageResources.h"
#include "store/AppGlobals.h"
#include "store/Common.h"
#include "sync/DataManager.h"

#include <QFontMetricsF>

using namespace EcifLayout;

namespace
{

QImage tagIcon(int index)
{
    // Built once, on the first call, and shared by the empty-state and function buttons; every
    // icon is scaled to 38 by 38.
    static const TagIcons icons;
    return icons.getIcon(index, QSizeF(38, 38));
}

} // namespace

PassengerECIFController::PassengerECIFController(QObject *parent) : ViewController(QString(), parent) {}

void PassengerECIFController::loadView()
{
    m_ECIFview = new PagingScrollView;
    m_ECIFview->setObjectName(QStringLiteral("ECIFview"));
    m_ECIFview->resize(kPageWidth, kPageHeight);
    m_ECIFview->setStyleSheet(QStringLiteral("background: transparent;"));
    m_ECIFview->viewport()->setAutoFillBackground(false);
    m_ECIFview->setShowsIndicators(false);
    // Content starts exactly page-sized, so nothing scrolls until a show method sets a larger
    // content size.
    m_ECIFview->setContentSize(QSize(kPageWidth, kPageHeight));
    setView(m_ECIFview);
}

void PassengerECIFController::viewDidLoad()
{
    // When no passenger is selected the member keeps the value it already had.
    if (const auto selected = AppGlobals::instance().selectedPassenger())
        m_passengerInfoEntity = *selected;
    loadECIFInfo();
    displayData();
}

void PassengerECIFController::loadECIFInfo()
{
    // Cleared first so a query that returns nothing leaves nullopt, never the records of an
    // earlier call.
    m_viewData.reset();
    const AppGlobals &g = AppGlobals::instance();
    const QString psgId = m_passengerInfoEntity.ID;
    DataManager dm;
    switch (m_viewType) {
    case Preferences:
        // An empty list is never stored: an empty query and no query both end as nullopt, which is
        // what displayData tests. Preferences are the only query that also takes the current
        // flight number.
        if (auto r = dm.GetPassnegerPreference(g.currentFlightNo(), g.currentFlightType(), psgId); !r.isEmpty())
            m_viewData = Records(std::move(r));
        break;
    case Events:
        if (auto r = dm.GetPassnegerSvcEvent(g.currentFlightType(), psgId); !r.isEmpty())
            m_viewData = Records(std::move(r));
        break;
    case Complaints:
        if (auto r = dm.GetPassnegerComplain(g.currentFlightType(), psgId); !r.isEmpty())
            m_viewData = Records(std::move(r));
        break;
    default:
        break;
    }
}

void PassengerECIFController::displayData()
{
    // Makes sure the view exists, since m_ECIFview is created by loadView and everything below
    // adds to its widget.
    view();
    // The empty state wins only when the view type has one and no records were read; the std::get
    // calls below then read the list matching the type that loadECIFInfo stored.
    if (hasEmptyState(m_viewType) && !m_viewData) {
        showEmptyState();
    } else {
        switch (m_viewType) {
        case Preferences:
            showPreferences(std::get<QList<_PsgPreference>>(*m_viewData));
            break;
        case Baggage:
            showBaggage();
            break;
        case Events:
            showPages(std::get<QList<_ServiceEvent>>(*m_viewData));
            break;
        case Functions:
            showFunctions();
            break;
        case Complaints:
            showPages(std::get<QList<_PsgComplain>>(*m_viewData));
            break;
        default:
            break;
        }
    }
    DetailStyle::whitenLabels(m_ECIFview->widget());
}

void PassengerECIFController::showEmptyState()
{
    const EmptyState empty = emptyState(m_viewType);
    QWidget *content = m_ECIFview->widget();
    QLabel *label =
        DetailStyle::label(content, QStringLiteral("lblEmpty"), emptyLabelFrame(), empty.fontSize, empty.text);
    label->setAlignment(Qt::AlignCenter);
    if (empty.buttonTitle.isEmpty())
        return;
    auto *button = new UIButton(content);
    button->setObjectName(QStringLiteral("btnEmpty"));
    button->setGeometry(emptyButtonFrame());
    button->setBackgroundImage(Images::imageNamed(QStringLiteral("btn_back_gray.png")));
    button->setTitle(empty.buttonTitle);
    button->setTitleColor(Qt::black);
    button->setTitleFont(DetailStyle::font(24));
    button->setImage(tagIcon(empty.icon));
    const Action action = empty.action;
    // The action is captured by value, so the click goes through run() and gets the same
    // identity-document check as the public add methods.
    connect(button, &UIButton::clicked, this, [this, action] { run(action); });
}

void PassengerECIFController::showPreferences(const QList<_PsgPreference> &records)
{
    QWidget *content = m_ECIFview->widget();
    const QFontMetricsF metrics(DetailStyle::font(20));
    // Hands preferencesLayout a width and one line's height for any text, measured in the same
    // font the wide text boxes use.
    const Measure measure = [&metrics](const QString &text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.lineSpacing());
    };
    // The records follow one another down the view, which scrolls when they need more than its height.
    QList<QVariantMap> preferences;
    for (const _PsgPreference &record : records)
        preferences << record.printAvailablePreference();
    const PreferencesPage page = preferencesLayout(preferences, measure);
    for (const PrefItem &item : page.items) {
        DetailStyle::label(content, QStringLiteral("prefTitle"), item.titleFrame, 22, item.title);
        if (!item.wide) {
            DetailStyle::label(content, QStringLiteral("prefValue"), item.valueFrame, 22, item.value);
            continue;
        }
        // Wide values get a read-only, frameless text box in place of a label, so long text wraps
        // inside valueFrame.
        auto *text = new SelectionDragEnds<QTextEdit>(content);
        text->setObjectName(QStringLiteral("prefText"));
        text->setReadOnly(true);
        text->setFrameShape(QFrame::NoFrame);
        text->setFont(DetailStyle::font(20));
        text->setStyleSheet(QStringLiteral("QTextEdit { color: white; background: transparent; }"));
        // The text starts at the view's own edge, as the labels beside it do.
        text->document()->setDocumentMargin(0);
        text->setGeometry(item.valueFrame);
        text->setPlainText(item.value);
    }
    // The layout's content size replaces the page-sized one from loadView, letting the view scroll
    // down through all records.
    m_ECIFview->setContentSize(page.contentSize);
}

void PassengerECIFController::showBaggage()
{
    auto *bags = new PassengerBaggageView(m_ECIFview->widget());
    // The tag text is followed by kClaimLines newline characters, e.g. with 2 the label holds the
    // tag and then two empty lines.
    bags->lblClaimAirport->setText(m_passengerInfoEntity.BAGTAG + QString(PassengerBaggageView::kClaimLines, u'\n'));
    bags->lblPieces->setText(QStringLiteral("%1件").arg(m_passengerInfoEntity.BAG_PC));
    bags->lblWeight->setText(QStringLiteral("%1公斤").arg(m_passengerInfoEntity.BAG_WT));
}

template <typename Record> void PassengerECIFController::showPages(const QList<Record> &records)
{
    QWidget *content = m_ECIFview->widget();
    // Each record gets one page; every page's page control shows the total and that page's own
    // index, so page 1 of 3 marks the second of three.
    const int pages = int(records.size());
    for (int i = 0; i < pages; ++i) {
        PageTexts texts;
        if constexpr (std::is_same_v<Record, _ServiceEvent>)
            texts = eventPage(records.at(i));
        else
            texts = complainPage(records.at(i));
        auto *page = new PassengerComplainView(content);
        page->setGeometry(pageFrame(i));
        page->txtDesc->setPlainText(texts.description);
        // A null title keeps the text PassengerComplainView already holds; an empty but non-null
        // string would still clear it.
        if (!texts.titleContent.isNull())
            page->lblTitleContent->setText(texts.titleContent);
        if (!texts.titleReq.isNull())
            page->lblTitleReq->setText(texts.titleReq);
        page->lblReq->setText(texts.requirement);
        page->lblDate->setText(texts.date);
        page->pageCtrl->setNumberOfPages(pages);
        page->pageCtrl->setCurrentPage(i);
    }
    // Content is sized for all pages, and scrolling snaps page by page along the horizontal axis.
    m_ECIFview->setContentSize(pagedContentSize(pages));
    m_ECIFview->setPagingAxis(PagingScrollView::Axis::Horizontal);
    m_ECIFview->setPagingEnabled(true);
    m_ECIFview->setShowsIndicators(false);
}

void PassengerECIFController::showFunctions()
{
    QWidget *content = m_ECIFview->widget();
    const QList<FunctionButton> buttons = functionButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        const FunctionButton &entry = buttons.at(i);
        auto *button = new UIButton(content);
        button->setObjectName(QStringLiteral("btnFunction%1").arg(i));
        button->setGeometry(entry.frame);
        button->setBackgroundColor(QColor(0, 0, 0, int(0.3 * 255)));
        button->setTitle(entry.title);
        button->setTitleColor(Qt::white);
        button->setTitleFont(DetailStyle::font(24));
        button->setTitleEdgeInsets(QMargins(35, 0, 0, 0));
        button->setCornerRadius(5);
        button->setTag(i);
        button->setImage(tagIcon(entry.icon));
        const Action action = entry.action;
        connect(button, &UIButton::clicked, this, [this, action] { run(action); });
    }
}

// The public entry points each go through run() like a button click, so the identity-document
// check applies to them too.
void PassengerECIFController::addPref()
{
    run(Action::AddPref);
}

void PassengerECIFController::addSvcEvent()
{
    run(Action::AddSvcEvent);
}

void PassengerECIFController::addMember()
{
    run(Action::AddMember);
}

void PassengerECIFController::openFFPStore()
{
    run(Action::OpenFFPStore);
}

void PassengerECIFController::run(Action action)
{
    // Actions that need an identity document stop here with an alert when hasIdentityDocument
    // finds none from FOID and PSPT; the screen switch never happens.
    if (needsIdentityDocument(action) && !hasIdentityDocument(m_passengerInfoEntity.FOID, m_passengerInfoEntity.PSPT)) {
        UIAlertView::showAlert(QStringLiteral("提示"), QStringLiteral("地面未录入旅客证件号，如需记录，请手工记录。"),
                               QStringLiteral("确定"));
        return;
    }
    // Without a delegate the action does nothing; vakoPsgInfo sets one only on tabs whose TabItem
    // asks for the main frame.
    if (m_delegateObj)
        m_delegateObj->switchView(viewIdOf(action));
}
