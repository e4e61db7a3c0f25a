/*
 * Declares a placeholder screen whose nib name defaults to a fixed one.
 */
#pragma once

#include "PlaceholderScreen.h"

class vakoBarCodeScanVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoBarCodeScanVC(const QString &nibName = QStringLiteral("BarCodeScan"), QObject *parent = nullptr);
};
