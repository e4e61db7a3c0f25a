#pragma once

#include "PlaceholderScreen.h"

#include <QStringList>

class DocumentViewerVC;

// Told when the crew closes the document viewer.
class DocumentViewerDelegate
{
public:
    virtual ~DocumentViewerDelegate() = default;
    virtual void dismissDocumentViewer(DocumentViewerVC *viewer) = 0;
};

// The document viewer on one PDF document, with the list of all documents offered.
class DocumentViewerVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit DocumentViewerVC(const QString &documentPath, QObject *parent = nullptr);

    // Whether the file (a resource path included) opens as a PDF document without a password.
    static bool canOpenDocument(const QString &path);

    QString documentPath() const { return m_documentPath; }
    void setDelegate(DocumentViewerDelegate *delegate) { m_delegate = delegate; }
    DocumentViewerDelegate *delegate() const { return m_delegate; }
    void setPdfFiles(const QStringList &paths) { m_pdfFiles = paths; }
    QStringList pdfFiles() const { return m_pdfFiles; }
    // The done button: tells the delegate.
    void done();

private:
    QString m_documentPath;
    QStringList m_pdfFiles;
    DocumentViewerDelegate *m_delegate = nullptr;
};
