#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

// Background pictures shown one after another with a slow pan and zoom, each fading into the next.
class SlideshowView : public QWidget
{
    Q_OBJECT

public:
    explicit SlideshowView(QWidget *parent = nullptr);

    // Pictures by resource name; each shows for the duration in seconds. Without loop the last one stays.
    void animateWithImages(const QStringList &imageNames, double transitionDuration, bool loop, bool isLandscape);
    void animateWithImages(const QList<QImage> &images, double transitionDuration, bool loop, bool isLandscape);
    void stopAnimation();
    int currentIndex() const { return m_index; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Motion {
        QRectF from;
        QRectF to;
    };
    Motion motionFor(int index) const;
    void tick();
    void drawPicture(QPainter &p, int index, double t, double opacity);

    QList<QImage> m_images;
    QList<Motion> m_motions;
    double m_seconds = 15.0;
    bool m_loop = true;
    bool m_landscape = true;
    int m_index = 0;
    qint64 m_offsetMs = 0;
    QElapsedTimer m_clock;
    QTimer m_frame;
};
