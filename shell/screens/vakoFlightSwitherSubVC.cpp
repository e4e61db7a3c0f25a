/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoFlightSwitherSubVC.h"

vakoFlightSwitherSubVC::vakoFlightSwitherSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("切换航班"), parent)
{
}
