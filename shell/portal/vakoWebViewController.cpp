/*
 * Runs the portal's browser screen. loadView builds a toolbar (bookmark button, address field,
 * hidden PDF button, hidden spinner) over a web view whose PortalPage asks shouldStartLoad for
 * permission, and viewDidLoad then asks which site to open; shouldStartLoad refuses every address
 * until that answer sets m_authed. A successful load reads the title by script, then afterTitle
 * runs page scripts and either offers the PDF button or reads the page's frame and menu into
 * bookmarks, each path ending in pageHandled while the page lives. m_page is cleared as the page
 * starts to be destroyed, and every script callback checks both a guarded pointer to this screen
 * and m_page.
 */
#include "shell/portal/vakoWebViewController.h"

#include "platform/AppPaths.h"
#include "platform/ui/ListPopover.h"
#include "platform/Logging.h"
#include "shell/portal/PDFCreator.h"
#include "shell/portal/PortalLoader.h"
#include "shell/portal/PortalPage.h"
#include "shell/portal/PortalRules.h"
#include "platform/frame/MainFrameServices.h"
#include "shell/settings/ActivityIndicatorView.h"
#include "shell/settings/OrbiskAccount.h"
#include "platform/ui/UIButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

// Only the title is set here; every widget pointer stays null until loadView builds the view.
vakoWebViewController::vakoWebViewController(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("网站入口"));
}

bool vakoWebViewController::browserCanStart()
{
    return PortalLoader::browserCanStart();
}

vakoWebViewController::~vakoWebViewController()
{
    // A still-shown alert loses this screen as its delegate, so it holds no pointer to a screen
    // that is going away.
    if (m_siteAlert && m_siteAlert->isVisible())
        m_siteAlert->setDelegate(nullptr);
    // The browser and its page go while this screen is whole, not with the rest of the view after it: the page's
    // end answers the scripts still asked of it, and those answers find the screen as it is.
    delete m_webView.data();
}

void vakoWebViewController::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(nibName());
    w->resize(logicalSize());
    w->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps this background on the root alone; a bare QWidget rule would
    // paint every child widget too.
    w->setStyleSheet(QStringLiteral("QWidget#%1 { background: #1d2330; }").arg(nibName()));
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_webToolBar = new QWidget(w);
    m_webToolBar->setObjectName(QStringLiteral("webToolBar"));
    m_webToolBar->setFixedHeight(44);
    m_webToolBar->setAttribute(Qt::WA_StyledBackground);
    m_webToolBar->setStyleSheet(QStringLiteral(
        "QWidget#webToolBar { background: #2b3344; }"
        "QLineEdit { background: white; color: black; border-radius: 5px; padding: 3px 8px; font-size: 15px; }"));
    auto *bar = new QHBoxLayout(m_webToolBar);
    // With 6 px above and below, the 44 px bar leaves 32 px for its row.
    bar->setContentsMargins(8, 6, 8, 6);
    m_barBtnBookmark = new UIButton(m_webToolBar);
    m_barBtnBookmark->setObjectName(QStringLiteral("barBtnBookmark"));
    m_barBtnBookmark->setTitle(QStringLiteral("书签"));
    m_barBtnBookmark->setTitleColor(Qt::white);
    m_barBtnBookmark->setMinimumWidth(64);
    // The toolbar's buttons read at the size of the address field beside them.
    QFont titleFont = m_barBtnBookmark->font();
    titleFont.setPixelSize(15);
    m_barBtnBookmark->setTitleFont(titleFont);
    connect(m_barBtnBookmark, &QAbstractButton::clicked, this, [this] {
        // The button's geometry is in toolbar coordinates; shifting by the toolbar's position
        // gives the root view's coordinates, which the popover parented to view() uses, anchored
        // at the button's bottom centre.
        const QRect r = m_barBtnBookmark->geometry().translated(m_webToolBar->pos());
        popBookMarkButtonClicked(QPoint(r.center().x(), r.bottom()));
    });
    m_webTitle = new QLineEdit(m_webToolBar);
    m_webTitle->setObjectName(QStringLiteral("webTitle"));
    m_webTitle->setPlaceholderText(QStringLiteral("网址"));
    connect(m_webTitle, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });
    m_btnExt = new UIButton(m_webToolBar);
    m_btnExt->setObjectName(QStringLiteral("btnExt"));
    m_btnExt->setTitle(QStringLiteral("保存PDF"));
    m_btnExt->setTitleColor(Qt::white);
    m_btnExt->setBackgroundColor(QColor(40, 160, 80));
    m_btnExt->setMinimumWidth(90);
    m_btnExt->setTitleFont(titleFont);
    // Hidden, and with no click action, until setPdfButton shows it on a task-book page.
    m_btnExt->setHidden(true);
    m_webActivator = new ActivityIndicatorView(m_webToolBar);
    m_webActivator->setObjectName(QStringLiteral("webActivator"));
    m_webActivator->setFixedSize(26, 26);
    m_webActivator->setHidden(true);
    bar->addWidget(m_barBtnBookmark);
    // Stretch 1 gives the address field all width the other widgets leave over.
    bar->addWidget(m_webTitle, 1);
    bar->addWidget(m_btnExt);
    bar->addWidget(m_webActivator);
    layout->addWidget(m_webToolBar);

    m_webView = new QWebEngineView(w);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The page is a child of the web view, so deleting the view in the destructor takes the page
    // with it.
    auto *page = new PortalPage(QWebEngineProfile::defaultProfile(), m_webView);
    // The policy's flag is ignored; the answer comes from shouldStartLoad alone.
    page->setPolicy([this](const QUrl &url, bool) { return shouldStartLoad(url); });
    m_webView->setPage(page);
    m_page = page;
    connect(page, &QWebEnginePage::loadStarted, this, [this] { webViewDidStartLoad(); });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) { webViewDidFinishLoad(ok); });
    // The page goes with the window, or with this screen: from then on the screen hears nothing more of it, and
    // what was still asked of it comes back to a screen without a page, which does nothing with it.
    connect(page, &PortalPage::aboutToBeDestroyed, this, [this, page] {
        // Cuts every connection from this page to this screen, so no load signal arrives once
        // m_page is null.
        disconnect(page, nullptr, this, nullptr);
        m_page = nullptr;
    });
    layout->addWidget(m_webView, 1);

    setView(w);
}

