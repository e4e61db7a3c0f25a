/*
 * Sends the seven offline queues one kind after another and reports each result. start begins a
 * chain of timer steps: sendData shows the busy status, sendSoap runs submitKind on a worker
 * thread, and kindDone handles the verdict on the main thread and schedules the next kind until
 * all seven are done. submitKind reads the queue, builds the payload, calls the matching service
 * and turns the reply into a Verdict, deleting the queue file only on success. Order kinds go
 * through submitOrders, which judges the result by what is left in the queue. The log text and
 * last message stay on the submitter between steps.
 */
#include "sync/upload/UploadSubmitter.h"

#include "sync/upload/AirvendService.h"
#include "sync/upload/UploadPayload.h"

#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"
#include "sync/soap/OrvanService.h"
#include "store/DictManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace
{
// Reply texts are compared exactly: "OK" is success and clears the queue, and the callback marker
// ends the kind with no message.
const QString kOK = QStringLiteral("OK");
const QString kCallback = QStringLiteral("__CALLBACK");

QString timeText()
{
    return Clock::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
}

// The recycling service accepts a sheet with a code of 1 or more, meaning the code's integer value: a
// number's whole part (0.6 is 0), a text's leading decimal integer after blanks and a sign ("1.5" and
// "1abc" are 1), true as 1.
bool recycleCodeAccepts(const QVariant &code)
{
    // Booleans, integers and doubles are compared directly and text is scanned below; any other
    // type, a missing code included, is refused.
    switch (code.typeId()) {
    case QMetaType::Bool:
        return code.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return code.toLongLong() >= 1;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return code.toULongLong() >= 1;
    case QMetaType::Double:
        return code.toDouble() >= 1.0; // the whole part is 1 or more exactly when the value is
    case QMetaType::QString:
        break;
    default:
        return false;
    }
    // Example: "  +007" skips the blanks, the plus sign and the zeros and is accepted at 7. "-3"
    // stops at the minus, and "0.9" reaches "." after its zero, so both are refused.
    const QString text = code.toString();
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i++) == u'-')
            return false;
    }
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    return i < text.size() && text.at(i) >= u'1' && text.at(i) <= u'9';
}

// Kinds 0 to 3 are judged by the reply text itself.
QString callPlain(OrvanService &service, int kind, const QString &payload)
{
    // Feedback is reached through the default branch, so any kind other than 0 to 2 that is passed
    // here goes to SubmitFeedback.
    switch (kind) {
    case UploadKind::MembershipApplication:
        return service.SubmitMemberCardInfo(payload);
    case UploadKind::PassengerPreference:
        return service.SubmitPPreInfo(payload);
    case UploadKind::ServiceEvent:
        return service.SubmitPseInfo(payload);
    default:
        return service.SubmitFeedback(payload);
    }
}
} // namespace

UploadSubmitter::UploadSubmitter(QObject *parent) : QObject(parent) {}

QString UploadSubmitter::uploadingStatus(const QString &groupTitle)
{
    return QStringLiteral("[%1] 上传中...").arg(groupTitle);
}

QString UploadSubmitter::successMessage(const QString &groupTitle, const QString &serviceURL)
{
    // Any URL that does not start with "https:", an empty one included, adds a marker to the
    // message.
    const QString marker = serviceURL.startsWith(QLatin1String("https:")) ? QString() : QStringLiteral("测试");
    return QStringLiteral("%1成功提交%2数据库！").arg(groupTitle, marker);
}

QString UploadSubmitter::failureMessage(const QString &reason)
{
    return QStringLiteral("提交未成功，原因如下:\n%1").arg(reason);
}

QString UploadSubmitter::unknownFailureMessage()
{
    return QStringLiteral("提交失败，未知错误.");
}

QString UploadSubmitter::partialMessage(const QString &groupTitle, int accepted, int refused)
{
    return QStringLiteral("%1仅部分提交成功：%2笔订单已接受，%3笔未被接受，已保留待再次提交。")
        .arg(groupTitle)
        .arg(accepted)
        .arg(refused);
}

QString UploadSubmitter::unreadableMessage(const QString &queueFile)
{
    return QStringLiteral("离线记录文件%1无法读取，其中的记录未能提交，文件已原样保留。").arg(queueFile);
}

QString UploadSubmitter::unsendableMessage(const QString &groupTitle)
{
    return QStringLiteral("%1的配备单号含有无法提交的字符，记录未能提交，文件已原样保留。").arg(groupTitle);
}

bool UploadSubmitter::start()
{
    // A second start while the chain is running is refused; m_running is cleared only when
    // kindDone has passed the last kind.
    if (m_running)
        return false;
    m_running = true;
    m_groupIndex = 0;
    m_pauses.clear();
    Q_EMIT busy(QStringLiteral("资料上传中"), false);
    later(100, &UploadSubmitter::sendData);
    return true;
}

