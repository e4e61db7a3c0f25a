/*
 * Shows a QR picture as a popup. It makes the picture the whole view of a new ViewController: a
 * centred image view with a white background, kImageSize square. It then hands the controller to
 * the main frame's popup presenter and returns it.
 */
#include "sales/order/OrderQrPopup.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewController.h"
#include "sales/order/OrderQr.h"

ViewController *OrderQrPopup::show(MainFrameServices *mainFrame, const QImage &picture)
{
    if (!mainFrame)
        return nullptr;
    auto *controller = new ViewController(QStringLiteral("OrderQr"));
    auto *imageView = new UIImageView(picture);
    imageView->setContentMode(UIImageView::ContentMode::Center);
    // With auto-fill and a white Window colour, the view paints white behind the picture instead
    // of letting the frame show through.
    imageView->setAutoFillBackground(true);
    QPalette pal = imageView->palette();
    pal.setColor(QPalette::Window, Qt::white);
    imageView->setPalette(pal);
    imageView->resize(OrderQr::kImageSize, OrderQr::kImageSize);
    controller->setView(imageView);
    mainFrame->presentPopupViewController(controller, 0, 0);
    return controller;
}
