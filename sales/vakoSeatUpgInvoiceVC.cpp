#include "sales/vakoSeatUpgInvoiceVC.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/NavigationController.h"

vakoSeatUpgInvoiceVC::vakoSeatUpgInvoiceVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("升舱发票"), parent)
{
}

void vakoSeatUpgInvoiceVC::btnBack(QObject *)
{
    if (m_rawData.isValid() && m_delegate) {
        m_delegate->switchView(22);
        return;
    }
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
