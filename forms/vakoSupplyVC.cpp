/*
 * Constructs the supplies screen: template mode picks one of two titles, and the short constructor
 * delegates with normal mode.
 */
#include "forms/vakoSupplyVC.h"

vakoSupplyVC::vakoSupplyVC(const QString &nibName, QObject *parent) : vakoSupplyVC(nibName, false, parent) {}

vakoSupplyVC::vakoSupplyVC(const QString &nibName, bool isTemplate, QObject *parent)
    : PlaceholderScreen(nibName, isTemplate ? QStringLiteral("机供品模版") : QStringLiteral("机供品管理"), parent),
      m_isTemplate(isTemplate)
{
}
