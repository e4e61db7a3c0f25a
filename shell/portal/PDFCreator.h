#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>

class QWebEnginePage;

// Turns an HTML text into a PDF file in the background and reports on the main thread. The file is
// written beside its destination under a temporary name and then renamed to the destination name, which
// replaces a file of that name in one step: a page saved again under its title replaces the earlier copy,
// and a reader never sees a half-written file.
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

    // Renames a finished file (in the destination's folder) to the destination, replacing a file of that
    // name atomically; false when the rename failed (the destination is then as it was).
    static bool placeReplacing(const QString &finishedFile, const QString &destination);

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
