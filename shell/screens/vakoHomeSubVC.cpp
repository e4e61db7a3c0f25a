/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoHomeSubVC.h"

vakoHomeSubVC::vakoHomeSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("航班主页"), parent)
{
}
