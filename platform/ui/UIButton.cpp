/*
 * Draws a button from titles, title colours, shadow colours, images and background images kept per
 * state. Every setter stores its value and calls update(), and a press or release repaints too.
 * currentState() picks the state from enabled, down and selected, and paintEvent() draws that
 * state's background colour, stretched background image, image and title. titleRect() places the
 * title after the image, with the two centred as one group; paintEvent() places the image at the
 * same starting x.
 */
#include "platform/ui/UIButton.h"

#include <QPainter>
#include <QPainterPath>

// The Normal title colour defaults to white. Pressing and releasing repaint because isDown()
// changes what currentState() returns.
UIButton::UIButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_titleColors.insert(Normal, QColor(Qt::white));
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void UIButton::setTitle(const QString &title, uint state)
{
    m_titles.insert(state, title);
    // Only the Normal title is copied into QAbstractButton's text; titles for other states live
    // only in m_titles.
    if (state == Normal)
        setText(title);
    update();
}

QString UIButton::titleForState(uint state) const
{
    return lookup(m_titles, state);
}

void UIButton::setTitleColor(const QColor &color, uint state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor UIButton::titleColorForState(uint state) const
{
    return lookup(m_titleColors, state);
}

void UIButton::setTitleShadowColor(const QColor &color, uint state)
{
    m_shadowColors.insert(state, color);
    update();
}

void UIButton::setImage(const QImage &image, uint state)
{
    m_images.insert(state, image);
    update();
}

QImage UIButton::imageForState(uint state) const
{
    return lookup(m_images, state);
}

void UIButton::setBackgroundImage(const QImage &image, uint state)
{
    m_backgrounds.insert(state, image);
    update();
}

QImage UIButton::backgroundImageForState(uint state) const
{
    return lookup(m_backgrounds, state);
}

void UIButton::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void UIButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void UIButton::setTitleFont(const QFont &font)
{
    setFont(font);
    update();
}

void UIButton::setImageEdgeInsets(const QMargins &insets)
{
    m_imageInsets = insets;
    update();
}

void UIButton::setTitleEdgeInsets(const QMargins &insets)
{
    m_titleInsets = insets;
    update();
}

void UIButton::setBackgroundCapInsets(const QMargins &insets)
{
    m_capInsets = insets;
    update();
}

void UIButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

uint UIButton::currentState() const
{
    // Order of precedence: Disabled beats Highlighted, which beats Selected, which beats Normal.
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Highlighted;
    if (m_selected)
        return Selected;
    return Normal;
}

QSize UIButton::sizeHint() const
{
    const QImage bg = backgroundImageForState(Normal);
    // The size is in device-independent pixels: a 120x60 image at ratio 2 gives 60x30.
    if (!bg.isNull())
        return bg.size() / bg.devicePixelRatio();
    const QFontMetrics fm(font());
    // Example: a title 50 px wide in a font 14 px high gives 74x30, because 14 + 12 = 26 is raised
    // to the 30 px minimum.
    return QSize(fm.horizontalAdvance(currentTitle()) + 24, qMax(30, fm.height() + 12));
}

namespace {
// Draws an image stretched into a rectangle, keeping the cap insets at their own size.
void drawStretched(QPainter &p, const QRect &target, const QImage &image, const QMargins &caps)
{
    // Without cap insets, the whole image is scaled to the target.
    if (caps.isNull()) {
        p.drawImage(target, image);
        return;
    }
    const QRect src = image.rect();
    const int l = caps.left(), t = caps.top(), r = caps.right(), b = caps.bottom();
    // These are the cut lines for a nine-slice draw. For an image 20 px wide with left and right
    // caps of 5 drawn 100 px wide, xs = 0,5,15,20 and xt = 0,5,95,100, so the 10 px middle column
    // stretches to 90 px while the corners keep their size.
    const int xs[4] = {src.left(), src.left() + l, src.right() + 1 - r, src.right() + 1};
    const int ys[4] = {src.top(), src.top() + t, src.bottom() + 1 - b, src.bottom() + 1};
    const int xt[4] = {target.left(), target.left() + l, target.right() + 1 - r, target.right() + 1};
    const int yt[4] = {target.top(), target.top() + t, target.bottom() + 1 - b, target.bottom() + 1};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QRect s(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
            const QRect d(QPoint(xt[i], yt[j]), QPoint(xt[i + 1] - 1, yt[j + 1] - 1));
            // A slice is empty when a cap is 0, or when the caps leave no middle, and is then
            // skipped.
            if (s.isValid() && d.isValid())
                p.drawImage(d, image, s);
        }
    }
}
} // namespace

