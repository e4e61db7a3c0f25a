/*
 * Holds a list of child view controllers and shows only the selected one's view inside its own
 * view, sized to fill it. The selection changes through setSelectedIndex or setViewControllers,
 * which move views in and out with showSelected. The child's appearance calls wrap the switch only
 * while this controller is on screen. This controller's own appearance calls are passed on to the
 * selected child.
 */
#include "platform/ui/TabBarController.h"

#include <QEvent>

TabBarController::TabBarController(QObject *parent) : ViewController(QString(), parent) {}

TabBarController::~TabBarController()
{
    // Child views are taken out of this view first, so they are not deleted as its children.
    for (const auto &c : std::as_const(m_controllers)) {
        if (c && c->isViewLoaded())
            c->view()->setParent(nullptr);
    }
}

void TabBarController::loadView()
{
    auto *w = new QWidget;
    w->resize(logicalSize());
    // Watches its own view's resizes so that the selected child's view keeps filling it.
    w->installEventFilter(this);
    setView(w);
    // Only the selected child's view is placed at load time; the others are placed when they are
    // selected.
    if (ViewController *c = selectedViewController()) {
        QWidget *v = c->view();
        v->setParent(w);
        v->setGeometry(w->rect());
        v->show();
    }
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        if (ViewController *c = selectedViewController(); c && c->isViewLoaded())
            c->view()->setGeometry(view()->rect());
    }
    return ViewController::eventFilter(watched, event);
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    Q_UNUSED(animated);
    ViewController *previous = selectedViewController();
    for (const auto &c : std::as_const(m_controllers)) {
        if (c && !controllers.contains(c.data())) {
            // A view is taken out only while it is still inside this one, and only the shown child
            // gets disappearance calls.
            if (c->isViewLoaded() && isViewLoaded() && c->view()->parentWidget() == view()) {
                if (c == previous && isVisibleOnScreen())
                    c->beginAppearanceTransition(false, false);
                c->view()->hide();
                c->view()->setParent(nullptr);
                if (c == previous && isVisibleOnScreen())
                    c->endAppearanceTransition();
            }
            c->setParentViewController(nullptr);
        }
    }
    m_controllers.clear();
    for (ViewController *c : controllers) {
        m_controllers.append(c);
        c->setParentViewController(this);
        // Controllers without a QObject parent become owned by this one.
        if (!c->parent())
            c->setParent(this);
    }
    // When the selected controller is still in the new list, it stays selected at its new index
    // without being shown again. For example, if it was at index 2 and is now at index 0,
    // m_selected becomes 0.
    const int keep = indexOf(previous);
    if (keep >= 0) {
        m_selected = keep;
        return;
    }
    m_selected = m_controllers.isEmpty() ? -1 : 0;
    // The old selected view has already been taken out, so there is no previous view to hide.
    showSelected(nullptr);
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> list;
    for (const auto &c : m_controllers) {
        if (c)
            list.append(c);
    }
    return list;
}

int TabBarController::indexOf(ViewController *controller) const
{
    if (!controller)
        return -1;
    for (int i = 0; i < m_controllers.size(); ++i) {
        if (m_controllers.at(i) == controller)
            return i;
    }
    return -1;
}

ViewController *TabBarController::selectedViewController() const
{
    if (m_selected < 0 || m_selected >= m_controllers.size())
        return nullptr;
    return m_controllers.at(m_selected);
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    const int index = indexOf(controller);
    if (index >= 0)
        setSelectedIndex(index);
}

void TabBarController::setSelectedIndex(int index)
{
    // An out-of-range index or the current index changes nothing and emits no signal.
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    ViewController *previous = selectedViewController();
    m_selected = index;
    showSelected(previous);
    Q_EMIT didSelectViewController(selectedViewController());
}

void TabBarController::showSelected(ViewController *previous)
{
    ViewController *next = selectedViewController();
    // Before this view is loaded only the index changes; loadView places the view later.
    if (!isViewLoaded() || previous == next)
        return;
    // Loads the next view before any appearance call reaches it.
    if (next)
        next->view();
    const bool onScreen = isVisibleOnScreen();
    if (onScreen) {
        if (previous)
            previous->beginAppearanceTransition(false, false);
        if (next)
            next->beginAppearanceTransition(true, false);
    }
    if (next) {
        QWidget *v = next->view();
        v->setParent(view());
        v->setGeometry(view()->rect());
        v->show();
        // The next view is raised above the previous one before the previous one is hidden, so the
        // switch leaves no gap.
        v->raise();
    }
    if (previous && previous->isViewLoaded() && previous->view()->parentWidget() == view())
        previous->view()->hide();
    if (onScreen) {
        if (previous)
            previous->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
}

// The selected child appears and disappears along with this controller.
void TabBarController::viewWillAppear(bool animated)
{
    if (ViewController *c = selectedViewController())
        c->beginAppearanceTransition(true, animated);
}

void TabBarController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    if (ViewController *c = selectedViewController())
        c->endAppearanceTransition();
}

void TabBarController::viewWillDisappear(bool animated)
{
    if (ViewController *c = selectedViewController())
        c->beginAppearanceTransition(false, animated);
}

void TabBarController::viewDidDisappear(bool animated)
{
    Q_UNUSED(animated);
    if (ViewController *c = selectedViewController())
        c->endAppearanceTransition();
}
