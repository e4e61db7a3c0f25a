#include "platform/ui/PopupPresenter.h"

#include "platform/Logging.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/PressMark.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{
const double kPopupSeconds = 0.35;

// The dimmed layer behind a popup; a press beside the popup can close it.
class PopupLayer : public OverlayLayer
{
public:
    PopupLayer(QWidget *parent, std::function<void()> onBackgroundTap)
        : OverlayLayer(parent, QColor(0, 0, 0, 128), true), m_onTap(std::move(onBackgroundTap))
    {
        setObjectName(QStringLiteral("vakoPopupLayer"));
    }
    QPointer<QWidget> popupView;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (popupView && popupView->geometry().contains(event->position().toPoint()))
            return;
        m_outsideTouch.mark();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        const bool outside = !(popupView && popupView->geometry().contains(event->position().toPoint()));
        // Only a press that began beside the popup: a control's release passed on here is no tap on the layer.
        if (m_outsideTouch.take() && outside && m_onTap)
            m_onTap();
    }
    void layoutContent() override
    {
        if (popupView)
            popupView->move((width() - popupView->width()) / 2, (height() - popupView->height()) / 2);
    }

private:
    std::function<void()> m_onTap;
    PressMark m_outsideTouch;
};
} // namespace

PopupPresenter::PopupPresenter(ViewController *host) : QObject(host), m_host(host) {}

PopupPresenter::~PopupPresenter()
{
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.controller && e.controller->isViewLoaded())
            e.controller->view()->setParent(nullptr);
        delete e.layer;
    }
}

QPoint PopupPresenter::offscreenPosition(int animationType, bool presenting, const QRect &host, const QSize &popup)
{
    const int cx = (host.width() - popup.width()) / 2;
    const int cy = (host.height() - popup.height()) / 2;
    const QPoint top(cx, -popup.height());
    const QPoint bottom(cx, host.height());
    const QPoint left(-popup.width(), cy);
    const QPoint right(host.width(), cy);
    if (presenting) {
        switch (animationType) {
        case 1:
        case 2:
            return bottom;
        case 3:
        case 4:
            return top;
        case 5:
        case 6:
            return left;
        case 7:
        case 8:
            return right;
        default:
            return QPoint(cx, cy);
        }
    }
    switch (animationType) {
    case 1:
    case 3:
        return top;
    case 2:
    case 4:
        return bottom;
    case 5:
    case 7:
        return left;
    case 6:
    case 8:
        return right;
    default:
        return QPoint(cx, cy);
    }
}

void PopupPresenter::present(ViewController *popup, int animationType, int dismissTag)
{
    if (!popup)
        return;
    QWidget *hostView = m_host->view();
    Entry entry;
    entry.controller = popup;
    entry.animationType = animationType;
    if (!popup->parent()) {
        popup->setParent(m_host);
        entry.owned = true;
    }
    QPointer<PopupPresenter> self(this);
    QPointer<ViewController> popupRef(popup);
    auto *layer = new PopupLayer(hostView, [self, popupRef, dismissTag] {
        if (self && dismissTag == 0 && self->top() == popupRef)
            self->dismiss(self->m_entries.last().animationType);
    });
    entry.layer = layer;
    layer->setGeometry(hostView->rect());
    QWidget *v = popup->view();
    v->setParent(layer);
    v->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    layer->popupView = v;
    const QPoint centre((layer->width() - v->width()) / 2, (layer->height() - v->height()) / 2);
    m_entries.append(entry);
    // Brought by a tap, its layer lies under the finger: the rest of a quick double tap must not close it again.
    SecondTapGuard::guardRestOfTap();
    popup->beginAppearanceTransition(true, true);
    layer->raise();
    layer->show();
    v->show();
    auto appeared = [popupRef] {
        if (popupRef)
            popupRef->endAppearanceTransition();
    };
    if (animationType >= 1 && animationType <= 8)
        Transition::slide(v, offscreenPosition(animationType, true, layer->rect(), v->size()), centre, kPopupSeconds,
                          appeared);
    else {
        v->move(centre);
        Transition::fade(layer, true, kPopupSeconds, appeared);
    }
}

void PopupPresenter::dismiss(int animationType)
{
    if (m_entries.isEmpty())
        return;
    const Entry entry = m_entries.takeLast();
    if (!entry.controller || !entry.layer) {
        finish(entry);
        return;
    }
    QWidget *v = entry.controller->view();
    // A popup on its way out takes no more input, as on a tablet: a quick second tap on the button that took it away,
    // still under the finger while it fades or slides, would act again (confirm twice, open two screens). The press
    // falls on its layer, which swallows it.
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nor, once it has gone, does the rest of that tap reach what lay beneath it.
    SecondTapGuard::guardRestOfTap();
    entry.controller->beginAppearanceTransition(false, true);
    QPointer<PopupPresenter> self(this);
    auto done = [self, entry] {
        if (self)
            self->finish(entry);
    };
    if (animationType >= 1 && animationType <= 8)
        Transition::slide(v, v->pos(), offscreenPosition(animationType, false, entry.layer->rect(), v->size()),
                          kPopupSeconds, done);
    else
        Transition::fade(entry.layer, false, kPopupSeconds, done);
}

void PopupPresenter::finish(const Entry &entry)
{
    if (entry.controller) {
        if (entry.controller->isViewLoaded()) {
            entry.controller->view()->hide();
            entry.controller->view()->setParent(nullptr);
            // Put away, it takes input again wherever it is shown next.
            entry.controller->view()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
        entry.controller->endAppearanceTransition();
        if (entry.owned && entry.controller->parent() == m_host)
            entry.controller->deleteLater();
    }
    if (entry.layer) {
        entry.layer->hide();
        entry.layer->deleteLater();
    }
}

ViewController *PopupPresenter::top() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().controller.data();
}
