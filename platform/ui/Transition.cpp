#include "platform/ui/Transition.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QTransform>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

namespace
{
double g_scale = 1.0;
// Open Transition::Settled scopes: widgets draw as they stand, and the transitions over them draw nothing.
int g_settled = 0;
std::optional<double> g_hold;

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

// A look darkened where it draws, and only there: what shows through it stays as it is.
QImage darkened(const QPixmap &look, int alpha)
{
    QImage image = look.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRect(QPoint(0, 0), image.size()), QColor(0, 0, 0, alpha));
    return image;
}

// Keeps a widget, and everything inside it, from drawing itself while a transition draws its looks in its place.
// Its hit-testing is untouched, so input still reaches the widget. Shared by the transitions running over it.
class HoldBackEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;
    int holders = 0;

protected:
    void draw(QPainter *painter) override
    {
        if (g_settled > 0)
            drawSource(painter);
    }
};

const QString kOverlayName = QStringLiteral("vakoTransitionOverlay");

class TransitionOverlay;
// Every overlay alive, ended or not.
QList<TransitionOverlay *> g_overlays;
// The widgets whose running transitions are being ended for a new one, with how many such endings are under way.
QHash<const QWidget *, int> g_clearing;

// The widget a layer's transition is drawn in: its parent, or the layer itself when it is a window.
QWidget *stageOf(QWidget *layer)
{
    return !layer ? nullptr : layer->isWindow() ? layer : layer->parentWidget();
}

// Where a layer's looks are drawn, in its stage.
QRect placeOf(QWidget *layer)
{
    return layer->isWindow() ? layer->rect() : layer->geometry();
}

bool onScreen(QWidget *stage)
{
    return stage && stage->isVisible() && stage->width() > 0 && stage->height() > 0;
}

// Draws the running transition in place of its layers, and holds input back until it ends when it is a screen
// change of the platform's own; a page turn lets input through to the layers, which hold their new state.
class TransitionOverlay : public QWidget
{
public:
    struct Layer {
        QPointer<QWidget> widget;
        QRect place;
        QPixmap from;
        QPixmap to;
    };

    TransitionOverlay(QWidget *stage, QList<Layer> layers, Transition::Type type, Transition::Subtype subtype,
                      bool reverse, bool replaceable, std::function<void()> done)
        : QWidget(stage), m_layers(std::move(layers)), m_type(type), m_subtype(subtype), m_reverse(reverse),
          m_replaceable(replaceable), m_done(std::move(done))
    {
        g_overlays.append(this);
        setObjectName(kOverlayName);
        setAttribute(Qt::WA_TransparentForMouseEvents, replaceable);
        QRect area;
        for (const Layer &layer : std::as_const(m_layers))
            area |= layer.place;
        setGeometry(area);
        for (const Layer &layer : std::as_const(m_layers))
            holdBack(layer.widget);
        placeAboveLayers(stage);
        show();
    }
    ~TransitionOverlay() override
    {
        g_overlays.removeOne(this);
        if (m_anim)
            m_anim->deleteLater();
        release();
    }

    bool ended() const { return m_finished; }
    bool replaceable() const { return m_replaceable; }
    bool covers(const QWidget *widget) const
    {
        for (const Layer &layer : m_layers) {
            if (layer.widget == widget)
                return true;
        }
        return false;
    }

    void start(int ms)
    {
        m_anim = new QVariantAnimation;
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(1.0);
        m_anim->setDuration(ms);
        m_anim->setEasingCurve(QEasingCurve::InOutQuad);
        QObject::connect(m_anim, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant &v) { setProgress(v.toDouble()); });
        QObject::connect(m_anim, &QVariantAnimation::finished, this, [this] { finish(); });
        m_anim->start();
        if (g_hold)
            holdAt(g_hold);
    }

    void holdAt(std::optional<double> progress)
    {
        if (!m_anim || m_finished)
            return;
        if (progress) {
            m_anim->pause();
            m_anim->setCurrentTime(int(std::lround(qBound(0.0, *progress, 1.0) * m_anim->duration())));
        } else if (m_anim->state() == QAbstractAnimation::Paused) {
            m_anim->resume();
        }
    }

    // Ends the transition where it stands: the layers draw themselves again and done() runs, once. The overlay no
    // longer counts as running from here on, so that done() may start the next transition over the layers. Nothing
    // of the overlay is used once done() has begun: it may delete the layers, and the overlay with them.
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        setObjectName(QString());
        if (m_anim) {
            QObject::disconnect(m_anim, nullptr, this, nullptr);
            m_anim->stop();
            m_anim->deleteLater();
            m_anim = nullptr;
        }
        release();
        hide();
        deleteLater();
        const std::function<void()> done = std::exchange(m_done, {});
        if (done)
            done();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (g_settled > 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Layer &layer : std::as_const(m_layers)) {
            const QRect place = layer.place.translated(-pos());
            p.save();
            p.setClipRect(place);
            p.translate(place.topLeft());
            paintLayer(p, place.size(), layer);
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return (event->type() == QEvent::Paint && g_settled == 0) || QWidget::eventFilter(watched, event);
    }

