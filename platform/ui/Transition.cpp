#include "platform/ui/Transition.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTransform>
#include <QVariantAnimation>

#include <cmath>

namespace {
double g_scale = 1.0;

// A look on a transparent picture of the given size, at the given opacity.
QImage layerOf(const QPixmap &look, const QSize &size, double opacity)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    painter.drawPixmap(0, 0, look);
    return image;
}

// The two looks mixed pixel by pixel, (1 - t) of the first and t of the second, transparency included: drawn
// over any background it gives what the first look, then the second, would give there at that point.
QImage crossDissolve(const QPixmap &a, const QPixmap &b, double t)
{
    const QSize size = a.size().expandedTo(b.size());
    QImage mix = layerOf(a, size, 1.0 - t);
    // The second look is added at full opacity: the painter's plus mode does not scale its source by the
    // painter's opacity alone.
    QPainter painter(&mix);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, layerOf(b, size, t));
    return mix;
}

const QString kOverlayName = QStringLiteral("vakoTransitionOverlay");

// Paints the running transition over its target and swallows input until it ends.
class TransitionOverlay : public QWidget
{
public:
    TransitionOverlay(QWidget *target, QPixmap from, QPixmap to, Transition::Type type, Transition::Subtype subtype,
                      bool reverse, bool replaceable, std::function<void()> done)
        : QWidget(target), m_from(std::move(from)), m_to(std::move(to)), m_type(type), m_subtype(subtype),
          m_reverse(reverse), m_replaceable(replaceable), m_done(std::move(done))
    {
        setObjectName(kOverlayName);
        setGeometry(target->rect());
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (type == Transition::Type::Fade)
            holdBack(target);
        raise();
        show();
    }
    ~TransitionOverlay() override { release(); }

    // An overlay running over the target, if any; with replaceableOnly, one that a new transition takes the place of.
    static TransitionOverlay *runningOver(QWidget *target, bool replaceableOnly)
    {
        if (!target)
            return nullptr;
        for (QWidget *child : target->findChildren<QWidget *>(kOverlayName, Qt::FindDirectChildrenOnly)) {
            auto *overlay = dynamic_cast<TransitionOverlay *>(child);
            if (overlay && (!replaceableOnly || overlay->m_replaceable))
                return overlay;
        }
        return nullptr;
    }