void vakoWebViewController::viewDidLoad()
{
    // The alert has this screen as both delegate and parent; its answer arrives in
    // alertViewClickedButtonAtIndex.
    m_siteAlert =
        new UIAlertView(QStringLiteral("网站登陆"), QStringLiteral("您要打开哪个网站？"), this, QStringLiteral("取消"),
                        {QStringLiteral("Orvanorbisk"), QStringLiteral("OrvanM网站")}, this);
    m_siteAlert->show();
    m_btnExt->setCornerRadius(5);
}

void vakoWebViewController::viewWillAppear(bool)
{
    if (m_delegate && m_delegate->mainFrame() && m_delegate->mainFrame()->btnSection()) {
        QAbstractButton *leg = m_delegate->mainFrame()->btnSection();
        // Stores whether the main frame's button was hidden, hides it while this screen shows, and
        // viewDidDisappear writes the stored state back.
        m_sectionButtonVisible = leg->isHidden();
        leg->setHidden(true);
    }
}

void vakoWebViewController::viewDidDisappear(bool)
{
    if (m_delegate && m_delegate->mainFrame() && m_delegate->mainFrame()->btnSection())
        m_delegate->mainFrame()->btnSection()->setHidden(m_sectionButtonVisible);
}

void vakoWebViewController::alertViewClickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    if (buttonIndex == 1) {
        // Set before the load, since shouldStartLoad refuses everything while it is false.
        m_authed = true;
        const OrbiskAccount account = OrbiskAccount::load();
        // The stored account and sign-on address become either a POST with a body or a GET, with
        // each header copied onto the request.
        const PortalRules::SignOnRequest signOn = PortalRules::signOnRequest(
            PortalSettings::signOnURL(), account.userCode, account.password, account.remember);
        QWebEngineHttpRequest request(signOn.url,
                                      signOn.post ? QWebEngineHttpRequest::Post : QWebEngineHttpRequest::Get);
        if (signOn.post)
            request.setPostData(signOn.body);
        for (const auto &header : signOn.headers)
            request.setHeader(header.first, header.second);
        m_webView->load(request);
    } else if (buttonIndex == 2) {
        m_authed = true;
        m_webView->load(QUrl(PortalSettings::mobileSiteURL()));
    } else if (buttonIndex == 0) {
        // Cancel loads nothing and hands control back to the main frame; without a delegate it
        // does nothing, and any other index is ignored.
        if (m_delegate) {
            m_delegate->switchView(16);
            if (m_delegate->mainFrame())
                m_delegate->mainFrame()->slideUp();
        }
    }
}

