#include "platform/ui/Transition.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QTimer>
#include <QTransform>
#include <QVariantAnimation>

#include <cmath>
#include <functional>
#include <numbers>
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
            drawThroughPicture(this, painter, 1.0);
    }

public:
    // Draws an effect's widget at an opacity through a picture of its own. Qt draws a widget's effect with a painter
    // of its own on the device, so an effect inside one that draws its widget straight onto the device (as Qt's
    // opacity effect does when fully opaque) finds the device taken and draws nothing: a picture has no painter yet.
    static void drawThroughPicture(QGraphicsEffect *effect, QPainter *painter, double opacity);
};

// Fades a widget's drawing in or out (see Transition::fade).
class FadeEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;
    double opacity = 1.0;

protected:
    void draw(QPainter *painter) override
    {
        if (opacity > 0)
            HoldBackEffect::drawThroughPicture(this, painter, opacity);
    }
};

// The effects' sources are protected: an effect draws its own, and these two lend the drawing to each other.
class EffectAccess : public QGraphicsEffect
{
public:
    static QPixmap picture(QGraphicsEffect *effect, QPoint *offset)
    {
        return (effect->*(&EffectAccess::sourcePixmap))(Qt::DeviceCoordinates, offset, QGraphicsEffect::NoPad);
    }
};

void HoldBackEffect::drawThroughPicture(QGraphicsEffect *effect, QPainter *painter, double opacity)
{
    QPoint offset;
    const QPixmap picture = EffectAccess::picture(effect, &offset);
    if (picture.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * opacity);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

// Where the old face and the new face of a cube turn stand at time t, as corners in the order of a picture's top left,
// top right, bottom right and bottom left. The cube, as deep as the place is wide along the turn, turns a quarter
// about its middle, seen in perspective from in front of the place; it is moved back just so far that its nearest
// edge stays in the place's plane, so that what lies behind shows around the receding faces. The far edge of a face
// that is nearly square to the viewer still reaches a little past the place, up to 2.25 % of its length (at 0.19 of
// the eased turn, and at 0.81): the old face's until 0.41 of the eased turn (45 % of its time), the new face's from
// 0.59 (55 %). The clip to the place cuts that off.
struct CubeFaces {
    QPolygonF from;
    QPolygonF to;
};

CubeFaces cubeFaces(const QSize &size, double t, Transition::Subtype subtype)
{
    const bool vertical = subtype == Transition::Subtype::FromTop || subtype == Transition::Subtype::FromBottom;
    // From the start of the turn's axis: from the left, or from the top.
    const bool fromStart = subtype == Transition::Subtype::FromLeft || subtype == Transition::Subtype::FromTop;
    // Along the turn, and across it.
    const double along = vertical ? size.height() : size.width();
    const double across = vertical ? size.width() : size.height();
    const double half = along / 2;
    const double theta = t * std::numbers::pi / 2;
    const double phi = fromStart ? -theta : theta;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double distance = 1.5 * along;
    // The nearest edge, the one the faces share, comes forward by this much in a cube turned in place.
    const double forward = half * (std::sin(theta) + std::cos(theta)) - half;
    // A point of a face at (u, v) from the cube's middle before the turn (v toward the viewer) and at w across.
    auto project = [&](double u, double v, double w) {
        const double ut = u * c - v * s;
        const double depth = u * s + v * c - half - forward;
        const double scale = distance / (distance - depth);
        const double x = half + ut * scale;
        const double y = across / 2 + (w - across / 2) * scale;
        return vertical ? QPointF(y, x) : QPointF(x, y);
    };
    // A face given as where a point at position a along its picture stands before the turn.
    auto face = [&](const std::function<QPair<double, double>(double)> &at) {
        QPolygonF corners;
        const QPair<double, double> start = at(0);
        const QPair<double, double> end = at(along);
        if (vertical) {
            // Top left, top right, bottom right, bottom left: along runs down the picture.
            corners << project(start.first, start.second, 0) << project(start.first, start.second, across)
                    << project(end.first, end.second, across) << project(end.first, end.second, 0);
        } else {
            corners << project(start.first, start.second, 0) << project(end.first, end.second, 0)
                    << project(end.first, end.second, across) << project(start.first, start.second, across);
        }
        return corners;
    };
    CubeFaces faces;
    faces.from = face([&](double a) { return qMakePair(a - half, half); });
    faces.to = fromStart ? face([&](double a) { return qMakePair(-half, a - half); })
                         : face([&](double a) { return qMakePair(half, half - a); });
    return faces;
}

// Whether a face, given by its projected corners in a picture's order, shows its front: its corners then run the
// same way round as the picture's own (clockwise on screen, where y grows downward).
bool facesTheViewer(const QPolygonF &corners)
{
    double twiceArea = 0;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF &p = corners[i];
        const QPointF &q = corners[(i + 1) % corners.size()];
        twiceArea += p.x() * q.y() - q.x() * p.y();
    }
    return twiceArea > 0;
}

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

