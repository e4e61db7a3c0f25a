#pragma once

#include <QString>
#include <QStringList>

// The documents the viewer offers: the PDF files of Documents, then of Documents/Inbox (files that other
// applications handed over), then the given paths (the PDF resources), each folder in listing order.
namespace DocumentList
{

// The PDF files directly inside a folder, in name order; folders and other files are left out.
QStringList pdfFilesIn(const QString &dir);
QStringList assemble(const QString &documentsDir, const QStringList &resourcePaths);
// The PDF documents among the application's resources, in path order.
QStringList resourcePdfPaths();
// The last component of a path (the text after the last "/"), extension included.
QString displayName(const QString &path);

} // namespace DocumentList
