#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class UIAlertView;

// What tests see of alerts: the ones on screen, a log of every alert shown, and a way to answer them.
class AlertHook
{
public:
    struct Shown {
        QString title;
        QString message;
        QStringList buttons;
    };

    // Alerts on screen, oldest first.
    static QList<UIAlertView *> visibleAlerts();
    static UIAlertView *topAlert();
    // Answers the newest alert on screen with the button; false when none is shown or the index is wrong.
    static bool answer(int buttonIndex);
    // Answers the newest alert on screen with the button of that title.
    static bool answer(const QString &buttonTitle);

    static QList<Shown> shownLog();
    static void clearLog();

    // Called for each alert right after it shows (on the next event loop pass); an index answers it.
    using AutoAnswer = std::function<std::optional<int>(UIAlertView *)>;
    static void setAutoAnswer(const AutoAnswer &autoAnswer);

    // Bookkeeping for UIAlertView.
    static void alertShown(UIAlertView *alert);
    static void alertGone(UIAlertView *alert);
};
