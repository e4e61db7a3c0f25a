#pragma once

#include <QString>
#include <QVariantMap>

// Storing a form's record in its offline queue and telling the crew how it went.
namespace FormQueue
{
// Stores the record under the key. On success the alert "保存成功" shows the confirmation followed by the
// line "请在航班到港后提交服务器。"; when the queue refuses the write the crew gets an error alert instead,
// so a lost record never passes for a saved one. A record without a key (no passenger) is refused the same way,
// and so is one holding a character that no queue file can hold (a control character typed or pasted), with
// an alert that says what to change. Answers whether the record was stored.
bool saveAndConfirm(const QString &queueFile, const QVariantMap &record, const QString &key,
                    const QString &confirmation);

} // namespace FormQueue
