/*
 * Assembles the ordered catalog of every screen to render. The shell's own screens come first:
 * flight mode variants, an alert, a status popup, the upload queue, loading, main-frame views,
 * public messages and a data table. The feature lists follow, concatenated in the order shown. The
 * list is built once, on the first call, and returned by reference. Upload entries seed or clear
 * the queue files through DictManager before creating the upload screen. A factory that returns
 * nullptr stands for the main frame, and its prepare step drives the frame's own methods.
 */
#include "tools/vako-screens/ScreenCatalog.h"

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "shell/documents/DocumentList.h"
#include "shell/documents/DocumentViewerVC.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/info/vakoDataTableSubVC.h"
#include "shell/info/vakoPubMsgVC.h"
#include "shell/mode/vakoFlightModeVC.h"
#include "shell/sync/vakoLoadingVC.h"
#include "shell/upload/vakoUpdStackSubVC.h"
#include "store/DictManager.h"

#include <QFile>

namespace {
// One record of each kind, as the forms and sales screens write them, for the upload queue.
ViewController *uploadScreenWithRecords()
{
    // One record for each of six queues.
    const QList<QPair<QString, QVariantMap>> records = {
        {QueueFiles::MembershipApplication,
         {{"PF", "Mr"}, {"PG", "王"}, {"FN", "WANG"}, {"GN", "LEI"}, {"ID", "110101198001010011"}, {"MP", "13900000000"},
          {"A1", "北京市朝阳区"}}},
        {QueueFiles::PassengerPreference,
         {{"INDIVIDUAL", QVariantMap{{"ENGLISHNAME", "LI NA"}, {"CHINESENAME", "李娜"}}},
          {"PREFERENCE", QVariantMap{{"SPECIALREQUESTS", "靠近出口"}}}}},
        {QueueFiles::Feedback,
         {{"fbDesc", "3排D座阅读灯不亮"}, {"fltInfo", "QV1234 PEK-SHA 20240501"}, {"lng", 116.58}, {"lat", 40.08}}},
        {QueueFiles::UpgradeInvoice,
         {{"flight", QVariantMap{{"flightDate", "2024-05-01"}, {"flightNo", "QV1234"}}},
          {"customer", QVariantMap{{"eName", "ZHAO GANG"}, {"cName", "赵刚"}}},
          {"cart", QVariantMap{{"seatUpgrade", QVariantMap{{"newSeatNo", "2A"}, {"newTicketNo", "9991234567"}}}}},
          {"payments", QVariantList{QVariantMap{{"totalAmount", "1200"}, {"currency", "CNY"}}}},
          {"orderStatus", "10"}}},
        {QueueFiles::ShoppingOrder,
         {{"customer", QVariantMap{{"ffpName", "钱多多"}, {"ffpNo", "QV880012"}}},
          {"payments", QVariantList{QVariantMap{{"currency", "CNY"}, {"totalAmount", "268"}},
                                    QVariantMap{{"currency", "QVP"}, {"totalAmount", "1500"}}}}}},
        {QueueFiles::SupplyRecycle,
         {{"DisDate", "20240501"}, {"Flight", "QV1234"}, {"ProCode", "P240501"}, {"Cabin", "Y"},
          {"Depict", "%E9%83%A8%E5%88%86%E7%A0%B4%E6%8D%9F"}, {"Item", QVariantList{QVariantMap{}, QVariantMap{}}}}}};
    // Each record is saved under two different keys, so every seeded queue holds two entries.
    for (const auto &r : records) {
        DictManager m(r.first);
        m.saveData(r.second, QStringLiteral("20240501103000"));
        m.saveData(r.second, QStringLiteral("20240501110500"));
    }
    // The screen is created only after every save has run.
    return new vakoUpdStackSubVC;
}

void clearUploadQueues()
{
    for (const QString &file : QueueFiles::all()) {
        DictManager m(file);
        // QFile::remove just returns false when the file is missing, so clearing a queue that is
        // already empty does no harm.
        QFile::remove(m.getDataFilePath());
    }
}
} // namespace

