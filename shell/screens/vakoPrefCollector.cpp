/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoPrefCollector.h"

vakoPrefCollector::vakoPrefCollector(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("偏好收集"), parent)
{
}
