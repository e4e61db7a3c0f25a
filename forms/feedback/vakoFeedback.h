#pragma once

#include "platform/ui/UITextView.h"
#include "platform/ui/ViewController.h"

#include <QGeoCoordinate>
#include <QPointer>

#include <optional>

class UIButton;

// The crew feedback tab: preset buttons and free text, saved with the build, the device, the current flight
// and the last position fix into the feedback queue. It lives for the whole run.
class vakoFeedback : public ViewController
{
    Q_OBJECT

public:
    explicit vakoFeedback(const QString &nibName = QStringLiteral("Feedback_iPad"), QObject *parent = nullptr);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesBegan(const QList<QPointF> &touches) override;

    UITextView *feedbackText() const { return m_feedbackText; }
    QWidget *presetView() const { return m_presetView; }
    int feedbackType() const { return m_feedbackType; }
    std::optional<QGeoCoordinate> currentLocation() const { return m_currentLocation; }
    UIButton *presetButton(int tag) const;

    // The text a preset button adds, computed afresh.
    QString getTemplete(UIButton *preset) const;
    void addPreset(UIButton *preset);
    void clearAll(QObject *sender = nullptr);
    void saveFeedback(QObject *sender = nullptr);
    // Asks for one position fix (none in offline mode).
    void startGPSUpdates();

private:
    QPointer<UITextView> m_feedbackText;
    QPointer<QWidget> m_presetView;
    QPointer<QWidget> m_content;
    int m_feedbackType = 0;
    std::optional<QGeoCoordinate> m_currentLocation;
    bool m_fixPending = false;
};
