#include "platform/frame/ScreenRegistry.h"

#include "platform/frame/PlaceholderScreen.h"

#include <QHash>

namespace
{

QHash<QString, ScreenRegistry::Factory> &factories()
{
    static QHash<QString, ScreenRegistry::Factory> map;
    return map;
}

} // namespace

void ScreenRegistry::registerScreen(const QString &nibName, Factory factory)
{
    factories().insert(nibName, std::move(factory));
}

bool ScreenRegistry::isRegistered(const QString &nibName)
{
    return factories().contains(nibName);
}

ViewController *ScreenRegistry::create(const ScreenRequest &request)
{
    const auto it = factories().constFind(request.nibName);
    if (it != factories().constEnd() && *it) {
        if (ViewController *screen = (*it)(request))
            return screen;
    }
    return new PlaceholderScreen(request.nibName, placeholderTitle(request.nibName, request.viewId));
}

ViewController *ScreenRegistry::create(const QString &nibName, MainFrameServices *frame, int viewId)
{
    return create(ScreenRequest{nibName, frame, viewId});
}

bool ScreenRegistry::isScreen(const ViewController *screen, const QString &nibName)
{
    return screen && screen->nibName() == nibName;
}

QString ScreenRegistry::placeholderTitle(const QString &nibName, int viewId)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("FlightSwitcher_iPad"), QStringLiteral("切换航班")},
        {QStringLiteral("Home_iPad"), QStringLiteral("航班主页")},
        {QStringLiteral("PAXList_iPad"), QStringLiteral("旅客列表")},
        {QStringLiteral("PAXGraph_iPad"), QStringLiteral("座位图")},
        {QStringLiteral("PsgInfo_iPad"), QStringLiteral("旅客信息")},
        {QStringLiteral("FlightInfo_iPad"), QStringLiteral("航班信息")},
        {QStringLiteral("Feedback_iPad"), QStringLiteral("问题反馈")},
        {QStringLiteral("Member_iPad"), QStringLiteral("快速入会")},
        {QStringLiteral("PrefCollector_iPad"), QStringLiteral("偏好收集")},
        {QStringLiteral("EventCollector_iPad"), QStringLiteral("服务事件")},
        {QStringLiteral("BarCodeScan"), QStringLiteral("条码扫描")},
        {QStringLiteral("Shopping_iPad"), QStringLiteral("空中购物")},
        {QStringLiteral("SeatUpgInvoice_iPad"), QStringLiteral("升舱发票")},
        {QStringLiteral("Modal_SeatUpg_iPad"), QStringLiteral("机上升舱")},
    };
    if (nibName == QLatin1String("AirSupply_iPad"))
        return viewId == 27 ? QStringLiteral("机供品模版") : QStringLiteral("机供品管理");
    return titles.value(nibName, nibName);
}

void ScreenRegistry::clear()
{
    factories().clear();
}
