/*
 * Placeholder screen whose quit asks the main frame, if one is set, to dismiss its popup;
 * otherwise quit does nothing.
 */
#include "vakoSettingsVC.h"

#include "frame/MainFrameServices.h"

vakoSettingsVC::vakoSettingsVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("系统设置"), parent)
{
}

void vakoSettingsVC::quit(QObject *)
{
    if (m_delegate)
        m_delegate->dismissPopupViewControllerWithanimationType(1);
}
