/*
 * Tracks alerts as they show and go and logs each one. Tests can answer the newest alert, or have
 * every new alert answered automatically. The on-screen list, the log and the auto-answer function
 * live in function-local statics shared by all calls.
 */
#include "platform/ui/AlertHook.h"

#include "platform/ui/UIAlertView.h"

#include <QPointer>
#include <QTimer>

namespace {
QList<UIAlertView *> &visible()
{
    static QList<UIAlertView *> list;
    return list;
}
QList<AlertHook::Shown> &shownList()
{
    static QList<AlertHook::Shown> list;
    return list;
}
AlertHook::AutoAnswer &autoAnswerRef()
{
    static AlertHook::AutoAnswer answer;
    return answer;
}
} // namespace

QList<UIAlertView *> AlertHook::visibleAlerts()
{
    return visible();
}

UIAlertView *AlertHook::topAlert()
{
    return visible().isEmpty() ? nullptr : visible().last();
}

bool AlertHook::answer(int buttonIndex)
{
    UIAlertView *alert = topAlert();
    if (!alert || buttonIndex < 0 || buttonIndex >= alert->numberOfButtons())
        return false;
    alert->dismissWithClickedButtonIndex(buttonIndex, false);
    return true;
}

bool AlertHook::answer(const QString &buttonTitle)
{
    UIAlertView *alert = topAlert();
    // indexOf gives -1 for an unknown title, which the index overload rejects.
    return alert && answer(int(alert->buttonTitles().indexOf(buttonTitle)));
}

QList<AlertHook::Shown> AlertHook::shownLog()
{
    return shownList();
}

void AlertHook::clearLog()
{
    shownList().clear();
}

void AlertHook::setAutoAnswer(const AutoAnswer &autoAnswer)
{
    autoAnswerRef() = autoAnswer;
}

void AlertHook::alertShown(UIAlertView *alert)
{
    // Removing first keeps one entry per alert and moves an alert shown again to the top.
    visible().removeAll(alert);
    visible().append(alert);
    shownList().append(Shown{alert->title(), alert->message(), alert->buttonTitles()});
    if (!autoAnswerRef())
        return;
    QPointer<UIAlertView> ref(alert);
    // The answer waits one pass so the alert finishes showing. The checks skip alerts closed or
    // destroyed meanwhile, and an auto-answer cleared in between; an empty optional leaves the
    // alert open.
    QTimer::singleShot(0, [ref] {
        if (!ref || !ref->isVisible() || !autoAnswerRef())
            return;
        if (const std::optional<int> index = autoAnswerRef()(ref); index)
            ref->dismissWithClickedButtonIndex(*index, false);
    });
}

void AlertHook::alertGone(UIAlertView *alert)
{
    visible().removeAll(alert);
}
