/*
 * Turns the connection state into a server-check result code and a user message. Only when
 * connected with a backend does it call helloWorld on the service, and only on the exact "Hello
 * World" reply does it also fetch the announcement. When not connected, offline mode decides
 * between the offline and no-network messages.
 */
#include "shell/frame/ServerCheck.h"

#include "shell/frame/FrameBackend.h"

namespace ServerCheck
{

ServerCheckResult evaluate(bool connected, bool offlineMode, FrameBackend *backend)
{
    ServerCheckResult r;
    if (connected && backend) {
        const QString reply = backend->helloWorld();
        // A null reply counts as no reply, while an empty but non-null string matches neither
        // known text and falls to the last branch, which is Replied with a failure message.
        if (reply.isNull()) {
            r.code = ServerCheckResult::NoReply;
            r.message = QStringLiteral("系统检测失败,服务器好像没有响应，稍等再试一下看看。");
        } else if (reply == QLatin1String("Hello World")) {
            r.ok = true;
            r.code = ServerCheckResult::Replied;
            r.message = QStringLiteral("系统检测成功,请同步数据");
            const QString announcement = backend->getAnnouncement();
            // The announcement is added on its own line, and only when it is non-empty.
            if (!announcement.isEmpty())
                r.message += QLatin1Char('\n') + announcement;
        } else if (reply == QLatin1String("SNError")) {
            r.code = ServerCheckResult::Replied;
            r.message = QStringLiteral("系统检测到您无权限下载数据。");
        } else {
            r.code = ServerCheckResult::Replied;
            r.message = QStringLiteral("系统检测失败，请报告信息部处理。");
        }
    } else if (offlineMode) {
        r.code = ServerCheckResult::OfflineMode;
        r.message =
            QStringLiteral("您正在使用「离线模式」\n根据中国民航规定\n飞行中不能进行无线通讯.\n\n 请在到港后重新打开\n"
                           "使用「联网模式」进行数据同步.");
    } else {
        r.code = ServerCheckResult::NoNetwork;
        r.message = QStringLiteral("对不起，似乎连接不到服务器。\n 请自查一下以下问题：\n\n 1. 是否有WiFi连接？\n 2. "
                                   "3G信号正常吗？\n 3. 您是否连到了机场的WiFi网络？");
    }
    return r;
}

} // namespace ServerCheck
