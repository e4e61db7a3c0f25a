#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;

// Tells a key pressed anew from a key held down, for the whole application. A held key's repeats are not always
// marked as repeats: on X11 each comes as a release and a press of the key with the same time, one right after
// the other, and Qt marks the pair only when both have reached it together, which under load they often have
// not. No finger lifts and presses a key again within a few milliseconds, so a press that comes next after the
// same key's release, that closely by the events' times, continues the stroke the release seemed to end; so does
// a press marked as a repeat, or one of a key still down. Every other press begins a new stroke. (Key events
// made by a program at once one after the other look like such a pair: tests give them times apart.)
class KeyStrokes : public QObject
{
public:
    // Watches every key event of the application from now on; once is enough, later calls do nothing.
    static void install();
    // How many strokes have begun so far: a stroke that begins later has a higher number.
    static quint64 count();
    // The number of the stroke the event's key belongs to (once the event has reached the application's
    // filters, that is, from within any widget's handler). 0: a stroke begun before the watch began.
    static quint64 strokeOf(const QKeyEvent *event);

    // The longest gap, in milliseconds of the events' own times, between a key's release and a press that still
    // continues its stroke. Events made without a time (0) are never taken as one stroke by their times.
    static constexpr quint64 kRepressMs = 20;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key {
        bool down = false;
        quint64 releasedAt = 0;
        quint64 stroke = 0;
    };

    explicit KeyStrokes(QObject *parent);
    void pressed(const QKeyEvent *event);
    void released(const QKeyEvent *event);

    QHash<int, Key> m_keys;
    // The key of the last key event, pressed or released.
    int m_lastKey = 0;
    quint64 m_count = 0;
};
