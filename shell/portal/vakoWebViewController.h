#pragma once

#include "platform/ui/ListPopover.h"
#include "shell/portal/PDFCreator.h"
#include "shell/portal/PortalPage.h"
#include "shell/settings/ActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

class MainFrameServices;

// The built-in browser of the crew portal: asks which site to open, signs the crew member in with the
// account stored in the settings, adapts the portal's pages, offers the portal menu as bookmarks and saves
// the task-book page as a PDF document into Documents.
class vakoWebViewController : public ViewController, public UIAlertViewDelegate
{
    Q_OBJECT

public:
    // Whether the web engine can start in this session (see PortalLoader).
    static bool browserCanStart();
    explicit vakoWebViewController(const QString &nibName = QStringLiteral("WebView_iPad"), QObject *parent = nullptr);
    ~vakoWebViewController() override;

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The site question: 0 cancel (back to flight selection), 1 the portal (signed on), 2 the mobile site.
    void alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;
    UIAlertView *siteAlert() const { return m_siteAlert; }

    // Web view delegate.
    bool shouldStartLoad(const QUrl &url) const;
    void webViewDidStartLoad();
    void webViewDidFinishLoad(bool ok);

    // The bookmark button: the bookmark list at the point (in this screen's view).
    void popBookMarkButtonClicked(const QPoint &touchPoint);
    ListPopover *popv() const { return m_popv; }
    void chooseBookmark(int index);
    // The address field's return key.
    bool textFieldShouldReturn();
    // The PDF button: saves the shown page into Documents.
    void createPDFfromWebView();

    bool authed() const { return m_authed; }
    QStringList bookmarks() const { return m_bookmarks; }
    QStringList bookmarkURLs() const { return m_bookmarkURLs; }
    QWebEngineView *webView() const { return m_webView; }
    QLineEdit *webTitle() const { return m_webTitle; }
    UIButton *btnExt() const { return m_btnExt; }
    UIButton *barBtnBookmark() const { return m_barBtnBookmark; }
    ActivityIndicatorView *webActivator() const { return m_webActivator; }

Q_SIGNALS:
    // After the steps that follow a finished (or failed) page load have all run.
    void pageHandled(const QUrl &url);
    // After a save as PDF has been reported to the crew.
    void pdfSaveFinished(bool ok, const QString &path);

private:
    void loadAddress(const QString &address);
    void runScripts(const QStringList &scripts);
    void afterTitle(const QUrl &url);
    void readMenu(const QUrl &url);
    void setPdfButton(bool shown);

    MainFrameServices *m_delegate = nullptr;
    bool m_sectionButtonVisible = false;
    bool m_authed = false;
    QPointer<ListPopover> m_popv;
    QStringList m_bookmarks;
    QStringList m_bookmarkURLs;
    QPointer<UIAlertView> m_siteAlert;
    QPointer<QLineEdit> m_webTitle;
    QPointer<PDFCreator> m_PDFCreator;
    QPointer<QWebEngineView> m_webView;
    // The page while it is whole: forgotten as it begins to be destroyed, before the web engine answers the scripts
    // still asked of it (see PortalPage). Held as a web page, never cast to the portal's.
    QPointer<QWebEnginePage> m_page;
    QPointer<QWidget> m_webToolBar;
    QPointer<ActivityIndicatorView> m_webActivator;
    QPointer<UIButton> m_barBtnBookmark;
    QPointer<UIButton> m_btnExt;
    QMetaObject::Connection m_pdfAction;
};

// The names as callers written against an earlier namespace spell them.
namespace infoscreens
{
using ::vakoWebViewController;
} // namespace infoscreens
