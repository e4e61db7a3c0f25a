#pragma once

#include <QObject>
#include <QPointF>

class QMouseEvent;
class QWidget;

// A tap that takes away what lay under the finger (a chooser closing on its option, a popover closed by a tap beside
// it, an alert answered) leaves whatever lay beneath under the finger; one that brings a popover or a popup puts its
// layer there. A quick second press at that place, which the window system makes a double click, would reach that
// widget and act there: open the next chooser, step a quantity, close what was just brought.
// As on a tablet, where the second tap of a double tap belongs to the first, the rest of such a quick double or
// triple tap acts on nothing: after `guardRestOfTap`, each press that lands within a finger's wobble of the tap's
// first press and within the double-click time of it (a double click among them) is kept with its moves and release
// from every widget. Any other press ends the guard and goes where it goes.
// It also lets a popover hold the whole window while it is the window's top layer, as on a tablet: a press anywhere
// outside its panel closes it (see Popover::takePressBeside) and is kept from every widget, with its moves and release.
class SecondTapGuard : public QObject
{
public:
    // Watches the application's presses from now on (the window installs it before any screen shows); once is
    // enough, later calls do nothing.
    static void install();

    // The tap under way, or the one just ended, took away what it was on or brought something under it. Only a tap
    // arms the guard: called on a key (an alert answered by Return) it does nothing.
    static void guardRestOfTap();
    // Forgets the last tap, as a press long after it would (installing the guard if need be). For tests, whose separate
    // taps by finger can follow each other at one place faster than a person's.
    static void forget();

    // How far, on each axis, a finger's later press of one double or triple tap may land from its first.
    static int wobble();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press {
        QPointF at;
        quint64 time = 0;
    };

    explicit SecondTapGuard(QObject *parent);
    static SecondTapGuard *instance();
    static bool isRestOf(const Press &first, const Press &press);
    bool pressed(QObject *window, QMouseEvent *event);

    // The first press of the tap whose rest is kept.
    bool m_armed = false;
    Press m_armedFor;
    // The last press that went on to the widgets (or to a popover holding the window): the first of its tap.
    bool m_hasOwn = false;
    Press m_own;
    // Whether the input last seen was the pointer's (a press or release), not a key.
    bool m_byPointer = false;
    // The press being kept, until its release.
    bool m_keeping = false;
    // The last press the window got, and whether it was kept: the window gets the second press of a double click
    // twice, as a press and then as a double click, and both go the same way.
    bool m_hasLastPress = false;
    Press m_lastPress;
    bool m_lastPressKept = false;
};
