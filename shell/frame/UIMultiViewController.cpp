/*
 * Shows the portrait or the landscape view as the controller's view, according to orientation, on
 * rotation and on appearance.
 */
#include "shell/frame/UIMultiViewController.h"

UIMultiViewController::UIMultiViewController(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
}

void UIMultiViewController::showFor(int orientation)
{
    QWidget *wanted =
        (orientation == Portrait || orientation == PortraitUpsideDown) ? m_portraitView.data() : m_landscapeView.data();
    // A view never set, or one since destroyed (the QPointer then reads null), keeps the current
    // view.
    if (wanted)
        setView(wanted);
}

void UIMultiViewController::willRotateToInterfaceOrientation(int orientation, double duration)
{
    Q_UNUSED(duration);
    showFor(orientation);
}

void UIMultiViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // currentOrientation is always LandscapeLeft, so appearing always shows the landscape view.
    showFor(currentOrientation());
}