const QList<ScreenEntry> &screenCatalog()
{
    // Only the factories are captured here; none runs until its entry is rendered. The static is
    // initialised once, even with concurrent first calls.
    static const QList<ScreenEntry> entries =
        QList<ScreenEntry>{
            {QStringLiteral("mode"), [] { return new vakoFlightModeVC; }, {}, true},
            {QStringLiteral("mainframe"), [] { return nullptr; }},
            {QStringLiteral("mode-online"), [] { return new vakoFlightModeVC; },
             [](ViewController *vc) {
                 auto *mode = static_cast<vakoFlightModeVC *>(vc);
                 mode->modeSwitch()->setOn(true);
                 // The switch is set on first, then switchMode gets that switch, as a user's
                 // toggle would.
                 mode->switchMode(mode->modeSwitch());
             },
             true},
            {QStringLiteral("mode-logo-changed"), [] { return new vakoFlightModeVC; },
             [](ViewController *vc) { static_cast<vakoFlightModeVC *>(vc)->changeLogo(); }, true},
            {QStringLiteral("mode-lock"), [] { return new vakoFlightModeVC; },
             [](ViewController *vc) { static_cast<vakoFlightModeVC *>(vc)->lockScreen(); }, true},
            {QStringLiteral("mode-lock-error"), [] { return new vakoFlightModeVC; },
             [](ViewController *vc) {
                 auto *mode = static_cast<vakoFlightModeVC *>(vc);
                 mode->lockScreen();
                 // lockEntered is called with an empty entry right after the lock screen opens.
                 mode->lockEntered(QString());
             },
             true},
            {QStringLiteral("alert-block"), [] { return new vakoFlightModeVC; },
             [](ViewController *) {
                 (new UIAlertViewBlock(QStringLiteral("更新提示"),
                                       QStringLiteral("QV8888 还有15分钟起飞，上次同步是2小时前，再过去看看。"),
                                       [](int) {}, QStringLiteral("等一下"), {QStringLiteral("现在更新")}))
                     ->show();
             },
             true},
            {QStringLiteral("status-bullets"), [] { return new vakoFlightModeVC; },
             [](ViewController *) {
                 // Called only after the mode screen is shown, so the status popup sits over it.
                 ProgressHUD::showErrorWithStatus(
                     QStringLiteral("<ul>请输入正确的手机号码\n请输入正确的电子邮件地址\n请选择证件类型</ul>"), 60);
             },
             true},
            {QStringLiteral("upload"), [] { return uploadScreenWithRecords(); }},
            {QStringLiteral("upload-edit"), [] { return uploadScreenWithRecords(); },
             [](ViewController *vc) {
                 auto *screen = static_cast<vakoUpdStackSubVC *>(vc);
                 screen->enterEditMode(screen->btnEdit());
             }},
            {QStringLiteral("upload-empty"),
             [] {
                 // The queue files are removed before the screen is constructed.
                 clearUploadQueues();
                 return new vakoUpdStackSubVC;
             }},
            {QStringLiteral("upload-refused"), [] { return uploadScreenWithRecords(); },
             [](ViewController *) {
                 ProgressHUD::showErrorWithStatus(QStringLiteral("提交未成功，原因如下:\n提交失败:模拟拒绝"), 60);
             }},
            {QStringLiteral("loading"), [] { return new vakoLoadingVC; },
             [](ViewController *vc) {
                 auto *loading = static_cast<vakoLoadingVC *>(vc);
                 // A fixed random value and twelve ticks make every run reach the same progress
                 // state.
                 loading->setRandomSource([] { return 5u; });
                 loading->reloadProcess(3, 10);
                 for (int i = 0; i < 12; ++i)
                     loading->onInterval();
                 loading->setDetailText(
                     QStringLiteral("连接ECIF数据库...\n[航班信息]资料[4]条下载成功.\n删除历史数据...\n"
                                    "QV1234 北京-上海 今日执飞，请提前做好准备。\n\n"));
             },
             true},
            // The bottom menu's settings item, portal and documents: opened by the main frame itself.
            {QStringLiteral("settings"), [] { return nullptr; },
             [](ViewController *frame) {
                 // A throwaway button with tag 2 stands in for the tapped menu item. It lives only
                 // for the call.
                 UIButton item;
                 item.setTag(2);
                 static_cast<vakoMainFrameVC *>(frame)->bottomMenuAction(&item);
             }},
            {QStringLiteral("portal"), [] { return nullptr; },
             [](ViewController *frame) { static_cast<vakoMainFrameVC *>(frame)->switchView(9); }},
            {QStringLiteral("documents"), [] { return nullptr; },
             [](ViewController *frame) {
                 auto *main = static_cast<vakoMainFrameVC *>(frame);
                 main->switchView(13);
                 // qobject_cast gives null if the selected tab isn't a DocumentViewerVC, and the
                 // toolbar tap is then skipped.
                 if (auto *d = qobject_cast<DocumentViewerVC *>(main->subMenuTabCntlr()->selectedViewController()))
                     d->tappedInToolbar(d->mainToolbar(), d->mainToolbar()->fileButton());
             }},
            {QStringLiteral("pubmsg"), [] { return new vakoPubMsgVC; }},
            {QStringLiteral("maps"),
             [] {
                 auto *t = new vakoDataTableSubVC;
                 t->setTableName(2);
                 return t;
             }},
            {QStringLiteral("map-preview"),
             [] {
                 auto *t = new vakoDataTableSubVC;
                 t->setTableName(2);
                 return t;
             },
             [](ViewController *vc) {
                 auto *p = new DocumentPreviewController;
                 p->setDataSource(static_cast<vakoDataTableSubVC *>(vc));
                 // The preview opens at item 29 of the table, which acts as its data source.
                 p->setCurrentPreviewItemIndex(29);
                 vc->presentViewController(p, false);
             }},
        } +
        flightScreenEntries() + formScreenEntries() + salesScreenEntries() + supplyScreenEntries() +
        psgInfoScreenEntries();
    return entries;
}
