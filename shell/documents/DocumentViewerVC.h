#pragma once

#include "shell/documents/DocumentPageBar.h"
#include "shell/documents/DocumentViewerToolbar.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/ViewController.h"

#include <QDateTime>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

class DocumentViewerVC;

// Told when the crew closes the document viewer.
class DocumentViewerDelegate
{
public:
    virtual ~DocumentViewerDelegate() = default;
    virtual void dismissDocumentViewer(DocumentViewerVC *viewer) = 0;
};

// The PDF viewer: one document paged in a scroll view, a top toolbar and a page bar, and a list of every
// document on offer (Documents, Documents/Inbox, then the paths the creator gave) from which the crew
// reopens the viewer, in place, on another document.
class DocumentViewerVC : public ViewController, public DocumentViewerToolbarDelegate
{
    Q_OBJECT

public:
    // Opens the document at the path (a resource path included) without a password.
    explicit DocumentViewerVC(const QString &documentPath, QObject *parent = nullptr);
    ~DocumentViewerVC() override;

    // Whether the file opens as a PDF document without a password.
    static bool canOpenDocument(const QString &path);

    QString documentPath() const { return m_documentPath; }
    QPdfDocument *document() const { return m_document.get(); }
    void setDelegate(DocumentViewerDelegate *delegate) { m_delegate = delegate; }
    DocumentViewerDelegate *delegate() const { return m_delegate; }
    // Before loading: the paths offered after the Documents files. After loading: the whole list.
    void setPdfFiles(const QStringList &paths) { m_pdfFiles = paths; }
    QStringList pdfFiles() const { return m_pdfFiles; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Builds the scroll view, the toolbar and the page bar over the view's bounds.
    void loadSubView();

    int currentPage() const { return m_currentPage; }
    void showDocumentPage(int page);

    // Toolbar delegate.
    void tappedInToolbarDoneButton(DocumentViewerToolbar *toolbar, UIButton *button) override;
    void tappedInToolbarPrintButton(DocumentViewerToolbar *toolbar, UIButton *button) override;
    void tappedInToolbarEmailButton(DocumentViewerToolbar *toolbar, UIButton *button) override;
    void tappedInToolbarMarkButton(DocumentViewerToolbar *toolbar, UIButton *button) override;
    void tappedInToolbar(DocumentViewerToolbar *toolbar, UIButton *fileButton) override;
    // The done button's report.
    void done();

    // The document list.
    ListPopover *popover() const { return m_popover; }
    int numberOfRowsInSection(int section = 0) const;
    QString cellTextForRow(int row) const;
    void didSelectRowAtIndexPath(int row);

    QPdfView *theScrollView() const { return m_scrollView; }
    DocumentViewerToolbar *mainToolbar() const { return m_toolbar; }
    DocumentPageBar *mainPagebar() const { return m_pagebar; }

Q_SIGNALS:
    // After a document was shown at its first page (at load and after a choice from the list).
    void documentShown(const QString &path);

private:
    void removeSubViews();
    void fitPage();
    void scheduleShowDocument();
    QString titleOfDocument() const;

    QString m_documentPath;
    std::unique_ptr<QPdfDocument> m_document;
    DocumentViewerDelegate *m_delegate = nullptr;
    QStringList m_pdfFiles;
    QPointer<ListPopover> m_popover;
    QPointer<QPdfView> m_scrollView;
    QPointer<DocumentViewerToolbar> m_toolbar;
    QPointer<DocumentPageBar> m_pagebar;
    int m_currentPage = 0;
    QSet<int> m_bookmarks;
    QDateTime m_lastHideTime;
};

// The names as callers written against an earlier namespace spell them.
namespace infoscreens
{
using ::DocumentViewerDelegate;
using ::DocumentViewerVC;
} // namespace infoscreens
