/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoBarCodeScanVC.h"

vakoBarCodeScanVC::vakoBarCodeScanVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("条码扫描"), parent)
{
}
