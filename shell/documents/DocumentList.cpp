/*
 * Lists the PDF files of a folder and assembles the viewer's list from the documents folder, its
 * Inbox and the PDF resources.
 */
#include "shell/documents/DocumentList.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace DocumentList
{

QStringList pdfFilesIn(const QString &dir)
{
    QStringList out;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &fi : entries) {
        // Case-insensitive, so "Manual.PDF" is included.
        if (fi.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
            out.append(fi.absoluteFilePath());
    }
    return out;
}

QStringList assemble(const QString &documentsDir, const QStringList &resourcePaths)
{
    QStringList out = pdfFilesIn(documentsDir);
    // A missing Inbox yields an empty list, leaving only the other entries.
    out += pdfFilesIn(QDir(documentsDir).filePath(QStringLiteral("Inbox")));
    out += resourcePaths;
    return out;
}

QStringList resourcePdfPaths()
{
    QStringList out;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Qt's own resources are no documents of ours.
        if (!path.startsWith(QLatin1String(":/qt-project.org")))
            out.append(path);
    }
    // Sorting fixes the order, since the iterator returns paths in no particular order.
    out.sort();
    return out;
}

QString displayName(const QString &path)
{
    // With no "/", lastIndexOf gives -1, so mid(0) returns the whole string.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace DocumentList