bool vakoWebViewController::shouldStartLoad(const QUrl &url) const
{
    return m_authed && PortalRules::isLoadable(url);
}

void vakoWebViewController::webViewDidStartLoad()
{
    m_webActivator->setHidden(false);
    m_webActivator->startAnimating();
}

void vakoWebViewController::webViewDidFinishLoad(bool ok)
{
    // Without a page there is nothing to read, and the spinner is left running.
    if (!m_page)
        return;
    m_webActivator->stopAnimating();
    m_webActivator->setHidden(true);
    const QUrl url = m_page->url();
    // A failed load is reported at once: no scripts run, and the title, bookmarks and PDF button
    // stay as the last good page left them.
    if (!ok) {
        Q_EMIT pageHandled(url);
        return;
    }
    // The screen can be destroyed before the engine answers; the guarded pointer is then null and
    // the callback stops.
    QPointer<vakoWebViewController> self(this);
    m_page->runJavaScript(QStringLiteral("document.title"), [self, url](const QVariant &title) {
        // Without a page, the page went before it answered.
        if (!self || !self->m_page)
            return;
        // The address field shows the page's title, not its address.
        self->m_webTitle->setText(title.toString());
        self->afterTitle(url);
    });
}

void vakoWebViewController::runScripts(const QStringList &scripts)
{
    // Scripts are queued in order without waiting for their answers.
    if (!m_page)
        return;
    for (const QString &script : scripts)
        m_page->runJavaScript(script);
}

void vakoWebViewController::afterTitle(const QUrl &url)
{
    // Addresses outside the mobile host get the portal scripts; the mobile site gets only the zoom
    // script.
    if (!PortalRules::isMobileSite(url, PortalSettings::mobileSiteHost()))
        runScripts(PortalRules::portalPageScripts());
    else
        runScripts({PortalRules::mobileZoomScript()});

    // A task-book page skips readMenu, so the bookmarks from the last page read stay.
    if (PortalRules::isTaskBookPage(url)) {
        runScripts(PortalRules::taskPageCleanupScripts());
        setPdfButton(true);
        // Reported once the clean-up scripts have run.
        QPointer<vakoWebViewController> self(this);
        // The engine answers this no-op script only after the scripts queued before it.
        m_page->runJavaScript(QStringLiteral("0;"), [self, url](const QVariant &) {
            if (self && self->m_page)
                Q_EMIT self->pageHandled(url);
        });
        return;
    }
    // Any other page hides the PDF button and drops its click action before the menu is read.
    setPdfButton(false);
    readMenu(url);
}

void vakoWebViewController::setPdfButton(bool shown)
{
    // Dropping the old connection first keeps at most one handler, so a click saves once however
    // often the button is shown.
    QObject::disconnect(m_pdfAction);
    if (shown)
        m_pdfAction = connect(m_btnExt, &QAbstractButton::clicked, this, [this] { createPDFfromWebView(); });
    m_btnExt->setHidden(!shown);
}

void vakoWebViewController::readMenu(const QUrl &url)
{
    QPointer<vakoWebViewController> self(this);
    // Two scripts run one after the other: the frame's src, then the left menu's HTML; an empty
    // answer skips the step that uses it.
    m_page->runJavaScript(QStringLiteral("document.getElementById('iframe').src;"), [self, url](const QVariant &src) {
        if (!self || !self->m_page)
            return;
        const QString frame = src.toString();
        self->m_page->runJavaScript(QStringLiteral("document.getElementById('content_left').innerHTML;"),
                                    [self, url, frame](const QVariant &menu) {
                                        if (!self || !self->m_page)
                                            return;
                                        // Each read starts again from the fixed bookmarks, so menu
                                        // entries never pile up across pages; an empty menu leaves
                                        // only the fixed ones.
                                        PortalRules::Bookmarks list = PortalRules::fixedBookmarks();
                                        const QString html = menu.toString();
                                        QString error;
                                        // A failed parse is only logged; whatever the list then
                                        // holds is still used.
                                        if (!html.isEmpty() && !PortalRules::appendMenuBookmarks(
                                                                   html, PortalSettings::portalHomeURL(), list, &error))
                                            qCWarning(lcShell).noquote() << QStringLiteral("Error: %1").arg(error);
                                        // Titles and URLs are replaced together and line up by
                                        // index, which chooseBookmark relies on.
                                        self->m_bookmarks = list.titles;
                                        self->m_bookmarkURLs = list.urls;
                                        // The framed page replaces the whole page, as long as it is a web address.
                                        if (!frame.isEmpty() && PortalRules::isLoadable(url.resolved(QUrl(frame))))
                                            self->m_page->runJavaScript(PortalRules::frameReplaceScript(frame));
                                        Q_EMIT self->pageHandled(url);
                                    });
    });
}

