#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class UIAlertView;

// Receives an alert's answer: first the click, then the dismissal once the alert has left the screen.
class UIAlertViewDelegate
{
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex)
    {
        Q_UNUSED(alertView);
        Q_UNUSED(buttonIndex);
    }
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView *alertView, int buttonIndex)
    {
        Q_UNUSED(alertView);
        Q_UNUSED(buttonIndex);
    }
};

// A non-blocking alert over the key window: title, message and buttons; while it is up nothing beneath it
// can be used, by touch or by keyboard. With a cancel title the cancel button is index 0 and the others
// follow from 1 in order; without one the others start at 0. show() returns at once; the answer reaches the
// delegate and the signals. An alert without a QObject parent deletes itself after it is dismissed; one with
// a parent can be shown again.
// Tests read and answer the shown alerts through AlertHook.
class UIAlertView : public QObject
{
    Q_OBJECT

public:
    UIAlertView(const QString &title, const QString &message, UIAlertViewDelegate *delegate,
                const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {}, QObject *parent = nullptr);
    ~UIAlertView() override;

    // A plain alert with one button and no delegate, shown at once.
    static UIAlertView *showAlert(const QString &title, const QString &message, const QString &buttonTitle);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }
    UIAlertViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(UIAlertViewDelegate *delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttons.value(index); }
    QStringList buttonTitles() const { return m_buttons; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int firstOtherButtonIndex() const;

    // The buttons the keyboard answers, whatever has focus in the alert: Return the one that goes ahead, Escape
    // the one that cancels (-1: the key answers nothing); only a key pressed while the alert is on show answers
    // it (see KeyStrokes), never one held down since before it came or since before the alert over it went.
    // Unless named here, Return takes the only button or else the first after the cancel button, and Escape the
    // cancel button. An alert whose going-ahead button stands in the cancel position names its buttons.
    void setKeyButtonIndexes(int returnIndex, int escapeIndex);
    int returnButtonIndex() const;
    int escapeButtonIndex() const;

    void show();
    bool isVisible() const { return m_visible; }
    // Answers the alert as if the button had been pressed.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated = false);

    // The alert's panel while shown (for screenshots and widget tests).
    QWidget *panel() const { return m_panel; }

    // Shows the alerts raised before any window was made key over the window, in the order they came.
    static void showWaitingAlertsIn(QWidget *window);

Q_SIGNALS:
    void clicked(int buttonIndex);
    void dismissed(int buttonIndex);

private:
    void buildPanel();
    void removePanel();
    void placeOver(QWidget *host);

    QString m_title;
    QString m_message;
    UIAlertViewDelegate *m_delegate = nullptr;
    QStringList m_buttons;
    int m_cancelIndex = -1;
    std::optional<int> m_returnIndex;
    std::optional<int> m_escapeIndex;
    int m_tag = 0;
    bool m_visible = false;
    QPointer<QWidget> m_layer;
    QPointer<QWidget> m_panel;
};