void UploadSubmitter::later(int ms, void (UploadSubmitter::*step)())
{
    m_pauses.append(ms);
    // Each pause is recorded unscaled in m_pauses; the real wait is ms times m_delayScale, rounded
    // and never negative, so 500 with a scale of 0.1 waits 50 ms. The timer is tied to this
    // object, so it does not fire once the submitter is gone.
    QTimer::singleShot(qMax(0, qRound(ms * m_delayScale)), this, step);
}

void UploadSubmitter::sendData()
{
    // value() gives an empty title rather than failing when the index is outside the list.
    Q_EMIT busy(uploadingStatus(UploadPayload::groupNames().value(m_groupIndex)), true);
    later(500, &UploadSubmitter::sendSoap);
}

void UploadSubmitter::sendSoap()
{
    const int kind = m_groupIndex;
    // The worker never touches the submitter: it calls only the static submitKind and captures
    // just the kind and a guarded pointer.
    QPointer<UploadSubmitter> self(this);
    QThread *worker = QThread::create([self, kind] {
        const Verdict verdict = submitKind(kind);
        // Posted to the application object, which outlives the submitter; the submitter is checked there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, kind, verdict] {
                if (self)
                    self->kindDone(kind, verdict);
            },
            Qt::QueuedConnection);
    });
    // The thread object is deleted later, once its run has finished, so nothing has to keep hold
    // of it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void UploadSubmitter::kindDone(int kind, const Verdict &verdict)
{
    const QString title = UploadPayload::groupNames().value(kind);
    // Each line is prepended, so a verdict's own lines end up in reverse order, newest first.
    for (const QString &line : verdict.logLines)
        prependLog(line);
    QString message;
    switch (verdict.outcome) {
    // No message is set, so m_lastMessage becomes empty for these outcomes.
    case Outcome::Skipped:
    case Outcome::Callback:
        break;
    case Outcome::Success:
        message = successMessage(title, verdict.serviceURL);
        Q_EMIT succeeded(message);
        break;
    case Outcome::Failure:
        // When some orders were accepted the partial message is shown instead of the reason;
        // otherwise the verdict's reason is shown.
        message = verdict.accepted > 0 ? partialMessage(title, verdict.accepted, verdict.refused)
                                       : failureMessage(verdict.reason);
        Q_EMIT failed(message, 3.0);
        break;
    case Outcome::Unknown:
        // Left as it is: the next kind's status replaces it, and the end of the chain takes it down.
        message = unknownFailureMessage();
        break;
    case Outcome::Unreadable:
        message = unreadableMessage(UploadPayload::savedDataFiles().value(kind));
        Q_EMIT failed(message, 3.0);
        break;
    case Outcome::Unsendable:
        message = unsendableMessage(title);
        Q_EMIT failed(message, 3.0);
        break;
    }
    // Skipped kinds leave no trace in the log; every other outcome logs its message with the time,
    // even the empty message of Callback.
    if (verdict.outcome != Outcome::Skipped)
        prependLog(QStringLiteral("%1 [%2]\n").arg(message, timeText()));
    m_lastMessage = message;
    m_lastOutcome = verdict.outcome;
    Q_EMIT kindFinished(kind, verdict.outcome, message);

    ++m_groupIndex;
    if (m_groupIndex >= UploadKind::Count) {
        // A busy overlay that no verdict replaced must not stay up.
        if (m_lastMessage.isEmpty() || m_lastOutcome == Outcome::Unknown)
            Q_EMIT dismissRequested();
        m_running = false;
        Q_EMIT finished();
        return;
    }
    // The next kind starts after another pause, again through sendData.
    later(500, &UploadSubmitter::sendData);
}

