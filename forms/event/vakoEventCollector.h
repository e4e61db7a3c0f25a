#pragma once

#include "forms/common/OptionGridForm.h"

#include <QMap>
#include <memory>

class _PassengerEntity;

// The service-event form: type, severity, day and status from option grids and a description; saving
// queues one event per passenger.
class vakoEventCollector : public OptionGridForm
{
    Q_OBJECT

public:
    explicit vakoEventCollector(const QString &nibName = QStringLiteral("EventCollector_iPad"),
                                QObject *parent = nullptr);

    void viewDidLoad() override;

    void loadPassengerInfo();
    // Runs the checks (any value but 0 runs none) and marks the failed inputs.
    bool checkValidation(int which = 0);
    void btnSave(QObject *sender = nullptr);
    void btnBack(QObject *sender = nullptr);

    QMap<QString, QString> eventCache() const { return m_eventCache; }
    // The options of the grid opened last (dropped after a pick).
    QVariantList eventOptions() const { return m_eventOptions; }
    UIButton *categoryButton(int tag) const;

protected:
    QVariantList optionsForTag(int tag) override;
    OptionGridLayout layoutFor(const QVariantList &options) const override;
    void picked(int tag, const QString &code) override;
    void closeKeyboard() override;

private:
    std::shared_ptr<const _PassengerEntity> m_passengerEntity;
    QMap<QString, QString> m_eventCache;
    QVariantList m_eventOptions;
    QList<UIButton *> m_categoryButtons;
    UITextView *m_txtEventDescription = nullptr;
};
