/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoEventCollector.h"

vakoEventCollector::vakoEventCollector(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("服务事件"), parent)
{
}
