#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>

class QWebEnginePage;

// Turns an HTML text into a PDF file in the background and reports on the main thread. The file is
// written beside its destination under a temporary name and then moved to the destination name; when a
// file of that name exists, " (2)", " (3)", ... is put before the extension, so nothing is overwritten.
class PDFCreator : public QObject
{
    Q_OBJECT

public:
    explicit PDFCreator(QObject *parent = nullptr);
    ~PDFCreator() override;

    // Page size in points; margins left, top, right, bottom in points. Relative addresses in the HTML are
    // resolved against baseUrl. Scripts do not run in the converted page.
    void start(const QString &html, const QUrl &baseUrl, const QString &outputPath, const QSizeF &pageSize,
               const QMarginsF &margins);
    bool isRunning() const { return m_running; }

    // Moves a finished file to the destination or the first free " (n)" variant of it; the path used, or a
    // null QString when no name was free or the move failed.
    static QString placeWithoutOverwrite(const QString &finishedFile, const QString &destination);

Q_SIGNALS:
    // ok: path is the saved file; otherwise path is empty and reason says why.
    void finished(bool ok, const QString &path, const QString &reason);

private:
    void fail(const QString &reason);

    QPointer<QWebEnginePage> m_page;
    QString m_tempPath;
    QString m_destination;
    QSizeF m_pageSize;
    QMarginsF m_margins;
    bool m_running = false;
};
