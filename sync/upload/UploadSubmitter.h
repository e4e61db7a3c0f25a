#pragma once

#include <QList>
#include <QObject>
#include <QString>

class OrvanService;

// The submission chain of the upload screen: the seven kinds one after another, paced by single-shot
// timers (0.1 s after the start, 0.5 s between showing a kind and sending it, 0.5 s between kinds). Each
// kind's web-service call runs on a worker thread and its verdict comes back to the thread that started
// the chain, so the progress overlay keeps moving; accepted records leave their queue on the worker before
// the next kind is handled, so a crash mid-chain never sends an accepted record twice. The screen shows
// what the signals say in the progress overlay.
class UploadSubmitter : public QObject
{
    Q_OBJECT

public:
    // How the overlay ended for one kind.
    // Unreadable: the kind's queue file is no readable queue; nothing was sent and the file is left as
    // it is, for the crew (or support) to rescue.
    // Unsendable: a text the request carries as a plain parameter (the recycling sheet's number) holds a
    // character that XML cannot hold; nothing was sent and the file is left as it is.
    enum class Outcome { Skipped, Success, Failure, Unknown, Callback, Unreadable, Unsendable };

    explicit UploadSubmitter(QObject *parent = nullptr);

    // Multiplies every pause (1 = the real pacing, 0 = next event-loop pass).
    void setDelayScale(double scale) { m_delayScale = scale; }
    double delayScale() const { return m_delayScale; }

    // Starts the chain at the first kind; false while one runs. The server check is the caller's.
    bool start();
    bool isRunning() const { return m_running; }
    // The kind being submitted.
    int groupIndex() const { return m_groupIndex; }
    // Newest line first; kept for the whole run.
    QString logText() const { return m_log; }
    // The pauses of the running or last chain in the order they were taken, in milliseconds at full pace.
    QList<int> pauses() const { return m_pauses; }

    // "[title] 上传中..." and the texts shown for a kind's verdict.
    static QString uploadingStatus(const QString &groupTitle);
    static QString successMessage(const QString &groupTitle, const QString &serviceURL);
    static QString failureMessage(const QString &reason);
    static QString unknownFailureMessage();
    static QString partialMessage(const QString &groupTitle, int accepted, int refused);
    static QString unreadableMessage(const QString &queueFile);
    static QString unsendableMessage(const QString &groupTitle);

Q_SIGNALS:
    // Busy overlay; masked keeps touches off the screen.
    void busy(const QString &status, bool masked);
    void succeeded(const QString &message);
    void failed(const QString &message, double seconds);
    void dismissRequested();
    void logChanged(const QString &log);
    // After each kind (also an empty one), with what the crew was told ("" when nothing).
    void kindFinished(int kind, UploadSubmitter::Outcome outcome, const QString &message);
    // After the last kind; the screen re-reads the queues.
    void finished();

private:
    struct Verdict {
        Outcome outcome = Outcome::Unknown;
        QString reason;
        int accepted = 0;
        int refused = 0;
        QString serviceURL;
        QStringList logLines; // newest last
    };

    void sendData();
    void sendSoap();
    void kindDone(int kind, const Verdict &verdict);
    // Run on the worker: read, send, judge and trim one kind's queue.
    static Verdict submitKind(int kind);
    static Verdict submitOrders(int kind, const QVariantList &records, const QString &reply);
    void prependLog(const QString &line);
    void later(int ms, void (UploadSubmitter::*step)());

    double m_delayScale = 1.0;
    bool m_running = false;
    int m_groupIndex = 0;
    QString m_log;
    QList<int> m_pauses;
    QString m_lastMessage;
    Outcome m_lastOutcome = Outcome::Skipped;
};
