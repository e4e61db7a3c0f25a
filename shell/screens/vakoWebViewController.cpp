/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoWebViewController.h"

vakoWebViewController::vakoWebViewController(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("网站入口"), parent)
{
}
