/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoPAXListSubVC.h"

vakoPAXListSubVC::vakoPAXListSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("旅客列表"), parent)
{
}