// Whether a widget holds a child that Qt takes to cover its place whole: one that fills its background with an opaque
// brush, or says it paints every pixel itself.
bool hasOpaqueInside(QWidget *layer)
{
    const QList<QWidget *> inside = layer->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        if (w->isWindow() || !w->isVisibleTo(layer))
            continue;
        if (w->testAttribute(Qt::WA_OpaquePaintEvent) ||
            (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).isOpaque()))
            return true;
    }
    return false;
}

// What lies behind the layers within the area of their stage, as it stands: the drawing of each widget from the window
// down to the stage, and at each of those levels the siblings stacked beneath the way down (beneath the lowest layer
// on the stage itself), with all they hold.
QPixmap backdropOf(QWidget *stage, const QList<const QWidget *> &layers, const QRect &area)
{
    const qreal ratio = stage->devicePixelRatioF();
    QPixmap backdrop(area.size() * ratio);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    const Transition::Settled settled;
    QList<QWidget *> path;
    for (QWidget *w = stage; w; w = w->isWindow() ? nullptr : w->parentWidget())
        path.prepend(w);
    // A widget's part of the area, in its own coordinates, drawn where it lies in the backdrop.
    auto draw = [&](QWidget *w, const QPoint &topLeftInStage, QWidget::RenderFlags flags) {
        const QRect part = area.translated(-topLeftInStage) & w->rect();
        if (!part.isEmpty())
            w->render(&backdrop, topLeftInStage - area.topLeft() + part.topLeft(), QRegion(part), flags);
    };
    for (int i = 0; i < path.size(); ++i) {
        QWidget *level = path.at(i);
        const QPoint levelInStage = level == stage ? QPoint(0, 0) : -stage->mapTo(level, QPoint(0, 0));
        draw(level, levelInStage,
             level->isWindow() ? QWidget::RenderFlags(QWidget::DrawWindowBackground) : QWidget::RenderFlags());
        const QWidget *wayDown = i + 1 < path.size() ? path.at(i + 1) : nullptr;
        for (QObject *child : level->children()) {
            if (wayDown ? child == wayDown : layers.contains(child))
                break;
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow() || !w->isVisible() || w->objectName() == kOverlayName)
                continue;
            draw(w, levelInStage + w->pos(), QWidget::DrawChildren);
        }
    }
    return backdrop;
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
        bool opaqueInside = false;
        QList<const QWidget *> widgets;
        for (const Layer &layer : std::as_const(m_layers)) {
            holdBack(layer.widget);
            opaqueInside = opaqueInside || (layer.widget && layer.widget != stage && hasOpaqueInside(layer.widget));
            widgets.append(layer.widget);
        }
        // Qt paints nothing of what lies behind a widget's opaque children, counting on them to cover it; held back,
        // they cover nothing, so the overlay draws what lies behind itself.
        if (opaqueInside)
            m_backdrop = backdropOf(stage, widgets, area);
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

    // Whether a turn still running here draws over any of this one's layers.
    bool overlaps(const TransitionOverlay &other) const
    {
        if (m_finished)
            return false;
        for (const Layer &layer : other.m_layers) {
            if (layer.widget && covers(layer.widget))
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
            const int duration = m_anim->duration();
            int ms = int(std::lround(qBound(0.0, *progress, 1.0) * duration));
            // Reaching the end finishes the turn, its completion included: only a hold at the end itself does.
            if (*progress < 1.0)
                ms = qMin(ms, duration - 1);
            m_anim->setCurrentTime(qMax(ms, 0));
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
        if (!m_backdrop.isNull())
            p.drawPixmap(0, 0, m_backdrop);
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

    // Just above the top layer among its siblings and the turns already running over them: what lies in front of
    // the layers stays in front, and a later turn draws over an earlier one.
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
                // Turns already running over these layers stay beneath this later one.
                if (auto *overlay = dynamic_cast<TransitionOverlay *>(w); overlay && overlay->overlaps(*this))
                    continue;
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
            case Transition::Subtype::FromLeft:
                return QPointF(-w * amount, 0);
            case Transition::Subtype::FromRight:
                return QPointF(w * amount, 0);
            case Transition::Subtype::FromTop:
                return QPointF(0, -h * amount);
            case Transition::Subtype::FromBottom:
                return QPointF(0, h * amount);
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
            // The outside of a cube turning about its middle: the new face comes round from the subtype's side.
            const CubeFaces faces = cubeFaces(size, t, m_subtype);
            const QPolygonF square{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)};
            const QTransform base = p.transform();
            // A face turned away from the viewer (the new one early in the turn, the old one late) would project
            // mirrored onto the other side of the shared edge: only the faces turned toward the viewer are drawn.
            for (const auto &[corners, look] : {std::pair{faces.from, &a}, std::pair{faces.to, &b}}) {
                QTransform tr;
                if (facesTheViewer(corners) && QTransform::quadToQuad(square, corners, tr)) {
                    p.setTransform(tr * base);
                    p.drawPixmap(0, 0, *look);
                }
            }
            p.setTransform(base);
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
    QPixmap m_backdrop;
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
            // Tied to the layer: a completion has nothing left to work on once the layer is gone.
            if (done)
                QTimer::singleShot(0, layer.data(), done);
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
    QGraphicsEffect *effect = widget->graphicsEffect();
    // Rendering through a painter draws nothing of a widget's effect; grabbing draws it, and draws nothing behind the
    // widget. That holds for a shadow of its own and for the hold of a turn running over it, which in a settled scope
    // draws the widget as it stands.
    if (effect && effect->isEnabled())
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
    // A hold at the end runs completions, which may delete other turns' widgets and their overlays with them.
    QList<QPointer<TransitionOverlay>> overlays;
    for (TransitionOverlay *overlay : std::as_const(g_overlays))
        overlays.append(overlay);
    for (const QPointer<TransitionOverlay> &overlay : std::as_const(overlays)) {
        if (overlay)
            overlay->holdAt(progress);
    }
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
    auto *effect = new FadeEffect(widget);
    effect->opacity = in ? 0.0 : 1.0;
    widget->setGraphicsEffect(effect);
    auto *anim = new QVariantAnimation(widget);
    anim->setStartValue(in ? 0.0 : 1.0);
    anim->setEndValue(in ? 1.0 : 0.0);
    anim->setDuration(ms);
    QPointer<FadeEffect> fading(effect);
    QObject::connect(anim, &QVariantAnimation::valueChanged, widget, [fading](const QVariant &value) {
        if (fading) {
            fading->opacity = value.toDouble();
            fading->update();
        }
    });
    QPointer<QWidget> guard(widget);
    QObject::connect(anim, &QVariantAnimation::finished, widget, [guard, fading, done] {
        if (guard && fading && guard->graphicsEffect() == fading)
            guard->setGraphicsEffect(nullptr);
        if (done)
            done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
