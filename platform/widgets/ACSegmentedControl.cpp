/*
 * Holds back a segment change behind a confirmation alert. setSelectedSegmentIndex records the
 * wanted index in m_lastSegIndex and shows the alert with this control as its delegate. The answer
 * either re-sends that index with m_valueConfirmed set or resets the record to the current
 * selection.
 */
#include "platform/widgets/ACSegmentedControl.h"

void ACSegmentedControl::setConfirmAlert(UIAlertView *alert)
{
    m_confirmAlert = alert;
    if (alert)
        alert->setParent(this);
}

void ACSegmentedControl::setSelectedSegmentIndex(int index)
{
    // A negative index and a repeat of the recorded index go straight through, and so does 0 at
    // the start.
    if (m_confirmAlert && !m_valueConfirmed && index >= 0 && quint64(index) != m_lastSegIndex) {
        m_lastSegIndex = quint64(index);
        m_confirmAlert->setDelegate(this);
        m_confirmAlert->show();
        return;
    }
    UISegmentedControl::setSelectedSegmentIndex(index);
}

void ACSegmentedControl::alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    if (buttonIndex == 1) {
        m_valueConfirmed = true;
        setSelectedSegmentIndex(int(m_lastSegIndex));
    } else {
        // On cancel the record returns to the shown selection, so asking for the refused index
        // again shows the alert again.
        m_lastSegIndex = quint64(qMax(0, selectedSegmentIndex()));
    }
}
