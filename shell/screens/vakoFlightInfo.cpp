/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoFlightInfo.h"

vakoFlightInfo::vakoFlightInfo(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("航班信息"), parent)
{
}
