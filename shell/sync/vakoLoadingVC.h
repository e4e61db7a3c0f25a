#pragma once

#include "platform/ui/ViewController.h"

#include <QTimer>

#include <functional>

class MainFrameServices;
class QLabel;
class QTextEdit;
class UIButton;
class UIImageView;

// The progress screen of a synchronisation: spinner, estimated percentage, the seconds the
// synchronisation has taken so far and the sync log. Cancel only closes it; the synchronisation runs on.
class vakoLoadingVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoLoadingVC(const QString &nibName = QStringLiteral("ActivityIndicator"), QObject *parent = nullptr);
    ~vakoLoadingVC() override;

    void setMainFrameDelegate(MainFrameServices *mainFrame) { m_mainFrameDelegate = mainFrame; }
    MainFrameServices *mainFrameDelegate() const { return m_mainFrameDelegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Progress after `completed` of `count` steps; a count below 1 changes nothing. The seconds so far
    // become the last synchronisation's duration, and the first update starts the tick.
    void reloadProcess(int completed, int count);
    // The 1-second tick: shows the seconds so far and lets the percentage creep.
    void onInterval();
    void animateLoading();
    void cancel(QObject *sender = nullptr);

    // Detail text: the start text, then the sync log.
    void setDetailText(const QString &text);

    // Whole seconds since the screen was loaded (when the synchronisation starts), at least 1, as of the
    // last tick or update.
    unsigned int timeCost() const { return m_timeCost; }
    unsigned int currentPercentage() const { return m_currentPercentage; }
    unsigned int nextPercentage() const { return m_nextPercentage; }
    QTimer &timer() { return m_timer; }
    // The random draw of the creep (tests make it fixed).
    void setRandomSource(const std::function<quint32()> &source) { m_random = source; }

    QLabel *lblMsg() const { return m_lblMsg; }
    QLabel *lblProcess() const { return m_lblProcess; }
    QTextEdit *txtDetail() const { return m_txtDetail; }
    UIButton *btnCancel() const { return m_btnCancel; }
    UIImageView *imageRotator() const { return m_imageRotator; }
    UIImageView *imgBackground() const { return m_imgBackground; }

private:
    // The seconds since the start by the monotonic clock, rounded, at least 1.
    unsigned int secondsSoFar() const;

    MainFrameServices *m_mainFrameDelegate = nullptr;
    // Views of the screen's own view, which outlives none of them.
    QLabel *m_lblMsg = nullptr;
    UIButton *m_btnCancel = nullptr;
    QLabel *m_lblProcess = nullptr;
    QTextEdit *m_txtDetail = nullptr;
    UIImageView *m_imageRotator = nullptr;
    UIImageView *m_imgBackground = nullptr;
    QTimer m_timer;
    unsigned int m_timeCost = 1;
    qint64 m_startedMs = 0;
    unsigned int m_currentPercentage = 0;
    unsigned int m_nextPercentage = 0;
    std::function<quint32()> m_random;
};
