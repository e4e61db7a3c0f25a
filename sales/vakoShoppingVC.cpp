#include "sales/vakoShoppingVC.h"

vakoShoppingVC::vakoShoppingVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("空中购物"), parent)
{
}
