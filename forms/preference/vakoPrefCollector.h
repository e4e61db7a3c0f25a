#pragma once

#include "forms/common/OptionGridForm.h"
#include "forms/preference/PrefRules.h"

#include <QMap>
#include <memory>

class _PassengerEntity;

// The passenger preference form: eleven category buttons with option grids, phone, e-mail, taboos and
// special requests; saving queues one record per passenger.
class vakoPrefCollector : public OptionGridForm
{
    Q_OBJECT

public:
    explicit vakoPrefCollector(const QString &nibName = QStringLiteral("PrefCollector_iPad"),
                               QObject *parent = nullptr);

    void viewDidLoad() override;
    void touchesBegan(const QList<QPointF> &touches) override;

    void loadPassengerInfo();
    // Runs the checks (any value but 0 runs none) and marks the failed inputs.
    bool checkValidation(int which = 0);
    void btnBackSave(QObject *sender = nullptr);
    void btnBack(QObject *sender = nullptr);
    void btnCloseKeyboard(QObject *sender = nullptr);

    QMap<QString, QString> passengerPref() const { return m_passengerPref; }
    PrefRules::Inputs inputs() const;
    // The category button of a tag.
    UIButton *categoryButton(int tag) const;

protected:
    QVariantList optionsForTag(int tag) override;
    OptionGridLayout layoutFor(const QVariantList &options) const override;
    void picked(int tag, const QString &code) override;
    void closeKeyboard() override { btnCloseKeyboard(); }

private:
    std::shared_ptr<const _PassengerEntity> m_passengerEntity;
    QMap<QString, QString> m_passengerPref;
    QList<UIButton *> m_categoryButtons;
    QLineEdit *m_txtPhoneNo = nullptr;
    QLineEdit *m_txtEmail = nullptr;
    UITextView *m_txtTaboo = nullptr;
    UITextView *m_txtSpecRequest = nullptr;
};
