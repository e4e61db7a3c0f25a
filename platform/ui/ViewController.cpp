#include "platform/ui/ViewController.h"

#include "platform/Logging.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/PopupPresenter.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{
const double kModalSeconds = 0.3;

// The layer a modal screen is shown on: dimmed for a form sheet, bare for a full-screen one. A modal
// screen takes every touch and key of the window while it is shown.
class ModalLayer : public OverlayLayer
{
public:
    ModalLayer(QWidget *parent, bool dim)
        : OverlayLayer(parent, dim ? QColor(0, 0, 0, 128) : QColor(0, 0, 0, 0), true), m_sheet(dim)
    {
        setObjectName(QStringLiteral("vakoModalLayer"));
    }
    QPointer<QWidget> sheet;

protected:
    void layoutContent() override
    {
        if (!sheet)
            return;
        if (m_sheet)
            sheet->move((width() - sheet->width()) / 2, (height() - sheet->height()) / 2);
        else
            sheet->setGeometry(rect());
    }

private:
    bool m_sheet;
};

QList<QPointF> pointsOf(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    return {me->position()};
}
} // namespace

ViewController::ViewController(const QString &nibName, QObject *parent) : QObject(parent), m_nibName(nibName) {}

ViewController::~ViewController()
{
    delete m_modalOverlay;
    if (m_view) {
        m_view->removeEventFilter(this);
        delete m_view;
    }
}

QWidget *ViewController::view()
{
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new QWidget);
        m_loading = false;
        viewDidLoad();
        viewDidLayoutSubviews();
        Q_EMIT viewLoaded();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *w = new QWidget;
    w->resize(logicalSize());
    setView(w);
}

void ViewController::setView(QWidget *view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = view;
    if (view)
        watchView(view);
}

void ViewController::watchView(QWidget *view)
{
    view->installEventFilter(this);
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        viewDidLayoutSubviews();
        break;
    // A screen that leaves takes the keyboard with it. Qt would hand the focus on to the next control of the window,
    // and a scroll view around that one would scroll to show it: the screen coming back or lying beneath would move.
    // Only a screen that leaves: when the whole window is minimised, every view in it hides too, yet the window keeps
    // its focus and gives it back as it is restored.
    case QEvent::Hide: {
        // The view itself, or a part of the window holding it, was hidden, not the window alone.
        const bool leaves = !m_view->isWindow() && !m_view->isVisibleTo(m_view->window());
        if (QWidget *focus = QApplication::focusWidget();
            leaves && focus && (focus == m_view || m_view->isAncestorOf(focus)))
            focus->clearFocus();
        break;
    }
    // A second press soon after a tap at the same place comes as a double click alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (PressMark::isPress(event)) {
            m_touch.mark();
            touchesBegan(pointsOf(event));
        }
        break;
    // Only a press that reached the view is its touch: one a control took stays the control's, even where its
    // moves or its release, ending off the control, are passed on to the view.
    case QEvent::MouseMove:
        if ((static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton) && m_touch.isMarked())
            touchesMoved(pointsOf(event));
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_touch.take())
            touchesEnded(pointsOf(event));
        break;
    default:
        break;
    }
    return false;
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    // A screen already on screen that is told again that it appears only refreshes; its state stays.
    m_appearanceAnimated = animated;
    // Screens may use what viewDidLoad built from their first appearance call on.
    view();
    if (isAppearing) {
        if (m_appearance != Appeared)
            m_appearance = Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance != Disappeared)
            m_appearance = Disappearing;
        viewWillDisappear(animated);
    }
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearing) {
        m_appearance = Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Disappearing) {
        m_appearance = Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    }
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *tab = qobject_cast<TabBarController *>(p))
            return tab;
    }
    return nullptr;
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    if (m_presented) {
        qCWarning(lcPlatform) << "a screen is already presented over" << m_nibName;
        return;
    }
    QWidget *host = view()->window();
    const bool sheet = controller->modalPresentationStyle() == ModalPresentationStyle::FormSheet;
    auto *layer = new ModalLayer(host, sheet);
    layer->setGeometry(host->rect());
    m_modalOverlay = layer;
    m_presented = controller;
    controller->m_presenting = this;
    if (!controller->parent())
        controller->setParent(this);

    QWidget *v = controller->view();
    v->setParent(layer);
    // A screen takes no input while it comes in or goes, as a navigation push holds it: a quick second tap on the
    // button that brought it or took it away would act on whatever of it lies under the finger (a stepper, a
    // button). Its layer takes the presses meanwhile and does nothing with them.
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    layer->sheet = v;
    if (sheet)
        v->resize(controller->preferredContentSize());
    else
        v->setGeometry(layer->rect());
    const QPoint target =
        sheet ? QPoint((layer->width() - v->width()) / 2, (layer->height() - v->height()) / 2) : QPoint(0, 0);
    v->move(target);
    controller->beginAppearanceTransition(true, animated);
    layer->raise();
    layer->show();
    v->show();
    QPointer<ViewController> ref(controller);
    QPointer<ViewController> self(this);
    auto done = [self, ref, completion] {
        // In: it takes input from now on, unless it is already on its way out.
        if (ref && self && self->m_presented == ref && ref->isViewLoaded())
            ref->view()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (ref)
            ref->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!animated)
        done();
    else if (controller->modalTransitionStyle() == ModalTransitionStyle::CoverVertical)
        Transition::slide(v, QPoint(target.x(), layer->height()), target, kModalSeconds, done);
    else
        Transition::fade(layer, true, kModalSeconds, done);
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    if (!m_presented && m_presenting) {
        m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    if (!m_presented) {
        if (completion)
            completion();
        return;
    }
    QPointer<ViewController> presented = m_presented;
    QPointer<QWidget> layer = m_modalOverlay;
    m_presented = nullptr;
    m_modalOverlay = nullptr;
    if (presented->isViewLoaded())
        presented->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    presented->beginAppearanceTransition(false, animated);
    QPointer<ViewController> self(this);
    auto done = [self, presented, layer, completion] {
        if (presented) {
            if (presented->isViewLoaded()) {
                presented->view()->hide();
                presented->view()->setParent(nullptr);
                // Put away, it takes input again wherever it is shown next.
                presented->view()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            }
            presented->endAppearanceTransition();
            presented->m_presenting = nullptr;
            if (self && presented->parent() == self)
                presented->deleteLater();
        }
        if (layer) {
            layer->hide();
            layer->deleteLater();
        }
        if (completion)
            completion();
    };
    QWidget *v = presented->isViewLoaded() ? presented->view() : nullptr;
    if (!animated || !v || !layer)
        done();
    else if (presented->modalTransitionStyle() == ModalTransitionStyle::CoverVertical)
        Transition::slide(v, v->pos(), QPoint(v->x(), layer->height()), kModalSeconds, done);
    else
        Transition::fade(layer, false, kModalSeconds, done);
}

void ViewController::presentPopupViewController(ViewController *popup, int animationType, int dismissTag)
{
    if (!m_popups)
        m_popups = new PopupPresenter(this);
    m_popups->present(popup, animationType, dismissTag);
}

void ViewController::dismissPopupViewControllerWithanimationType(int animationType)
{
    if (m_popups)
        m_popups->dismiss(animationType);
}

ViewController *ViewController::popupViewController() const
{
    return m_popups ? m_popups->top() : nullptr;
}
