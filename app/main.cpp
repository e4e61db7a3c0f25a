#include "AppPaths.h"
#include "mode/vakoFlightModeVC.h"
#include "ui/AppWindow.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/UIImageView.h"

#include <QApplication>
#include <QLabel>

namespace {
// Stands beneath the mode screen until the main frame takes its place.
class PlaceholderFrame : public ViewController
{
public:
    using ViewController::ViewController;
    void viewDidLoad() override
    {
        auto *bg = new UIImageView(Images::imageNamed(QStringLiteral("SkyHD.jpg")), view());
        bg->setGeometry(view()->rect());
        auto *label = new QLabel(QStringLiteral(VAKO_BUNDLE_NAME), view());
        label->setGeometry(view()->rect());
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white; font-size: 48px; font-weight: bold;"));
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(VAKO_BUNDLE_NAME));
    AppPaths::initFromArguments(app.arguments());

    AppWindow window;
    auto *mainFrame = new PlaceholderFrame(QStringLiteral("MainFrameView_iPad"));
    auto *nav = new NavigationController(mainFrame, &window);
    nav->setNavigationBarHidden(true);
    nav->pushViewController(new vakoFlightModeVC(QStringLiteral("ConnectionModes_iPad")), false);
    window.setRootViewController(nav);
    window.setFixedSize(ViewController::logicalSize());
    window.makeKeyAndVisible();
    return app.exec();
}
