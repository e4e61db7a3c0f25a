#pragma once

#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIAlertView.h"

#include <QPointer>

// A segmented control that asks before its first change: with a confirmation alert set (its button 0 keeps,
// button 1 changes), a selection other than lastSegIndex shows the alert instead. Once confirmed, later
// changes take effect without asking.
class ACSegmentedControl : public UISegmentedControl, public UIAlertViewDelegate
{
    Q_OBJECT

public:
    using UISegmentedControl::UISegmentedControl;

    void setSelectedSegmentIndex(int index) override;
    // The control keeps the alert (it becomes the alert's QObject parent).
    void setConfirmAlert(UIAlertView *alert);
    UIAlertView *confirmAlert() const { return m_confirmAlert; }
    quint64 lastSegIndex() const { return m_lastSegIndex; }
    void setLastSegIndex(quint64 index) { m_lastSegIndex = index; }
    bool valueConfirmed() const { return m_valueConfirmed; }

    void alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;

private:
    bool m_valueConfirmed = false;
    QPointer<UIAlertView> m_confirmAlert;
    quint64 m_lastSegIndex = 0;
};
