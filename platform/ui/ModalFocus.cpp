#include "platform/ui/ModalFocus.h"

#include "platform/ui/WatchedWidget.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace
{

bool inside(const QWidget *layer, const QWidget *w)
{
    return w && (w == layer || layer->isAncestorOf(w));
}

// Whether a widget that hid was hidden itself or with a part of its window, not with its whole window (minimised).
bool isPutAway(const QWidget *w)
{
    return !w->isVisibleTo(w->window());
}

// The layers made modal, and of those the ones on screen in the order they came up. The focus a layer found
// when it came up is where the focus goes back to.
class Guard : public QObject
{
public:
    struct Shown {
        QPointer<QWidget> layer;
        const QObject *key = nullptr;
        QPointer<QWidget> window;
        QPointer<QWidget> before;
    };

    static Guard &instance()
    {
        static Guard *guard = new Guard;
        return *guard;
    }

    void watch(QWidget *layer)
    {
        if (m_modal.contains(layer))
            return;
        m_modal.insert(layer);
        layer->installEventFilter(this);
        connect(layer, &QObject::destroyed, this, &Guard::forget);
        if (layer->isVisible())
            cameUp(layer);
    }

    void unwatch(QWidget *layer)
    {
        if (!m_modal.remove(layer))
            return;
        layer->removeEventFilter(this);
        disconnect(layer, &QObject::destroyed, this, &Guard::forget);
        wentDown(layer);
    }

    bool isModal(const QWidget *layer) const { return m_modal.contains(layer); }

    QWidget *top(const QWidget *window) const
    {
        for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
            const Shown &s = m_shown.at(i);
            if (s.layer && s.window == window)
                return s.layer;
        }
        return nullptr;
    }

    bool isShown(const QWidget *layer) const
    {
        for (const Shown &s : m_shown) {
            if (s.key == layer)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (m_modal.contains(watched))
                cameUp(static_cast<QWidget *>(watched));
            break;
        // A layer goes down as it is put away, not as its whole window is minimised: it is still up in the window,
        // which keeps its focus and gives it back as it is restored.
        case QEvent::Hide:
            if (m_modal.contains(watched) && isPutAway(static_cast<QWidget *>(watched)))
                wentDown(watched);
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            // A key meant for a widget beneath the window's top modal layer goes nowhere.
            if (QWidget *w = WatchedWidget::of(watched)) {
                QWidget *layer = top(w->window());
                if (layer && !inside(layer, w)) {
                    event->accept();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Guard() { connect(qApp, &QApplication::focusChanged, this, &Guard::focusChanged); }

    void cameUp(QWidget *layer)
    {
        if (isShown(layer))
            return;
        QWidget *window = layer->window();
        QWidget *focus = window->focusWidget();
        m_shown.append(Shown{layer, layer, window, inside(layer, focus) ? nullptr : focus});
        if (m_shown.size() == 1)
            qApp->installEventFilter(this);
        // The focus leaves whatever lies beneath; Tab then walks the layer's own controls.
        if (!inside(layer, focus))
            layer->setFocus(Qt::OtherFocusReason);
    }

    void wentDown(const QObject *key)
    {
        qsizetype at = -1;
        for (qsizetype i = 0; i < m_shown.size(); ++i) {
            if (m_shown.at(i).key == key)
                at = i;
        }
        if (at < 0)
            return;
        const Shown gone = m_shown.takeAt(at);
        if (m_shown.isEmpty())
            qApp->removeEventFilter(this);
        QWidget *window = gone.window;
        if (!window)
            return;
        QWidget *focus = window->focusWidget();
        // Focus that moved on to a layer above this one stays there.
        if (focus && !(gone.layer && inside(gone.layer, focus)))
            return;
        QWidget *layer = top(window);
        QWidget *before = gone.before;
        if (before && before->isVisible() && before->isEnabled() && (!layer || inside(layer, before)))
            before->setFocus(Qt::OtherFocusReason);
        else if (layer)
            layer->setFocus(Qt::OtherFocusReason);
        else if (focus)
            focus->clearFocus();
    }

    void forget(QObject *layer)
    {
        m_modal.remove(layer);
        wentDown(layer);
    }

    // Focus given to a widget beneath a modal layer (by code, or a press on a part of the window the layer
    // leaves uncovered) goes back into the layer.
    void focusChanged(QWidget *, QWidget *now)
    {
        if (!now || m_redirecting || m_shown.isEmpty())
            return;
        QWidget *layer = top(now->window());
        if (!layer || inside(layer, now))
            return;
        m_redirecting = true;
        layer->setFocus(Qt::OtherFocusReason);
        m_redirecting = false;
    }

    QSet<const QObject *> m_modal;
    QList<Shown> m_shown;
    bool m_redirecting = false;
};

} // namespace

void ModalFocus::setModal(QWidget *layer, bool modal)
{
    if (!layer)
        return;
    if (modal)
        Guard::instance().watch(layer);
    else
        Guard::instance().unwatch(layer);
}

bool ModalFocus::isModal(const QWidget *layer)
{
    return Guard::instance().isModal(layer);
}

QWidget *ModalFocus::topLayer(const QWidget *window)
{
    return window ? Guard::instance().top(window) : nullptr;
}

bool ModalFocus::focusNextPrevChild(QWidget *layer, bool next)
{
    if (!layer || !Guard::instance().isShown(layer))
        return false;
    // The layer's controls in the window's tab order, as Qt would walk them.
    QList<QWidget *> controls;
    for (QWidget *w = layer->nextInFocusChain(); w && w != layer; w = w->nextInFocusChain()) {
        if (!layer->isAncestorOf(w) || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            controls.append(w);
    }
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (controls.isEmpty()) {
        if (layer->window()->focusWidget() != layer)
            layer->setFocus(reason);
        return true;
    }
    const qsizetype n = controls.size();
    const qsizetype at = controls.indexOf(layer->window()->focusWidget());
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    controls.at(to)->setFocus(reason);
    return true;
}
