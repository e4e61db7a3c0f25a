#pragma once

#include <QObject>

// A QObject of a class compiled without run-time type information.
QObject *objectWithoutTypeInfo(QObject *parent);