QRect UIButton::titleRect() const
{
    const uint state = currentState();
    const QString title = titleForState(state);
    if (title.isEmpty())
        return {};
    const QImage image = imageForState(state);
    const QFontMetrics fm(font());
    const int imageWidth = image.isNull() ? 0 : (image.size() / image.devicePixelRatio()).width();
    const int titleWidth = fm.horizontalAdvance(title);
    // The image and title are centred as one group, with the title to the right of the image.
    const int x0 = (width() - imageWidth - titleWidth) / 2;
    QRect r(x0 + imageWidth, 0, titleWidth, height());
    r.translate(m_titleInsets.left() - m_titleInsets.right(), m_titleInsets.top() - m_titleInsets.bottom());
    // If the insets push the title past the right edge, it is shifted back left, but never past x
    // = 0. Example: in a button 100 px wide, a title 40 px wide at x 80 ends at 119, so overflow
    // is 20 and it moves to x 60.
    const int overflow = r.right() - (width() - 1);
    if (overflow > 0)
        r.translate(-qMin(overflow, qMax(0, r.left())), 0);
    return r;
}

void UIButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const uint state = currentState();
    // The rounded clip applies to everything drawn afterwards, including the background colour,
    // images and text.
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        p.setClipPath(clip);
    }
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        p.fillRect(rect(), m_backgroundColor);
    const QImage bg = backgroundImageForState(state);
    if (!bg.isNull())
        drawStretched(p, rect(), bg, m_capInsets);

    const QImage image = imageForState(state);
    const QString title = titleForState(state);
    const QFontMetrics fm(font());
    const QSize imageSize = image.isNull() ? QSize() : image.size() / image.devicePixelRatio();
    const int titleWidth = title.isEmpty() ? 0 : fm.horizontalAdvance(title);
    const int total = imageSize.width() + titleWidth;
    // Matches x0 in titleRect(). The image insets move only the image, never the title.
    const int x0 = (width() - total) / 2;
    if (!image.isNull()) {
        QRect r(QPoint(x0, (height() - imageSize.height()) / 2), imageSize);
        r.translate(m_imageInsets.left() - m_imageInsets.right(), m_imageInsets.top() - m_imageInsets.bottom());
        p.drawImage(r, image);
    }
    if (!title.isEmpty()) {
        QRect r = titleRect();
        // Adding 4 px on each side keeps the same centre for AlignCenter text.
        r.adjust(-4, 0, 4, 0);
        const QColor shadow = lookup(m_shadowColors, state);
        if (shadow.isValid() && shadow.alpha() > 0) {
            p.setPen(shadow);
            // The shadow is drawn one pixel below the title, under it.
            p.drawText(r.translated(0, 1), Qt::AlignCenter, title);
        }
        QColor color = titleColorForState(state);
        // If no Highlighted colour is set, a press darkens the looked-up colour by a factor of
        // 130.
        if (state == Highlighted && !m_titleColors.contains(Highlighted))
            color = color.darker(130);
        p.setPen(color);
        p.drawText(r, Qt::AlignCenter, title);
    }
    // A pressed button that has only an image, with no background image or colour, gets a
    // translucent dark wash as its press feedback.
    if (state == Highlighted && bg.isNull() && !m_backgroundColor.isValid() && !image.isNull())
        p.fillRect(rect(), QColor(0, 0, 0, 40));
}