private:
    void setProgress(double t)
    {
        m_t = t;
        update();
    }

    // Just above the top layer among its siblings: what lies in front of the layers stays in front.
    void placeAboveLayers(QWidget *stage)
    {
        QWidget *above = nullptr;
        bool pastLayers = false;
        int layersLeft = int(m_layers.size());
        for (QObject *child : stage->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w == this)
                continue;
            if (pastLayers) {
                above = w;
                break;
            }
            if (covers(w) && --layersLeft == 0)
                pastLayers = true;
        }
        if (above)
            stackUnder(above);
        else
            raise();
    }

    void holdBack(QWidget *layer)
    {
        if (!layer)
            return;
        if (!layer->isWindow()) {
            auto *shared = dynamic_cast<HoldBackEffect *>(layer->graphicsEffect());
            if (!shared && !layer->graphicsEffect()) {
                shared = new HoldBackEffect(layer);
                layer->setGraphicsEffect(shared);
            }
            if (shared) {
                ++shared->holders;
                m_effects.append(shared);
                return;
            }
        }
        // A window holds the overlay itself, and a widget may have an effect of its own (a shadow, already in both
        // looks, not drawn over them again): their painting is held back instead, the backgrounds Qt fills aside.
        QList<QWidget *> widgets = layer->findChildren<QWidget *>();
        widgets.prepend(layer);
        for (QWidget *w : std::as_const(widgets)) {
            if (w == this || isAncestorOf(w) || (w != layer && w->isWindow()))
                continue;
            w->installEventFilter(this);
            m_held.append(w);
        }
        if (QGraphicsEffect *effect = layer->graphicsEffect(); effect && effect->isEnabled()) {
            m_disabled.append(effect);
            effect->setEnabled(false);
        }
    }

    // Lets the layers draw themselves again; called before the overlay goes, so that they show in the same frame.
    void release()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_held)) {
            if (w)
                w->removeEventFilter(this);
        }
        m_held.clear();
        for (const QPointer<QGraphicsEffect> &effect : std::as_const(m_disabled)) {
            if (effect)
                effect->setEnabled(true);
        }
        m_disabled.clear();
        for (const QPointer<HoldBackEffect> &effect : std::as_const(m_effects)) {
            if (!effect || --effect->holders > 0)
                continue;
            auto *owner = qobject_cast<QWidget *>(effect->parent());
            if (owner && owner->graphicsEffect() == effect)
                owner->setGraphicsEffect(nullptr);
            else
                delete effect.data();
        }
        m_effects.clear();
    }

    void paintLayer(QPainter &p, const QSize &size, const Layer &layer) const
    {
        // A reversed transition plays the forward one backwards with the looks exchanged.
        const double t = m_reverse ? 1.0 - m_t : m_t;
        const QPixmap &a = m_reverse ? layer.to : layer.from;
        const QPixmap &b = m_reverse ? layer.from : layer.to;
        const double w = size.width();
        const double h = size.height();
        auto offset = [&](double amount) {
            switch (m_subtype) {
            case Transition::Subtype::FromLeft: return QPointF(-w * amount, 0);
            case Transition::Subtype::FromRight: return QPointF(w * amount, 0);
            case Transition::Subtype::FromTop: return QPointF(0, -h * amount);
            case Transition::Subtype::FromBottom: return QPointF(0, h * amount);
            }
            return QPointF();
        };
        // The looks are transparent where the layer draws nothing: whatever lies behind it shows through there, still.
        switch (m_type) {
        case Transition::Type::Fade:
            // A cross-dissolve, so that the looks do not add up where both are partly transparent.
            p.drawImage(0, 0, crossDissolve(a, b, t));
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
            // The old look turns away to its edge-on position, then the new look turns in. From the left, the left
            // side comes toward the viewer and the right side goes back; from the right, the other way round.
            const double dir = m_subtype == Transition::Subtype::FromRight ? 1.0 : -1.0;
            const bool firstHalf = t < 0.5;
            const double angle = firstHalf ? dir * 180.0 * t : dir * (180.0 * t - 180.0);
            QTransform tr;
            tr.translate(w / 2, h / 2).rotate(angle, Qt::YAxis).translate(-w / 2, -h / 2);
            p.setTransform(tr, true);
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
            const QTransform base = p.transform();
            p.setTransform(ta * base);
            p.drawPixmap(0, 0, a);
            p.setTransform(tb * base);
            p.drawPixmap(0, 0, b);
            break;
        }
        case Transition::Type::Rotate: {
            // The new screen swings in about its left edge over the old one, which darkens.
            p.drawImage(0, 0, darkened(a, int(120 * t)));
            QTransform tr;
            tr.translate(0, h / 2).rotate(-90.0 * (1.0 - t), Qt::YAxis).translate(0, -h / 2);
            p.setTransform(tr, true);
            p.drawPixmap(0, 0, b);
            break;
        }
        case Transition::Type::Ghost: {
            p.drawPixmap(0, 0, a);
            const double s = 1.0 + 0.08 * (1.0 - t);
            QTransform tr;
            tr.translate(w / 2, h / 2).scale(s, s).translate(-w / 2, -h / 2);
            p.setTransform(tr, true);
            p.setOpacity(t);
            p.drawPixmap(0, 0, b);
            break;
        }
        }
    }

    QList<Layer> m_layers;
    Transition::Type m_type;
    Transition::Subtype m_subtype;
    bool m_reverse;
    bool m_replaceable;
    std::function<void()> m_done;
    bool m_finished = false;
    double m_t = 0.0;
    QPointer<QVariantAnimation> m_anim;
    QList<QPointer<HoldBackEffect>> m_effects;
    QList<QPointer<QWidget>> m_held;
    QList<QPointer<QGraphicsEffect>> m_disabled;
};

