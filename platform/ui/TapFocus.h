#pragma once

#include <QObject>

// As on a tablet, a tap gives the keyboard only to what takes text. Qt lets a pressed button, list, slider or
// combo box take the focus, and keeps it there: a later Space or Return then presses the button again (saving a
// record twice), arrow keys move the list or the slider, and when the focused button hides, Qt hands the focus to
// the next control and a scroll view around it scrolls to show it. So, as each widget is polished, controls that
// act on keys rather than take text lose the focus a click or a wheel gives (Tab still reaches them, so the keyboard
// can walk a layer's controls). Line edits, text boxes, spin boxes, editable combo boxes, lists that are typed into,
// the web view and every other kind keep the focus policy they have.
class TapFocus : public QObject
{
public:
    // Watches every widget polished from now on (the window installs it before any screen shows); once is enough,
    // later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TapFocus(QObject *parent);
};
