/*
 * Keeps one overlay layer over the window's overlay host, holding a rounded dark panel that draws
 * a spinner, a check or a cross above a status label. Each static ProgressHUD call goes through
 * present, which lays out the text with statusBulletList, sizes the panel, starts or stops the
 * spinner timer and then calls place, which stretches the layer over the host, sets its dim, mouse
 * transparency and touch taking, and raises it. Success and error messages start the layer's
 * single-shot timer, whose timeout calls dismiss.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/AppWindow.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/widgets/StatusBulletList.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace
{

// The state picks which mark paintEvent draws, at the centres the text layout gave.
class HudPanel : public QWidget
{
public:
    explicit HudPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("vakoProgressHUD"));
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("vakoProgressHUDStatus"));
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPixelSize(16);
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // Each 50 ms tick turns the spinner by 30 degrees, so a full turn takes 12 ticks, 600 ms;
        // the timer runs only while the state is Progress.
        spin.setInterval(50);
        QObject::connect(&spin, &QTimer::timeout, this, [this] {
            angle = (angle + 30) % 360;
            update();
        });
    }

    QLabel *label;
    ProgressHUD::State state = ProgressHUD::State::Hidden;
    QPointF imageCentre;
    QPointF spinnerCentre;
    QTimer spin;
    int angle = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 205));
        p.drawRoundedRect(rect(), 14, 14);
        QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (state == ProgressHUD::State::Progress) {
            p.setPen(pen);
            const QRectF ring(spinnerCentre.x() - 18, spinnerCentre.y() - 18, 36, 36);
            // Qt arcs take sixteenths of a degree and count counter-clockwise, so the negated
            // angle makes the 270-degree arc turn clockwise; at angle 90 it starts at -90 degrees.
            p.drawArc(ring, -angle * 16, 270 * 16);
        } else if (state == ProgressHUD::State::Success) {
            p.setPen(pen);
            QPainterPath path;
            path.moveTo(imageCentre + QPointF(-14, 0));
            path.lineTo(imageCentre + QPointF(-4, 10));
            path.lineTo(imageCentre + QPointF(15, -12));
            p.drawPath(path);
        } else if (state == ProgressHUD::State::Error) {
            p.setPen(pen);
            p.drawLine(imageCentre + QPointF(-12, -12), imageCentre + QPointF(12, 12));
            p.drawLine(imageCentre + QPointF(12, -12), imageCentre + QPointF(-12, 12));
        }
    }
};

class HudLayer : public OverlayLayer
{
public:
    // Starts with a fully clear dim; place sets the real dim from the mask on every showing.
    explicit HudLayer(QWidget *parent) : OverlayLayer(parent, QColor(0, 0, 0, 0), true)
    {
        setObjectName(QStringLiteral("vakoProgressHUDLayer"));
        panel = new HudPanel(this);
        hideTimer.setSingleShot(true);
        // The timeout goes through the static dismiss, so it also resets shown and the panel's
        // state, not just the layer's visibility.
        QObject::connect(&hideTimer, &QTimer::timeout, this, [] { ProgressHUD::dismiss(); });
    }
    HudPanel *panel;
    ProgressHUD::MaskType mask = ProgressHUD::MaskType::None;
    bool leftAligned = false;
    bool shown = false;
    QString shownText;
    QTimer hideTimer;

protected:
    void layoutContent() override { panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2); }

    void paintEvent(QPaintEvent *event) override
    {
        if (mask != ProgressHUD::MaskType::Gradient) {
            OverlayLayer::paintEvent(event);
            return;
        }
        // Clear round the middle, darkening towards the edges.
        QPainter p(this);
        const QPointF centre = rect().center();
        // The shade's radius is the shorter side: on an 800×600 host it is 600, so the corners,
        // 500 from the centre, reach about 83 % of the darkest shade.
        QRadialGradient shade(centre, qMin(width(), height()));
        shade.setColorAt(0.0, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 191));
        p.fillRect(rect(), shade);
    }
};

QPointer<HudLayer> g_layer;

// A layer left under an earlier host is hidden and deleted later and a new one made under the
// current host, so its mask and alignment start afresh.
HudLayer *layer()
{
    QWidget *host = AppWindow::overlayHost();
    if (g_layer && g_layer->parentWidget() != host) {
        g_layer->hide();
        g_layer->deleteLater();
        g_layer = nullptr;
    }
    if (!g_layer)
        g_layer = new HudLayer(host);
    return g_layer;
}

void place(HudLayer *l)
{
    QWidget *host = l->parentWidget();
    if (host) {
        l->setGeometry(host->rect());
    } else {
        // With no host the layer is only as big as the panel, which then sits at its origin.
        l->resize(l->panel->size());
    }
    l->panel->move((l->width() - l->panel->width()) / 2, (l->height() - l->panel->height()) / 2);
    l->setDim(l->mask == ProgressHUD::MaskType::Black ? QColor(0, 0, 0, 128) : QColor(0, 0, 0, 0));
    // The gradient is painted by the layer itself.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, l->mask == ProgressHUD::MaskType::None);
    // A mask that blocks touches blocks the keyboard as well.
    l->setTakesTouches(l->mask != ProgressHUD::MaskType::None);
    l->raise();
    l->show();
    l->update();
}

void present(const QString &status, ProgressHUD::State state, bool setMask, ProgressHUD::MaskType mask)
{
    HudLayer *l = layer();
    // True only when the layer was hidden before this call; a message over a spinner still showing
    // is not a new showing.
    const bool newShowing = !l->shown;
    l->shown = true;
    // Left alignment, once taken, lasts for the whole showing, so a shorter text that follows does
    // not jump to centred.
    if (newShowing)
        l->leftAligned = false;
    // A message keeps the mask of a spinner it replaces on screen (a chain of calls keeps touches off between
    // them), but never the mask of a showing that has already gone.
    if (setMask)
        l->mask = mask;
    else if (newShowing)
        l->mask = ProgressHUD::MaskType::None;
    HudPanel *panel = l->panel;
    panel->state = state;
    const StatusBulletLayout layout = statusBulletList(status, panel->label->font());
    if (layout.leftAligned)
        l->leftAligned = true;
    l->shownText = layout.text;
    panel->resize(layout.panelSize);
    panel->imageCentre = layout.imageCentre;
    panel->spinnerCentre = layout.spinnerCentre;
    panel->label->setAlignment((l->leftAligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
    panel->label->setText(layout.text);
    panel->label->setGeometry(layout.labelFrame);
    // show passes an empty text, which leaves only the spinner visible.
    panel->label->setVisible(!layout.text.isEmpty());
    if (state == ProgressHUD::State::Progress)
        panel->spin.start();
    else
        panel->spin.stop();
    place(l);
}
} // namespace

void ProgressHUD::show(MaskType mask)
{
    showWithStatus(QString(), mask);
}

void ProgressHUD::showWithStatus(const QString &status, MaskType mask)
{
    HudLayer *l = layer();
    // Stopping the timer keeps a success or error message's pending timeout from hiding the
    // spinner that replaces it.
    l->hideTimer.stop();
    present(status, State::Progress, true, mask);
}

void ProgressHUD::showSuccessWithStatus(const QString &status, double seconds)
{
    present(status, State::Success, false, MaskType::None);
    // present has made g_layer through layer(), so it is set here. A negative duration comes from
    // the text: 40 characters give 40 × 0.06 + 0.5 = 2.9 s, started as 2900 ms.
    g_layer->hideTimer.start(int(std::lround(1000 * (seconds < 0 ? displayDurationForString(status) : seconds))));
}

void ProgressHUD::showErrorWithStatus(const QString &status, double seconds)
{
    present(status, State::Error, false, MaskType::None);
    g_layer->hideTimer.start(int(std::lround(1000 * (seconds < 0 ? displayDurationForString(status) : seconds))));
}

void ProgressHUD::setStatus(const QString &status)
{
    // While hidden nothing changes; otherwise the state stays and, since the showing is not new,
    // so does the mask.
    if (!isVisible())
        return;
    present(status, g_layer->panel->state, false, MaskType::None);
}

void ProgressHUD::dismiss()
{
    if (!g_layer)
        return;
    g_layer->hideTimer.stop();
    g_layer->panel->spin.stop();
    g_layer->panel->state = State::Hidden;
    g_layer->shown = false;
    // The layer is hidden, not deleted, so the next call reuses it.
    g_layer->hide();
}

ProgressHUD::MaskType ProgressHUD::maskType()
{
    // Each getter reads through isVisible, so a hidden overlay reports the defaults whatever the
    // layer still holds.
    return isVisible() ? g_layer->mask : MaskType::None;
}

bool ProgressHUD::isVisible()
{
    return g_layer && g_layer->shown;
}

ProgressHUD::State ProgressHUD::state()
{
    return isVisible() ? g_layer->panel->state : State::Hidden;
}

QString ProgressHUD::status()
{
    return isVisible() ? g_layer->shownText : QString();
}

bool ProgressHUD::isLeftAligned()
{
    return isVisible() && g_layer->leftAligned;
}

QWidget *ProgressHUD::panel()
{
    return g_layer ? g_layer->panel : nullptr;
}

double ProgressHUD::displayDurationForString(const QString &status)
{
    // Zero characters give 0.5, raised to 1.5 s; 75 characters reach 5 s, and longer texts are
    // held there.
    return qBound(1.5, status.size() * 0.06 + 0.5, 5.0);
}