UploadSubmitter::Verdict UploadSubmitter::submitKind(int kind)
{
    OrvanService service;
    const QString file = UploadPayload::savedDataFiles().value(kind);
    DictManager manager(file);
    // The records are read without "_PKEY", which is the form the payload is built from.
    const std::optional<QVariantList> queued = manager.readArrayWithPK(false);
    Verdict verdict;
    if (!queued) {
        // Sending what could be read of it, or nothing and then deleting it, would lose records.
        verdict.outcome = Outcome::Unreadable;
        return verdict;
    }
    const QVariantList &records = *queued;
    if (records.isEmpty()) {
        verdict.outcome = Outcome::Skipped;
        return verdict;
    }

    const QString payload = UploadPayload::payloadTextFor(kind, records);
    QString verdictText;
    if (UploadKind::isOrderKind(kind)) {
        const QString reply = service.SubmitFlightOrders(payload);
        verdict = submitOrders(kind, records, reply);
        verdict.serviceURL = service.soapObject().ServiceURL();
        // After a successful order submission the file is removed only if it still exists and
        // reads as an empty dictionary; any records still in it stay queued.
        if (verdict.outcome == Outcome::Success && QFile::exists(manager.getDataFilePath())) {
            const std::optional<QVariantMap> left = manager.loadDict();
            if (left && left->isEmpty())
                QFile::remove(manager.getDataFilePath());
        }
        return verdict;
    }
    if (kind == UploadKind::SupplyRecycle) {
        // The sheet number names the sheet at the service and goes out as it is, outside the JSON: one that XML
        // cannot carry is not sent at all, rather than with a character left out, which could name another sheet.
        const QString sheetId = UploadPayload::sheetIdFor(records);
        if (!PlistIO::fitsInXml(sheetId)) {
            qCWarning(lcSync) << "recycling sheets not sent: the sheet number holds a character that XML cannot hold";
            verdict.outcome = Outcome::Unsendable;
            return verdict;
        }
        const QString reply = service.SubmitMealList(payload, sheetId);
        // A reply that is not a JSON object gives an empty map: with no v_Code it is refused, and
        // with no v_Msg verdictText stays null, so the outcome is Unknown.
        const QVariantMap answer = QJsonDocument::fromJson(reply.toUtf8()).toVariant().toMap();
        if (recycleCodeAccepts(answer.value(QStringLiteral("v_Code"))))
            verdictText = kOK;
        else if (answer.contains(QStringLiteral("v_Msg")))
            verdictText = AirvendResponseItem::textOf(answer.value(QStringLiteral("v_Msg")));
    } else {
        verdictText = callPlain(service, kind, payload);
    }

    verdict.serviceURL = service.soapObject().ServiceURL();
    // The text decides the outcome: OK deletes the queue file, the callback marker defers, any
    // other non-null text becomes the failure reason, and a null text is Unknown.
    if (verdictText == kOK) {
        verdict.outcome = Outcome::Success;
        if (QFile::exists(manager.getDataFilePath()))
            QFile::remove(manager.getDataFilePath());
    } else if (verdictText == kCallback) {
        verdict.outcome = Outcome::Callback;
    } else if (!verdictText.isNull()) {
        verdict.outcome = Outcome::Failure;
        verdict.reason = verdictText;
    } else {
        verdict.outcome = Outcome::Unknown;
    }
    return verdict;
}

UploadSubmitter::Verdict UploadSubmitter::submitOrders(int kind, const QVariantList &records, const QString &reply)
{
    const QString file = UploadPayload::savedDataFiles().value(kind);
    DictManager manager(file);
    // updateFileByResult gets the reply together with the queue's manager; what it leaves in the
    // file is read back below.
    const AirvendResponseList result = AirvendService().updateFileByResult(reply, manager);

    Verdict verdict;
    // The result code and message are logged even when both are null.
    verdict.logLines << QStringLiteral("%1:%2 [%3]\n").arg(result.resCode, result.resMsg, timeText());
    if (result.resCode.isNull()) {
        // Not an order-sheet result: judged like any other reply text.
        if (reply.isNull()) {
            verdict.outcome = Outcome::Unknown;
        } else {
            verdict.outcome = Outcome::Failure;
            verdict.reason = reply;
        }
        return verdict;
    }

    // The sheet was answered; whether it went through is told by what is left in the queue.
    const std::optional<QVariantMap> left = manager.loadDict();
    // If the queue can no longer be read, every record counts as remaining, so none is reported
    // accepted; qMax keeps accepted at zero when more remain than were sent. For example, 5
    // records with 2 left give 3 accepted and 2 refused.
    const int remaining = left ? int(left->size()) : int(records.size());
    verdict.accepted = qMax(0, int(records.size()) - remaining);
    verdict.refused = int(records.size()) - verdict.accepted;
    // Success needs both resCode "10000" and an empty queue; either one alone is a failure.
    if (result.resCode == QLatin1String("10000") && remaining == 0) {
        verdict.outcome = Outcome::Success;
        return verdict;
    }
    verdict.outcome = Outcome::Failure;
    // With some orders accepted no reason is set and kindDone shows the partial message; with
    // none, the reason falls back to the result code when resMsg is empty.
    if (verdict.accepted == 0) {
        const QString why = result.resMsg.isEmpty() ? result.resCode : result.resMsg;
        verdict.reason = QStringLiteral("没有订单被接受。\n%1").arg(why);
    }
    return verdict;
}

void UploadSubmitter::prependLog(const QString &line)
{
    // The newest entry goes on top, and the whole log text is emitted each time.
    m_log = line + m_log;
    Q_EMIT logChanged(m_log);
}
