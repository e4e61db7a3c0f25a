/*
 * Shows a list of pictures one at a time, each slowly panning and zooming over a random window of
 * the picture, with the next one fading in over the last seconds of the current one.
 * animateWithImages resets the state and gives every picture a motion; a 40 ms timer calls tick,
 * which moves to the next picture once its span has passed and updates the view. paintEvent
 * derives the pan position and the fade from the shared clock minus the start of the current
 * picture. The timer runs only while the view is visible and has pictures.
 */
#include "platform/ui/SlideshowView.h"

#include "platform/ui/Images.h"

#include <QPainter>
#include <QRandomGenerator>

namespace {
const double kFadeSeconds = 1.5;
}

SlideshowView::SlideshowView(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rect with black before drawing, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frame.setInterval(40);
    connect(&m_frame, &QTimer::timeout, this, &SlideshowView::tick);
}

void SlideshowView::animateWithImages(const QStringList &imageNames, double transitionDuration, bool loop,
                                      bool isLandscape)
{
    QList<QImage> images;
    for (const QString &name : imageNames) {
        const QImage image = Images::imageNamed(name);
        if (!image.isNull())
            images.append(image);
    }
    animateWithImages(images, transitionDuration, loop, isLandscape);
}

void SlideshowView::animateWithImages(const QList<QImage> &images, double transitionDuration, bool loop,
                                      bool isLandscape)
{
    m_images = images;
    // A zero or negative duration falls back to 15 seconds per picture.
    m_seconds = transitionDuration > 0 ? transitionDuration : 15.0;
    m_loop = loop;
    m_landscape = isLandscape;
    m_index = 0;
    m_offsetMs = 0;
    m_motions.clear();
    for (int i = 0; i < m_images.size(); ++i)
        m_motions.append(motionFor(i));
    m_clock.start();
    // When the view is hidden or has no pictures, the timer stays off; showEvent starts it once
    // the view is shown.
    if (isVisible() && m_images.size() > 0)
        m_frame.start();
    update();
}

void SlideshowView::stopAnimation()
{
    m_frame.stop();
}

SlideshowView::Motion SlideshowView::motionFor(int index) const
{
    // The picture's visible window zooms between 100 % and about 85 % of the picture and drifts across it.
    const QSizeF size = m_images.at(index).size();
    // The window keeps the screen's 4:3 or 3:4 shape. For example, a 2000x1000 picture shown in
    // landscape is wider than 4:3, so the window becomes about 1333x1000, and its small window
    // about 1133x850.
    const double aspect = m_landscape ? 1024.0 / 768.0 : 768.0 / 1024.0;
    QSizeF full = size;
    if (full.width() / full.height() > aspect)
        full.setWidth(full.height() * aspect);
    else
        full.setHeight(full.width() / aspect);
    auto *rng = QRandomGenerator::global();
    // Even pictures zoom in and odd ones zoom out.
    const bool zoomIn = index % 2 == 0;
    const QSizeF small = full * 0.85;
    auto placed = [&](const QSizeF &s) {
        const double x = (size.width() - s.width()) * rng->bounded(1.0);
        const double y = (size.height() - s.height()) * rng->bounded(1.0);
        return QRectF(QPointF(x, y), s);
    };
    const QRectF big = placed(full);
    const QRectF close = placed(small);
    return zoomIn ? Motion{big, close} : Motion{close, big};
}

void SlideshowView::tick()
{
    if (m_images.isEmpty())
        return;
    // The time is counted from the start of the current picture. m_offsetMs grows by whole spans,
    // so pictures change on a steady beat even when a tick comes late.
    const qint64 ms = m_clock.elapsed() - m_offsetMs;
    const qint64 span = qint64(m_seconds * 1000);
    if (ms >= span) {
        if (m_index + 1 < m_images.size()) {
            ++m_index;
        } else if (m_loop) {
            m_index = 0;
        } else {
            m_frame.stop();
            return;
        }
        m_offsetMs += span;
        // The picture after this one gets a fresh motion before it fades in.
        const int next = (m_index + 1) % m_images.size();
        // With a single picture, next equals m_index, and its motion stays as it is.
        if (next != m_index)
            m_motions[next] = motionFor(next);
    }
    update();
}

void SlideshowView::drawPicture(QPainter &p, int index, double t, double opacity)
{
    const Motion &m = m_motions.at(index);
    const QRectF source(m.from.topLeft() + (m.to.topLeft() - m.from.topLeft()) * t,
                        m.from.size() + (m.to.size() - m.from.size()) * t);
    p.setOpacity(opacity);
    p.drawImage(QRectF(rect()), m_images.at(index), source);
}

void SlideshowView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    if (m_images.isEmpty())
        return;
    const double span = m_seconds * 1000;
    // Before animateWithImages the clock is not started, so the first picture is drawn at the
    // start of its motion.
    const double elapsed = m_clock.isValid() ? double(m_clock.elapsed() - m_offsetMs) : 0.0;
    const double t = qBound(0.0, elapsed / span, 1.0);
    drawPicture(p, m_index, t, 1.0);
    // Near the end of a picture the next one fades in over it.
    const int next = (m_index + 1) % m_images.size();
    // With 15 s per picture the fade begins at 13500 ms; at 14250 ms the next picture is drawn at
    // half opacity. The next picture is drawn at t = 0, where its motion begins once it becomes
    // the current one.
    const double fadeStart = span - kFadeSeconds * 1000;
    // Without looping, nothing fades in after the last picture, which stays on screen.
    if (m_images.size() > 1 && (m_loop || m_index + 1 < m_images.size()) && elapsed > fadeStart)
        drawPicture(p, next, 0.0, qBound(0.0, (elapsed - fadeStart) / (kFadeSeconds * 1000), 1.0));
}

void SlideshowView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_images.isEmpty())
        m_frame.start();
}

void SlideshowView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frame.stop();
}
