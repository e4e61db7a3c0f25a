/*
 * Declares a placeholder screen whose nib name defaults to a fixed one.
 */
#pragma once

#include "PlaceholderScreen.h"

class vakoFlightInfo : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoFlightInfo(const QString &nibName = QStringLiteral("FlightInfo_iPad"), QObject *parent = nullptr);
};
