#pragma once

#include <QImage>
#include <QPdfView>

class QPdfPageRenderer;

// The viewer's page view: one page at a time at the zoom factor given, placed as QPdfView places it. QPdfView throws
// its rendering away on every zoom change and shows a blank sheet until its render thread brings the new one; as the
// viewer fits the page to the view, every size the view passed through (the bars' slide, a window resized) blanked
// the page. This view keeps the page's last rendering and draws it scaled until the one for the size shown is ready.
class DocumentPageView : public QPdfView
{
    Q_OBJECT

public:
    explicit DocumentPageView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect pageGeometry(int page) const;
    void pageRendered(int page, QSize size, const QImage &image, quint64 request);

    QPdfPageRenderer *m_renderer;
    // Points to logical pixels at a zoom of 1, as QPdfView counts them.
    qreal m_resolution;
    QImage m_image;
    int m_imagePage = -1;
    // The size the kept rendering was asked for (a page that fails to render comes back empty, and is not asked again).
    QSize m_imageSize;
    // The rendering asked for and not come yet: one at a time, so that sizes passed by pile up no work.
    quint64 m_request = 0;
};
