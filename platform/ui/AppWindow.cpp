#include "platform/ui/AppWindow.h"

#include "platform/seams/IconBadge.h"
#include "platform/ui/DragScroller.h"
#include "platform/ui/KeyStrokes.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/TapFocus.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QHideEvent>

namespace
{
QPointer<QWidget> &keyWindowRef()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

AppWindow::AppWindow(QWidget *parent) : QWidget(parent)
{
    resize(ViewController::logicalSize());
    updateTitle();
    // Every list, grid, table and text view of every screen follows a drag by finger or mouse.
    DragScroller::install();
    // Alerts answer only keys pressed once they are up, so a key held down before one comes must be known.
    KeyStrokes::install();
    // A tapped button, list or slider does not keep the keyboard, so no key presses it again.
    TapFocus::install();
    // The rest of a quick double tap whose first tap closed a chooser acts on nothing beneath it.
    SecondTapGuard::install();
    connect(IconBadge::notifier(), &IconBadgeNotifier::numberChanged, this, &AppWindow::updateTitle);
}

AppWindow::~AppWindow()
{
    if (m_root && m_root->isViewLoaded() && m_root->view()->parentWidget() == this)
        m_root->view()->setParent(nullptr);
}

void AppWindow::setRootViewController(ViewController *controller)
{
    if (m_root == controller)
        return;
    if (m_root && m_root->isViewLoaded()) {
        if (m_appeared)
            m_root->beginAppearanceTransition(false, false);
        m_root->view()->hide();
        m_root->view()->setParent(nullptr);
        if (m_appeared)
            m_root->endAppearanceTransition();
    }
    m_root = controller;
    if (!controller)
        return;
    QWidget *v = controller->view();
    if (m_appeared)
        controller->beginAppearanceTransition(true, false);
    v->setParent(this);
    v->setGeometry(rect());
    v->show();
    if (m_appeared)
        controller->endAppearanceTransition();
}

ViewController *AppWindow::rootViewController() const
{
    return m_root;
}

void AppWindow::makeKeyAndVisible()
{
    setKeyWindow(this);
    // What was said before the window existed (the start-up reset's notice) is the first thing on it.
    UIAlertView::showWaitingAlertsIn(this);
    show();
}

QWidget *AppWindow::keyWindow()
{
    if (keyWindowRef())
        return keyWindowRef();
    return QApplication::activeWindow();
}

void AppWindow::setKeyWindow(QWidget *window)
{
    keyWindowRef() = window;
}

QWidget *AppWindow::overlayHost()
{
    return keyWindow();
}

void AppWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_appeared || !m_root)
        return;
    m_appeared = true;
    m_root->beginAppearanceTransition(true, false);
    m_root->endAppearanceTransition();
}

void AppWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_appeared || !m_root || event->spontaneous())
        return;
    m_appeared = false;
    m_root->beginAppearanceTransition(false, false);
    m_root->endAppearanceTransition();
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}

void AppWindow::updateTitle()
{
    const qint64 badge = IconBadge::instance()->applicationIconBadgeNumber();
    const QString name = QStringLiteral(VAKO_BUNDLE_NAME);
    setWindowTitle(badge > 0 ? QStringLiteral("%1 (%2)").arg(name).arg(badge) : name);
}