    // Ends the transition where it stands: the target shows its new look and done() runs, once. The overlay
    // no longer counts as running from here on, so that done() may start the next transition over the target.
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        setObjectName(QString());
        if (auto *anim = findChild<QVariantAnimation *>())
            anim->stop();
        release();
        hide();
        deleteLater();
        if (m_done)
            m_done();
    }

    // Lets the target paint itself again; called before the overlay goes, so that it shows in the same frame.
    void release()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_held)) {
            if (w)
                w->removeEventFilter(this);
        }
        m_held.clear();
        if (m_effect)
            m_effect->setEnabled(true);
        m_effect = nullptr;
    }

    void setProgress(double t)
    {
        m_t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        // A reversed transition plays the forward one backwards with the looks exchanged.
        const double t = m_reverse ? 1.0 - m_t : m_t;
        const QPixmap &a = m_reverse ? m_to : m_from;
        const QPixmap &b = m_reverse ? m_from : m_to;
        const double w = width();
        const double h = height();
        auto offset = [&](double amount) {
            switch (m_subtype) {
            case Transition::Subtype::FromLeft: return QPointF(-w * amount, 0);
            case Transition::Subtype::FromRight: return QPointF(w * amount, 0);
            case Transition::Subtype::FromTop: return QPointF(0, -h * amount);
            case Transition::Subtype::FromBottom: return QPointF(0, h * amount);
            }
            return QPointF();
        };
        if (m_type == Transition::Type::Fade) {
            // A cross-dissolve of the two looks, transparent where both are, so that whatever lies behind the
            // target (a picture, a screen's background) shows through as it does before and after.
            p.drawImage(0, 0, crossDissolve(a, b, t));
            return;
        }
        p.fillRect(rect(), Qt::black);
        switch (m_type) {
        case Transition::Type::Fade:
            break;
        case Transition::Type::MoveIn:
        case Transition::Type::CoverVertical:
            p.drawPixmap(0, 0, a);
            p.drawPixmap(offset(1.0 - t), b);
            break;
        case Transition::Type::Reveal:
            p.drawPixmap(0, 0, b);
            p.drawPixmap(-offset(t), a);
            break;
        case Transition::Type::Push:
            p.drawPixmap(-offset(t), a);
            p.drawPixmap(offset(1.0 - t), b);
            break;
        case Transition::Type::Flip: {
            // The old look turns away to its edge-on position, then the new look turns in.
            const double dir = m_subtype == Transition::Subtype::FromRight ? -1.0 : 1.0;
            const bool firstHalf = t < 0.5;
            const double angle = firstHalf ? dir * 180.0 * t : dir * (180.0 * t - 180.0);
            QTransform tr;
            tr.translate(w / 2, h / 2).rotate(angle, Qt::YAxis).translate(-w / 2, -h / 2);
            p.setTransform(tr);
            p.drawPixmap(0, 0, firstHalf ? a : b);
            break;
        }
        case Transition::Type::Cube: {
            // Two faces of a cube sharing an edge; the new face comes in from the subtype's side.
            const bool fromLeft =
                m_subtype == Transition::Subtype::FromLeft || m_subtype == Transition::Subtype::FromTop;
            const double sign = fromLeft ? 1.0 : -1.0;
            const double edge = fromLeft ? w * t : w * (1.0 - t);
            QTransform ta;
            ta.translate(edge, h / 2).rotate(sign * 90.0 * t, Qt::YAxis).translate(fromLeft ? 0 : -w, -h / 2);
            QTransform tb;
            tb.translate(edge, h / 2).rotate(-sign * 90.0 * (1.0 - t), Qt::YAxis).translate(fromLeft ? -w : 0, -h / 2);
            p.setTransform(ta);
            p.drawPixmap(0, 0, a);
            p.setTransform(tb);
            p.drawPixmap(0, 0, b);
            break;
        }
        case Transition::Type::Rotate: {
            // The new screen swings in about its left edge over the darkening old one.
            p.drawPixmap(0, 0, a);
            p.fillRect(rect(), QColor(0, 0, 0, int(120 * t)));
            QTransform tr;
            tr.translate(0, h / 2).rotate(-90.0 * (1.0 - t), Qt::YAxis).translate(0, -h / 2);
            p.setTransform(tr);
            p.drawPixmap(0, 0, b);
            break;
        }
        case Transition::Type::Ghost: {
            p.drawPixmap(0, 0, a);
            const double s = 1.0 + 0.08 * (1.0 - t);
            QTransform tr;
            tr.translate(w / 2, h / 2).scale(s, s).translate(-w / 2, -h / 2);
            p.setTransform(tr);
            p.setOpacity(t);
            p.drawPixmap(0, 0, b);
            break;
        }
        }
    }

    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Paint || QWidget::eventFilter(watched, event);
    }

private:
    // While a fade runs the overlay draws both looks: the target and what it holds stop painting their new
    // look beneath it, and the target's effect (a shadow), already in both looks, is not drawn over them again.
    void holdBack(QWidget *target)
    {
        QList<QWidget *> widgets = target->findChildren<QWidget *>();
        widgets.prepend(target);
        for (QWidget *w : std::as_const(widgets)) {
            if (w == this || w->isWindow())
                continue;
            w->installEventFilter(this);
            m_held.append(w);
        }
        if (QGraphicsEffect *effect = target->graphicsEffect(); effect && effect->isEnabled()) {
            m_effect = effect;
            effect->setEnabled(false);
        }
    }

    QPixmap m_from;
    QPixmap m_to;
    Transition::Type m_type;
    Transition::Subtype m_subtype;
    bool m_reverse;
    bool m_replaceable;
    std::function<void()> m_done;
    bool m_finished = false;
    double m_t = 0.0;
    QList<QPointer<QWidget>> m_held;
    QPointer<QGraphicsEffect> m_effect;
};

