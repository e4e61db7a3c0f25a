#include "forms/common/FormQueue.h"

#include "platform/Logging.h"
#include "platform/ui/UIAlertView.h"
#include "store/DictManager.h"

namespace
{
QString failureTitle()
{
    return QStringLiteral("保存失败");
}

QString failureMessage()
{
    return QStringLiteral("记录未能写入离线队列，请检查存储空间后重试。");
}
} // namespace

namespace FormQueue
{

bool saveAndConfirm(const QString &queueFile, const QVariantMap &record, const QString &key,
                    const QString &confirmation)
{
    if (key.isEmpty()) {
        qCWarning(lcForms) << "record without a key not queued:" << queueFile;
        UIAlertView::showAlert(failureTitle(), QStringLiteral("没有选中的旅客，记录未能保存。"),
                               QStringLiteral("知道了"));
        return false;
    }
    // A text typed or pasted with a character that no property list can hold (a control character) makes the
    // record unstorable: the crew is told what to change rather than that the storage failed.
    if (const QStringList unwritable = DictManager::unstorableFields(record, key); !unwritable.isEmpty()) {
        qCWarning(lcForms) << "record with unstorable characters not queued:" << queueFile << unwritable;
        UIAlertView::showAlert(failureTitle(), DictManager::unstorableTextMessage(), QStringLiteral("知道了"));
        return false;
    }
    DictManager queue(queueFile);
    if (!queue.saveData(record, key)) {
        // The key may identify a passenger: it stays out of the log.
        qCWarning(lcForms) << "queue write refused:" << queueFile;
        UIAlertView::showAlert(failureTitle(), failureMessage(), QStringLiteral("知道了"));
        return false;
    }
    UIAlertView::showAlert(QStringLiteral("保存成功"), confirmation + QStringLiteral("\n请在航班到港后提交服务器。"),
                           QStringLiteral("知道了"));
    return true;
}

} // namespace FormQueue
