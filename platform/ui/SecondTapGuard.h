#pragma once

#include <QObject>
#include <QPointF>

// A tap that takes away what lay under the finger (a chooser closing on its option, a popover closed by a tap beside
// it, an alert answered) leaves whatever lay beneath under the finger; one that brings a popover puts the popover's
// layer there. A quick second press at that place, which the window system makes a double click, would reach that
// widget and act there: open the next chooser, step a quantity, close the popover just brought.
// As on a tablet, where the second tap of a double tap belongs to the first, the rest of such a quick double or
// triple tap acts on nothing: after `guardRestOfTap`, each press that follows the last at its place within the
// double-click time (a double click among them) is kept with its moves and release from every widget. Any other press
// ends the guard and goes where it goes.
class SecondTapGuard : public QObject
{
public:
    // Watches the application's presses from now on (the window installs it before any screen shows); once is
    // enough, later calls do nothing.
    static void install();

    // The tap under way, or the one just ended, took away what it was on or brought something under it.
    static void guardRestOfTap();
    // Forgets the last tap, as a press long after it would. For tests, whose separate taps by finger can follow each
    // other at one place faster than a person's.
    static void forget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SecondTapGuard(QObject *parent);
    static SecondTapGuard *instance();
    bool isQuickAgain(const QPointF &at, quint64 time) const;

    bool m_armed = false;
    // The press being kept, until its release.
    bool m_keeping = false;
    // Where and when the last press or release reached a widget.
    bool m_hasLast = false;
    QPointF m_lastAt;
    quint64 m_lastTime = 0;
};
