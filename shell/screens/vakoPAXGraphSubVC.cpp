/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoPAXGraphSubVC.h"

vakoPAXGraphSubVC::vakoPAXGraphSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("座位图"), parent)
{
}
