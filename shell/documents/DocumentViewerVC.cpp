/*
 * Drives the PDF viewer. The constructor opens the document, loadView makes the root widget, and
 * viewDidLoad builds the page view, toolbar and page bar, gathers the document list and shows page
 * 0 after a short timer. The page view's navigator, the page bar and showDocumentPage keep
 * m_currentPage, the page bar and the bookmark button in step. fitPage recomputes the zoom for the
 * current page whenever the page or the view's size changes. Choosing from the list opens the new
 * file first and, only if it loads, rebuilds the subviews around it with page 0 and no bookmarks.
 */
#include "shell/documents/DocumentViewerVC.h"

#include "platform/AppPaths.h"
#include "shell/documents/DocumentList.h"
#include "shell/documents/DocumentOutput.h"
#include "shell/documents/DocumentPageBar.h"
#include "shell/documents/DocumentPageView.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/UIButton.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QTimer>

namespace
{

std::unique_ptr<QPdfDocument> openDocument(const QString &path)
{
    auto document = std::make_unique<QPdfDocument>();
    // A load error or a document with no pages gives null, so every later step checks m_document
    // before using it.
    if (document->load(path) != QPdfDocument::Error::None || document->pageCount() < 1)
        return nullptr;
    return document;
}

} // namespace

DocumentViewerVC::DocumentViewerVC(const QString &documentPath, QObject *parent)
    : ViewController(QString(), parent), m_documentPath(documentPath), m_document(openDocument(documentPath))
{
    setTitle(QStringLiteral("文档"));
}

DocumentViewerVC::~DocumentViewerVC()
{
    // The view goes first: the page view must not outlive the document it shows.
    if (isViewLoaded())
        delete view();
}

bool DocumentViewerVC::canOpenDocument(const QString &path)
{
    // The document is opened in full and thrown away at once, so this costs as much as opening it.
    return openDocument(path) != nullptr;
}

void DocumentViewerVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("DocumentViewer"));
    w->resize(logicalSize());
    setView(w);
}

void DocumentViewerVC::viewDidLoad()
{
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("QWidget#DocumentViewer { background: rgba(0, 0, 0, 153); }"));
    loadSubView();
    m_pdfFiles = DocumentList::assemble(AppPaths::documentsDir(), m_pdfFiles);
    m_lastHideTime = QDateTime::currentDateTime();
    scheduleShowDocument();
}

void DocumentViewerVC::loadSubView()
{
    const QRect bounds = view()->rect();

    m_scrollView = new DocumentPageView(view());
    m_scrollView->setObjectName(QStringLiteral("theScrollView"));
    m_scrollView->setGeometry(bounds);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_scrollView->palette();
    palette.setColor(QPalette::Dark, QColor(0, 0, 0, 153));
    m_scrollView->setPalette(palette);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setDocumentMargins(QMargins(8, 52, 8, 56));
    m_scrollView->setDocument(m_document.get());
    // Page changes made inside the view, for example by a jump, update the kept page, the page bar
    // and the bookmark button.
    connect(m_scrollView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        m_currentPage = page;
        if (m_pagebar)
            m_pagebar->setCurrentPage(page);
        if (m_toolbar)
            m_toolbar->setBookmarkState(m_bookmarks.contains(page));
    });
    // A new page view starts at a zoom of 1; fitted before it shows, no frame and no rendering has the page at that.
    fitPage();
    m_scrollView->show();

    const bool showEmail =
        DocumentOutput::canSendMail() && DocumentOutput::isMailableSize(QFileInfo(m_documentPath).size());
    // Printing needs a loaded document; e-mail sends the file at the path, so it only checks the
    // file's size.
    const bool showPrint = m_document && DocumentOutput::canPrint();
    m_toolbar =
        new DocumentViewerToolbar(QRect(0, 0, bounds.width(), 44), titleOfDocument(), showEmail, showPrint, view());
    m_toolbar->setDelegate(this);
    m_toolbar->show();

    m_pagebar = new DocumentPageBar(QRect(0, bounds.height() - 48, bounds.width(), 48),
                                    m_document ? m_document->pageCount() : 0, view());
    // The page bar's choice goes through showDocumentPage, which clamps it into range.
    connect(m_pagebar, &DocumentPageBar::pageChosen, this, [this](int page) { showDocumentPage(page); });
    m_pagebar->show();
}

void DocumentViewerVC::viewDidLayoutSubviews()
{
    const QRect bounds = view()->rect();
    if (m_scrollView)
        m_scrollView->setGeometry(bounds);
    if (m_toolbar)
        m_toolbar->setGeometry(0, 0, bounds.width(), 44);
    if (m_pagebar)
        m_pagebar->setGeometry(0, bounds.height() - 48, bounds.width(), 48);
    // The zoom depends on the view's size, so it is refitted after every layout.
    fitPage();
}

