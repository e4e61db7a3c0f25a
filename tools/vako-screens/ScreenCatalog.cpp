#include "ScreenCatalog.h"

#include "mode/vakoFlightModeVC.h"
#include "ui/ProgressHUD.h"
#include "widgets/UIAlertViewBlock.h"

const QList<ScreenEntry> &screenCatalog()
{
    static const QList<ScreenEntry> entries = {
        {QStringLiteral("mode"), [] { return new vakoFlightModeVC; }},
        {QStringLiteral("mode-online"), [] { return new vakoFlightModeVC; },
         [](ViewController *vc) {
             auto *mode = static_cast<vakoFlightModeVC *>(vc);
             mode->modeSwitch()->setOn(true);
             mode->switchMode(mode->modeSwitch());
         }},
        {QStringLiteral("mode-logo-changed"), [] { return new vakoFlightModeVC; },
         [](ViewController *vc) { static_cast<vakoFlightModeVC *>(vc)->changeLogo(); }},
        {QStringLiteral("mode-lock"), [] { return new vakoFlightModeVC; },
         [](ViewController *vc) { static_cast<vakoFlightModeVC *>(vc)->lockScreen(); }},
        {QStringLiteral("mode-lock-error"), [] { return new vakoFlightModeVC; },
         [](ViewController *vc) {
             auto *mode = static_cast<vakoFlightModeVC *>(vc);
             mode->lockScreen();
             mode->lockEntered(QString());
         }},
        {QStringLiteral("alert-block"), [] { return new vakoFlightModeVC; },
         [](ViewController *) {
             (new UIAlertViewBlock(QStringLiteral("更新提示"), QStringLiteral("QV8888 还有15分钟起飞，上次同步是2小时前，再过去看看。"),
                                   [](int) {}, QStringLiteral("等一下"), {QStringLiteral("现在更新")}))
                 ->show();
         }},
        {QStringLiteral("status-bullets"), [] { return new vakoFlightModeVC; },
         [](ViewController *) {
             ProgressHUD::showErrorWithStatus(QStringLiteral("<ul>请输入正确的手机号码\n请输入正确的电子邮件地址\n请选择证件类型</ul>"), 60);
         }},
    };
    return entries;
}