// Ends the replaceable transitions running over the target, at once and their done() included: each overlay
// repaints the whole target on every frame, and quick taps would pile them up. A done() that starts another
// such transition over the target has that one ended too.
void endReplaceable(QWidget *target)
{
    while (TransitionOverlay *running = TransitionOverlay::runningOver(target, true))
        running->finish();
}

bool onScreen(QWidget *w)
{
    return w && w->isVisible() && w->width() > 0 && w->height() > 0;
}
} // namespace

void Transition::setDurationScale(double scale)
{
    g_scale = scale < 0 ? 0 : scale;
}

double Transition::durationScale()
{
    return g_scale;
}

int Transition::scaledMs(double seconds)
{
    return int(std::lround(seconds * 1000.0 * g_scale));
}

QPixmap Transition::snapshot(QWidget *widget)
{
    return widget ? widget->grab() : QPixmap();
}

bool Transition::isRunning(QWidget *target)
{
    return TransitionOverlay::runningOver(target, false);
}

void Transition::animate(QWidget *target, Type type, Subtype subtype, double seconds,
                         const std::function<void()> &change, const std::function<void()> &done, bool reverse,
                         Overlap overlap)
{
    // Before the old look is taken: the one a running transition was heading for, not a frame of it.
    if (overlap == Overlap::Replace)
        endReplaceable(target);
    if (scaledMs(seconds) <= 0 || !onScreen(target)) {
        if (change)
            change();
        if (done)
            done();
        return;
    }
    const QPixmap from = snapshot(target);
    if (change)
        change();
    const QPixmap to = snapshot(target);
    run(target, from, to, type, subtype, seconds, done, reverse, overlap);
}

void Transition::run(QWidget *target, const QPixmap &from, const QPixmap &to, Type type, Subtype subtype,
                     double seconds, const std::function<void()> &done, bool reverse, Overlap overlap)
{
    if (overlap == Overlap::Replace)
        endReplaceable(target);
    const int ms = scaledMs(seconds);
    if (ms <= 0 || !onScreen(target)) {
        if (done)
            done();
        return;
    }
    auto *overlay = new TransitionOverlay(target, from, to, type, subtype, reverse, overlap == Overlap::Replace, done);
    auto *anim = new QVariantAnimation(overlay);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(anim, &QVariantAnimation::valueChanged, overlay,
                     [overlay](const QVariant &v) { overlay->setProgress(v.toDouble()); });
    QObject::connect(anim, &QVariantAnimation::finished, overlay, [overlay] { overlay->finish(); });
    anim->start();
}

void Transition::slide(QWidget *widget, const QPoint &from, const QPoint &to, double seconds,
                       const std::function<void()> &done)
{
    const int ms = scaledMs(seconds);
    if (ms <= 0 || !onScreen(widget)) {
        if (widget)
            widget->move(to);
        if (done)
            done();
        return;
    }
    widget->move(from);
    auto *anim = new QPropertyAnimation(widget, "pos", widget);
    anim->setStartValue(from);
    anim->setEndValue(to);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(anim, &QPropertyAnimation::finished, widget, [done] {
        if (done)
            done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void Transition::fade(QWidget *widget, bool in, double seconds, const std::function<void()> &done)
{
    const int ms = scaledMs(seconds);
    if (ms <= 0 || !onScreen(widget)) {
        if (done)
            done();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(in ? 0.0 : 1.0);
    widget->setGraphicsEffect(effect);
    auto *anim = new QPropertyAnimation(effect, "opacity", widget);
    anim->setStartValue(in ? 0.0 : 1.0);
    anim->setEndValue(in ? 1.0 : 0.0);
    anim->setDuration(ms);
    QPointer<QWidget> guard(widget);
    QObject::connect(anim, &QPropertyAnimation::finished, widget, [guard, done] {
        if (guard)
            guard->setGraphicsEffect(nullptr);
        if (done)
            done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