void DocumentViewerVC::fitPage()
{
    if (!m_document || !m_scrollView)
        return;
    // The whole page between the toolbar and the page bar.
    const QSizeF points = m_document->pagePointSize(m_currentPage);
    // For example, an A4 page of 595 by 842 points at 96 dpi is 793 by 1123 pixels at a zoom of 1.
    // A 1024 by 768 view with margins 8, 52, 8 and 56 leaves 1008 by 660, so the zoom is min(1.27,
    // 0.588) = 0.588 and the height decides.
    const qreal scale = m_scrollView->logicalDpiX() / 72.0;
    const QMargins margins = m_scrollView->documentMargins();
    const QSizeF room(view()->width() - margins.left() - margins.right(),
                      view()->height() - margins.top() - margins.bottom());
    // Zero or negative sizes, such as a view smaller than its margins, leave the zoom as it is.
    if (points.isEmpty() || room.isEmpty())
        return;
    m_scrollView->setZoomFactor(
        qMin(room.width() / (points.width() * scale), room.height() / (points.height() * scale)));
}

QString DocumentViewerVC::titleOfDocument() const
{
    return QFileInfo(DocumentList::displayName(m_documentPath)).completeBaseName();
}

void DocumentViewerVC::removeSubViews()
{
    delete m_pagebar;
    delete m_toolbar;
    delete m_scrollView;
}

void DocumentViewerVC::scheduleShowDocument()
{
    QPointer<DocumentViewerVC> self(this);
    // Runs 20 ms later; the QPointer check drops the call if the viewer has gone by then.
    QTimer::singleShot(20, this, [self] {
        if (!self)
            return;
        self->showDocumentPage(0);
        Q_EMIT self->documentShown(self->m_documentPath);
    });
}

void DocumentViewerVC::showDocumentPage(int page)
{
    if (!m_document || !m_scrollView)
        return;
    // Out-of-range requests are clamped: page 12 of a 10-page document becomes 9, and -1 becomes
    // 0.
    page = qBound(0, page, m_document->pageCount() - 1);
    m_currentPage = page;
    // The zoom is fitted to the new page's size before the jump, because pages may differ in size.
    fitPage();
    m_scrollView->pageNavigator()->jump(page, QPointF(), 0);
    if (m_pagebar)
        m_pagebar->setCurrentPage(page);
    if (m_toolbar)
        m_toolbar->setBookmarkState(m_bookmarks.contains(page));
}

void DocumentViewerVC::tappedInToolbarDoneButton(DocumentViewerToolbar *, UIButton *)
{
    done();
}

void DocumentViewerVC::done()
{
    if (m_delegate)
        m_delegate->dismissDocumentViewer(this);
}

void DocumentViewerVC::tappedInToolbarPrintButton(DocumentViewerToolbar *, UIButton *)
{
    DocumentOutput::print(m_document.get(), titleOfDocument(), view());
}

void DocumentViewerVC::tappedInToolbarEmailButton(DocumentViewerToolbar *, UIButton *)
{
    DocumentOutput::mail(m_documentPath, titleOfDocument());
}

void DocumentViewerVC::tappedInToolbarMarkButton(DocumentViewerToolbar *toolbar, UIButton *)
{
    // Each tap toggles the current page's bookmark.
    if (m_bookmarks.contains(m_currentPage))
        m_bookmarks.remove(m_currentPage);
    else
        m_bookmarks.insert(m_currentPage);
    toolbar->setBookmarkState(m_bookmarks.contains(m_currentPage));
}

void DocumentViewerVC::tappedInToolbar(DocumentViewerToolbar *toolbar, UIButton *fileButton)
{
    // Only one list is shown at a time: an open one is dismissed before the new one is built.
    if (m_popover)
        m_popover->dismiss();
    QStringList rows;
    for (int i = 0; i < numberOfRowsInSection(); ++i)
        rows.append(cellTextForRow(i));
    m_popover = new ListPopover(rows, QSize(320, 560), view());
    connect(m_popover, &ListPopover::chosen, this, [this](int row) { didSelectRowAtIndexPath(row); });
    // The file button's geometry is in toolbar coordinates, so it is mapped into the view the
    // popover belongs to.
    const QRect anchor(toolbar->mapTo(view(), fileButton->geometry().topLeft()), fileButton->size());
    m_popover->presentFromRect(anchor);
}

int DocumentViewerVC::numberOfRowsInSection(int) const
{
    return int(m_pdfFiles.size());
}

QString DocumentViewerVC::cellTextForRow(int row) const
{
    return DocumentList::displayName(m_pdfFiles.value(row));
}

void DocumentViewerVC::didSelectRowAtIndexPath(int row)
{
    const QString path = m_pdfFiles.value(row);
    // An out-of-range row gives an empty path and is skipped. A file that fails to open leaves the
    // current document shown, and the popover is still dismissed.
    if (auto document = path.isEmpty() ? nullptr : openDocument(path)) {
        // The subviews are deleted before m_document is replaced, so that the page view never
        // outlives the document it shows.
        removeSubViews();
        m_document = std::move(document);
        m_documentPath = path;
        // Reset before loadSubView, because loadSubView's fitPage reads the page size at
        // m_currentPage.
        m_currentPage = 0;
        m_bookmarks.clear();
        loadSubView();
        m_lastHideTime = QDateTime::currentDateTime();
        scheduleShowDocument();
    }
    if (m_popover)
        m_popover->dismiss();
}
