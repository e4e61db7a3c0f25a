/*
 * Shows a still image, or its highlighted one while highlighted, or a timer-driven run of frames,
 * scaled into the view by the content mode. startAnimating() sets a per-frame timer interval,
 * advance() steps m_frame on each tick and counts finished cycles, and paintEvent() draws
 * whichever picture m_frame and the highlight choose. m_frame stays -1 whenever no animation runs,
 * which sends painting back to the still images.
 */
#include "platform/ui/UIImageView.h"

#include <QPainter>

#include <cmath>

UIImageView::UIImageView(QWidget *parent) : QWidget(parent)
{
    // Only the image is painted, so whatever lies outside it shows the parent beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_timer, &QTimer::timeout, this, &UIImageView::advance);
}

UIImageView::UIImageView(const QImage &image, QWidget *parent) : UIImageView(parent)
{
    setImage(image);
    // Sized in logical pixels: a 200 x 200 image at ratio 2 gives a 100 x 100 view.
    if (!image.isNull())
        resize(image.size() / image.devicePixelRatio());
}

void UIImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void UIImageView::setHighlightedImage(const QImage &image)
{
    m_highlightedImage = image;
    update();
}

void UIImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void UIImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void UIImageView::startAnimating()
{
    if (m_frames.isEmpty())
        return;
    // Without a set duration the frames run at 30 per second: 10 frames make a cycle of one third
    // of a second.
    const double cycle = m_cycleSeconds > 0 ? m_cycleSeconds : m_frames.size() / 30.0;
    m_frame = 0;
    m_cycles = 0;
    // One tick per frame; 10 frames over 2 s give 200 ms, and at least 1 ms is kept so a tiny
    // cycle still steps.
    m_timer.start(qMax(1, int(std::lround(cycle * 1000.0 / m_frames.size()))));
    update();
}

void UIImageView::stopAnimating()
{
    m_timer.stop();
    m_frame = -1;
    update();
}

void UIImageView::advance()
{
    if (++m_frame >= m_frames.size()) {
        m_frame = 0;
        // A repeat count of 2 stops at the second wrap, after two full cycles.
        if (m_repeatCount > 0 && ++m_cycles >= m_repeatCount) {
            stopAnimating();
            return;
        }
    }
    update();
}

QSize UIImageView::sizeHint() const
{
    return m_image.isNull() ? QSize(0, 0) : m_image.size() / m_image.devicePixelRatio();
}

void UIImageView::paintEvent(QPaintEvent *)
{
    QImage img;
    if (m_frame >= 0 && m_frame < m_frames.size())
        img = m_frames.at(m_frame);
    else if (m_highlighted && !m_highlightedImage.isNull())
        img = m_highlightedImage;
    else
        img = m_image;
    if (img.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF natural = QSizeF(img.size()) / img.devicePixelRatio();
    QRectF target = rect();
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 200 x 100 image in a 100 x 100 view fits as 100 x 50 at y 25, or fills as 200 x 100 at
        // x -50, cut off at the sides.
        QSizeF s = natural.scaled(size(), m_mode == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio
                                                                                 : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        break;
    }
    case ContentMode::Center:
        // Natural size, centred; a picture bigger than the view is clipped.
        target = QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural);
        break;
    }
    p.drawImage(target, img);
}
