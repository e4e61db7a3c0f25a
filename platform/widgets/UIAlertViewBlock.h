#pragma once

#include "platform/ui/UIAlertView.h"

#include <functional>

// An alert whose answer arrives in a completion block: the index of the button that closed it
// (with a cancel title: cancel 0, the others 1, 2, ... in order), called once the alert has left the screen.
// Callers then send show().
class UIAlertViewBlock : public UIAlertView, public UIAlertViewDelegate
{
    Q_OBJECT

public:
    using Completion = std::function<void(int buttonIndex)>;

    UIAlertViewBlock(const QString &title, const QString &message, const Completion &completion,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {},
                     QObject *parent = nullptr);

    Completion completion() const { return m_completion; }
    void setCompletion(const Completion &completion) { m_completion = completion; }

    void alertViewDidDismissWithButtonIndex(UIAlertView *alertView, int buttonIndex) override;

private:
    Completion m_completion;
};
