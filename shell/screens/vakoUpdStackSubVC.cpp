/*
 * Placeholder screen whose turnBack passes its sender to the main frame's switchBack, and does
 * nothing while no main frame is set.
 */
#include "vakoUpdStackSubVC.h"

#include "frame/MainFrameServices.h"

vakoUpdStackSubVC::vakoUpdStackSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("上传队列"), parent)
{
}

void vakoUpdStackSubVC::turnBack(QObject *sender)
{
    if (m_delegate)
        m_delegate->switchBack(sender);
}
