/*
 * Converts HTML to PDF in three stages that each finish asynchronously. start loads the HTML into
 * a page with scripts switched off. loadFinished prints it into a temporary file in the
 * destination folder. pdfPrintingFinished renames that file over the destination. Each failure
 * goes through fail, which removes the temporary file, releases the page and reports an empty
 * path. m_running rejects a second start until the first one reports.
 */
#include "shell/portal/PDFCreator.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryFile>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <cerrno>
#include <cstdio>
#include <cstring>

PDFCreator::PDFCreator(QObject *parent) : QObject(parent) {}

PDFCreator::~PDFCreator()
{
    // Removes a temporary file left behind when the object dies in the middle of a conversion.
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
}

void PDFCreator::start(const QString &html, const QUrl &baseUrl, const QString &outputPath, const QSizeF &pageSize,
                       const QMarginsF &margins)
{
    if (m_running)
        return;
    m_running = true;
    m_destination = outputPath;
    m_pageSize = pageSize;
    m_margins = margins;

    const QFileInfo dest(outputPath);
    // The folder must exist before the temporary file can be made in it.
    if (!QDir().mkpath(dest.absolutePath())) {
        fail(QStringLiteral("无法创建文档目录"));
        return;
    }
    // The temporary file is made beside the destination, so the final rename stays within one file
    // system.
    QTemporaryFile temp(dest.absoluteDir().filePath(QStringLiteral(".vako-pdf-XXXXXX.part")));
    // The file must outlive the QTemporaryFile object, because it is only reserved here and the
    // page writes it later.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        fail(QStringLiteral("无法写入文档目录"));
        return;
    }
    m_tempPath = temp.fileName();
    temp.close();

    m_page = new QWebEnginePage(this);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // Ignores a late load after fail has already ended the run.
        if (!m_running || !m_page)
            return;
        if (!ok) {
            fail(QStringLiteral("页面无法转换"));
            return;
        }
        const QPageLayout layout(QPageSize(m_pageSize, QPageSize::Point), QPageLayout::Portrait, m_margins,
                                 QPageLayout::Point);
        m_page->printToPdf(m_tempPath, layout);
    });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString &, bool ok) {
        if (!m_running)
            return;
        // An empty file counts as a failure even when printing reports success.
        if (!ok || QFileInfo(m_tempPath).size() == 0) {
            fail(QStringLiteral("PDF文件生成失败"));
            return;
        }
        if (!placeReplacing(m_tempPath, m_destination)) {
            fail(QStringLiteral("无法保存文件"));
            return;
        }
        // The temporary name no longer exists after the rename; clearing it keeps the destructor
        // and fail from removing anything later.
        m_tempPath.clear();
        m_running = false;
        m_page->deleteLater();
        Q_EMIT finished(true, m_destination, QString());
    });
    m_page->setHtml(html, baseUrl);
}

void PDFCreator::fail(const QString &reason)
{
    qCWarning(lcShell) << "PDF conversion failed:" << reason;
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    m_tempPath.clear();
    m_running = false;
    if (m_page)
        m_page->deleteLater();
    Q_EMIT finished(false, QString(), reason);
}

bool PDFCreator::placeReplacing(const QString &finishedFile, const QString &destination)
{
    // rename(2) replaces the destination atomically within one file system (QFile::rename would refuse).
    if (std::rename(QFile::encodeName(finishedFile).constData(), QFile::encodeName(destination).constData()) != 0) {
        // errno is read right after rename, before anything else can change it.
        qCWarning(lcShell) << "finished PDF could not be moved into place:" << std::strerror(errno);
        return false;
    }
    return true;
}
