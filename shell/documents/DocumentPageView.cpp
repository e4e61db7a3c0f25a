/*
 * Draws the current page of the QPdfView itself rather than leaving it to QPdfView. paintEvent
 * places the page with pageGeometry and draws the kept rendering scaled into that rectangle. When
 * the kept rendering is not for this page at the pixel size shown, it asks the QPdfPageRenderer
 * for one, with at most one request outstanding. pageRendered accepts only the reply to that
 * request, keeps it with its page and size, and repaints. A document change drops both the kept
 * rendering and the outstanding request.
 */
#include "shell/documents/DocumentPageView.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QScreen>
#include <QScrollBar>

DocumentPageView::DocumentPageView(QWidget *parent)
    : QPdfView(parent), m_renderer(new QPdfPageRenderer(this)),
      m_resolution(QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0)
{
    setPageMode(PageMode::SinglePage);
    setZoomMode(ZoomMode::Custom);
    m_renderer->setRenderMode(QPdfPageRenderer::RenderMode::MultiThreaded);
    connect(m_renderer, &QPdfPageRenderer::pageRendered, this,
            [this](int page, QSize size, const QImage &image, QPdfDocumentRenderOptions, quint64 request) {
                pageRendered(page, size, image, request);
            });
    connect(this, &QPdfView::documentChanged, this, [this](QPdfDocument *document) {
        m_renderer->setDocument(document);
        m_image = QImage();
        m_imagePage = -1;
        m_imageSize = QSize();
        m_request = 0;
        viewport()->update();
    });
}

QRect DocumentPageView::pageGeometry(int page) const
{
    const QPdfDocument *doc = document();
    // An empty rectangle intersects nothing, so paintEvent stops after filling the background when
    // there is no ready document or the page is out of range.
    if (!doc || doc->status() != QPdfDocument::Status::Ready || page < 0 || page >= doc->pageCount())
        return QRect();
    // Below the top margin, across the middle of the view or of the page with its margins, whichever is wider.
    const QSize size = QSizeF(doc->pagePointSize(page) * m_resolution * zoomFactor()).toSize();
    const QMargins margins = documentMargins();
    // For example, with a 400-wide viewport, a 300-wide page and margins of 8 and 8, the width is
    // 400 and the page starts at x = 50.
    const int width = qMax(size.width() + margins.left() + margins.right(), viewport()->width());
    return QRect(QPoint((width - size.width()) / 2, margins.top()), size)
        .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void DocumentPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Dark));
    const int page = pageNavigator()->currentPage();
    const QRect target = pageGeometry(page);
    if (!target.intersects(viewport()->rect()))
        return;
    painter.fillRect(target, Qt::white);
    // Asks for device pixels rather than logical ones: a 600 by 800 target at a pixel ratio of 2
    // asks for 1200 by 1600.
    const QSize pixels = target.size() * devicePixelRatioF();
    const bool current = m_imagePage == page && m_imageSize == pixels;
    if (m_imagePage == page) {
        // Smoothing is needed only when an older rendering is stretched to a new size; a rendering
        // at the exact size is drawn unfiltered.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !current);
        painter.drawImage(target, m_image);
    }
    if (!current && m_request == 0)
        m_request = m_renderer->requestPage(page, pixels);
}

void DocumentPageView::pageRendered(int page, QSize size, const QImage &image, quint64 request)
{
    // Replies to requests that have been superseded, or dropped by a document change, are ignored.
    if (request != m_request)
        return;
    m_request = 0;
    m_image = image;
    m_imagePage = page;
    m_imageSize = size;
    // Draws it, and asks for the size now shown if the view changed size meanwhile.
    viewport()->update();
}
