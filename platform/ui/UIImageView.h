#pragma once

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

// A picture in a view: its image, or its highlighted image while highlighted, or a looping sequence of
// animation images. Pictures are drawn to fill the view unless the content mode says otherwise.
class UIImageView : public QWidget
{
    Q_OBJECT

public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit UIImageView(QWidget *parent = nullptr);
    explicit UIImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QImage highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QImage &image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Whether touches on it count (hit tests skip views that take none).
    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool enabled) { m_interaction = enabled; }

    void setAnimationImages(const QList<QImage> &images) { m_frames = images; }
    QList<QImage> animationImages() const { return m_frames; }
    // Seconds for one cycle through the animation images.
    void setAnimationDuration(double seconds) { m_cycleSeconds = seconds; }
    // 0 repeats for ever.
    void setAnimationRepeatCount(int count) { m_repeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QImage m_image;
    QImage m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
    int m_tag = 0;
    bool m_interaction = false;
    QList<QImage> m_frames;
    double m_cycleSeconds = 0;
    int m_repeatCount = 0;
    int m_frame = -1;
    int m_cycles = 0;
    QTimer m_timer;
};
