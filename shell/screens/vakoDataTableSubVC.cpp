/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoDataTableSubVC.h"

vakoDataTableSubVC::vakoDataTableSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("数据表"), parent)
{
}