QList<QPointer<TransitionOverlay>> runningOver(const QWidget *target, bool replaceableOnly)
{
    QList<QPointer<TransitionOverlay>> running;
    if (!target)
        return running;
    for (TransitionOverlay *overlay : std::as_const(g_overlays)) {
        if (!overlay->ended() && (!replaceableOnly || overlay->replaceable()) && overlay->covers(target))
            running.append(overlay);
    }
    return running;
}

// Ends the page turns and reloads running over the target when a new one comes, at once and their done()
// included: each would go on drawing the target's place, and quick taps would pile them up. Only those running
// now: a turn that one of their completions starts over the target meanwhile is not animated (see beginReplacing).
void endReplaceable(const QWidget *target)
{
    const QList<QPointer<TransitionOverlay>> running = runningOver(target, true);
    if (running.isEmpty())
        return;
    ++g_clearing[target];
    for (const QPointer<TransitionOverlay> &overlay : running) {
        if (overlay)
            overlay->finish();
    }
    if (--g_clearing[target] <= 0)
        g_clearing.remove(target);
}

// Makes way for a new page turn or reload over the layers. False when the completion of a turn being ended for
// another one asked for it: the other one takes its place at once, so this one only makes its change now and
// runs its done() on the next turn of the event loop, where it may start a turn of its own. Completions that keep
// turning the layers again then take one event loop turn each, rather than never letting the call return.
bool beginReplacing(const QList<QPointer<QWidget>> &layers, const std::function<void()> &change,
                    const std::function<void()> &done)
{
    for (const QPointer<QWidget> &layer : layers) {
        if (layer && g_clearing.contains(layer.data())) {
            if (change)
                change();
            if (done)
                QTimer::singleShot(0, qApp, done);
            return false;
        }
    }
    for (const QPointer<QWidget> &layer : layers)
        endReplaceable(layer);
    return true;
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

Transition::Settled::Settled()
{
    ++g_settled;
}

Transition::Settled::~Settled()
{
    --g_settled;
}

QPixmap Transition::snapshot(QWidget *widget)
{
    if (!widget || widget->size().isEmpty())
        return QPixmap();
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap look(widget->size() * ratio);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    if (widget->isHidden() && !widget->isWindow())
        return look;
    const Settled settled;
    // Rendering through a painter draws nothing of a widget's own effect (a shadow); grabbing draws it, with the
    // palette's window colour behind the widget unless its style makes that transparent.
    if (QGraphicsEffect *effect = widget->graphicsEffect(); effect && effect->isEnabled())
        return widget->grab();
    // A window draws its background itself; any other widget lets what lies behind it show.
    widget->render(&look, QPoint(), QRegion(),
                   widget->isWindow() ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                      : QWidget::RenderFlags(QWidget::DrawChildren));
    return look;
}

bool Transition::isRunning(QWidget *target)
{
    return !runningOver(target, false).isEmpty();
}

void Transition::endRunning(QWidget *target)
{
    endReplaceable(target);
}

void Transition::holdAt(std::optional<double> progress)
{
    g_hold = progress;
    const QList<TransitionOverlay *> overlays = g_overlays;
    for (TransitionOverlay *overlay : overlays)
        overlay->holdAt(progress);
}

void Transition::animate(QWidget *target, Type type, Subtype subtype, double seconds,
                         const std::function<void()> &change, const std::function<void()> &done, bool reverse,
                         Overlap overlap)
{
    animate(QList<QWidget *>{target}, type, subtype, seconds, change, done, reverse, overlap);
}

void Transition::animate(const QList<QWidget *> &layers, Type type, Subtype subtype, double seconds,
                         const std::function<void()> &change, const std::function<void()> &done, bool reverse,
                         Overlap overlap)
{
    // Completions of the turns ended here may delete the layers: every later use goes through a guard.
    QList<QPointer<QWidget>> guarded;
    for (QWidget *layer : layers) {
        if (layer)
            guarded.append(layer);
    }
    // Before any look is taken: the old look is the one a running turn was heading for, not a frame of it.
    if (overlap == Overlap::Replace && !beginReplacing(guarded, change, done))
        return;
    QWidget *stage = guarded.isEmpty() ? nullptr : stageOf(guarded.first());
    if (scaledMs(seconds) <= 0 || !onScreen(stage)) {
        if (change)
            change();
        if (done)
            done();
        return;
    }
    QList<QPair<QPointer<QWidget>, QPixmap>> before;
    for (const QPointer<QWidget> &layer : std::as_const(guarded)) {
        if (layer && stageOf(layer) == stage)
            before.append({layer, snapshot(layer)});
    }
    QPointer<QWidget> stageGuard(stage);
    if (change)
        change();
    QList<TransitionOverlay::Layer> parts;
    for (const auto &[layer, from] : std::as_const(before)) {
        if (layer && stageGuard && stageOf(layer) == stage)
            parts.append({layer, placeOf(layer), from, snapshot(layer)});
    }
    if (parts.isEmpty() || !onScreen(stageGuard)) {
        if (done)
            done();
        return;
    }
    auto *overlay = new TransitionOverlay(stage, parts, type, subtype, reverse, overlap == Overlap::Replace, done);
    overlay->start(scaledMs(seconds));
}

void Transition::run(QWidget *target, const QPixmap &from, const QPixmap &to, Type type, Subtype subtype,
                     double seconds, const std::function<void()> &done, bool reverse, Overlap overlap)
{
    QPointer<QWidget> guard(target);
    if (overlap == Overlap::Replace && !beginReplacing({guard}, {}, done))
        return;
    QWidget *stage = stageOf(guard);
    if (scaledMs(seconds) <= 0 || !onScreen(stage)) {
        if (done)
            done();
        return;
    }
    auto *overlay = new TransitionOverlay(stage, {{guard, placeOf(guard), from, to}}, type, subtype, reverse,
                                          overlap == Overlap::Replace, done);
    overlay->start(scaledMs(seconds));
}

void Transition::slide(QWidget *widget, const QPoint &from, const QPoint &to, double seconds,
                       const std::function<void()> &done)
{
    const int ms = scaledMs(seconds);
    if (ms <= 0 || !widget || !widget->isVisible() || widget->size().isEmpty()) {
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
    if (ms <= 0 || !widget || !widget->isVisible() || widget->size().isEmpty()) {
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
