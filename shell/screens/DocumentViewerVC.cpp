/*
 * Holds one document's path for a placeholder screen, tests whether a file loads as a PDF, and
 * hands the done action to its delegate.
 */
#include "DocumentViewerVC.h"

#include <QFile>
#include <QPdfDocument>

DocumentViewerVC::DocumentViewerVC(const QString &documentPath, QObject *parent)
    : PlaceholderScreen(QString(), QStringLiteral("文档"), parent), m_documentPath(documentPath)
{
}

bool DocumentViewerVC::canOpenDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument document;
    document.load(&file);
    // A file that cannot be opened fails before parsing; any status but Ready counts as not
    // openable.
    return document.status() == QPdfDocument::Status::Ready;
}

void DocumentViewerVC::done()
{
    if (m_delegate)
        m_delegate->dismissDocumentViewer(this);
}