void vakoWebViewController::popBookMarkButtonClicked(const QPoint &touchPoint)
{
    // Before the first menu read the list is empty and the button does nothing.
    if (m_bookmarks.isEmpty())
        return;
    if (m_popv)
        m_popv->dismiss();
    // Height is 48 per bookmark plus 16, capped at 560: 5 bookmarks give 256, while 12 would give
    // 592 and get 560.
    m_popv = new ListPopover(m_bookmarks, QSize(320, qMin(560, 48 * int(m_bookmarks.size()) + 16)), view());
    connect(m_popv, &ListPopover::chosen, this, [this](int row) { chooseBookmark(row); });
    // A zero-size rect anchors the popover at the point itself.
    m_popv->presentFromRect(QRect(touchPoint, QSize()));
}

void vakoWebViewController::chooseBookmark(int index)
{
    // Rows outside the URL list load nothing but still close the popover.
    if (index >= 0 && index < m_bookmarkURLs.size()) {
        // The field shows the chosen address until the finished load puts the page title there.
        m_webTitle->setText(m_bookmarkURLs.at(index));
        loadAddress(m_bookmarkURLs.at(index));
    }
    if (m_popv)
        m_popv->dismiss();
}

bool vakoWebViewController::textFieldShouldReturn()
{
    m_webTitle->clearFocus();
    loadAddress(m_webTitle->text());
    return true;
}

void vakoWebViewController::loadAddress(const QString &address)
{
    // A refused address is only logged, and one that passes here still meets shouldStartLoad, so
    // nothing loads before a site is chosen.
    const QUrl url(PortalRules::normalizedAddress(address));
    if (!PortalRules::isLoadable(url)) {
        qCInfo(lcShell) << "not a web address; nothing loaded";
        return;
    }
    m_webView->load(url);
}

void vakoWebViewController::createPDFfromWebView()
{
    // One save at a time, and none without a page.
    if (m_PDFCreator || !m_page)
        return;
    // Named from the address field, which after a load holds the page title.
    const QString path = QDir(AppPaths::documentsDir()).filePath(PortalRules::pdfFileName(m_webTitle->text()));
    // Taken now, so relative resources in the HTML resolve against the page the save was asked on.
    const QUrl base = m_page->url();
    QPointer<vakoWebViewController> self(this);
    m_page->runJavaScript(
        QStringLiteral("document.documentElement.outerHTML;"), [self, path, base](const QVariant &html) {
            // A page gone before it answered leaves nothing to save.
            if (!self || !self->m_page)
                return;
            self->m_PDFCreator = new PDFCreator(self);
            connect(self->m_PDFCreator, &PDFCreator::finished, self,
                    [self](bool ok, const QString &saved, const QString &reason) {
                        if (!self)
                            return;
                        // deleteLater, since the creator is still inside its own signal; the
                        // pointer is cleared at once so the next save can start.
                        if (self->m_PDFCreator)
                            self->m_PDFCreator->deleteLater();
                        self->m_PDFCreator = nullptr;
                        if (ok)
                            UIAlertView::showAlert(QStringLiteral("保存成功"),
                                                   QStringLiteral("页面已保存，请到文档资料库中查看"),
                                                   QStringLiteral("知道了"));
                        else
                            UIAlertView::showAlert(QStringLiteral("保存失败"),
                                                   QStringLiteral("页面保存失败，具体原因如下：%1").arg(reason),
                                                   QStringLiteral("知道了"));
                        Q_EMIT self->pdfSaveFinished(ok, saved);
                    });
            // QMarginsF takes left, top, right, bottom: 5 at the sides and 10 above and below.
            self->m_PDFCreator->start(html.toString(), base, path, QSizeF(595, 842), QMarginsF(5, 10, 5, 10));
        });
}
