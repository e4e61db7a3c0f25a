/*
 * Acts as its own delegate: the alert is built with no delegate and then sets itself, so each
 * dismissal reaches the stored completion with the button index.
 */
#include "platform/widgets/UIAlertViewBlock.h"

UIAlertViewBlock::UIAlertViewBlock(const QString &title, const QString &message, const Completion &completion,
                                   const QString &cancelButtonTitle, const QStringList &otherButtonTitles,
                                   QObject *parent)
    : UIAlertView(title, message, nullptr, cancelButtonTitle, otherButtonTitles, parent), m_completion(completion)
{
    setDelegate(this);
}

void UIAlertViewBlock::alertViewDidDismissWithButtonIndex(UIAlertView *alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    // An empty completion is skipped.
    if (m_completion)
        m_completion(buttonIndex);
}
