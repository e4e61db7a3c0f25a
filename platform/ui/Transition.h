#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>

// Animated screen transitions drawn over a widget from snapshots of its old and new look: fade, move-in,
// push, reveal, flip, cube, rotate (the 3-D push of the passenger stack), ghost and cover-vertical.
// Every duration passes through one global scale; tests set it to 0 and every transition then
// completes at once, inside the call.
class Transition
{
public:
    enum class Type { Fade, MoveIn, Push, Reveal, Flip, Cube, Rotate, Ghost, CoverVertical };
    // The side the new look comes from; Flip takes FromLeft or FromRight.
    enum class Subtype { FromLeft, FromRight, FromTop, FromBottom };

    static void setDurationScale(double scale);
    static double durationScale();
    // A duration in seconds after scaling, in milliseconds (0 when transitions are off).
    static int scaledMs(double seconds);

    // How a transition meets one still running over the same target. A page turn or a reload takes its place, as
    // a layer keeps one animation per key: the running one ends at once, its done() included, so quick taps never
    // pile up overlays. A screen change of the platform's own (a navigation push, the main frame's flip) runs to
    // its end beside any other, and no later transition ends it.
    enum class Overlap { Replace, Beside };

    // Snapshots the target, runs change(), snapshots it again and animates from the first look to the second
    // over the target. done() runs when the animation has finished (at once when the duration scales to 0
    // or the target is not on screen).
    static void animate(QWidget *target, Type type, Subtype subtype, double seconds,
                        const std::function<void()> &change, const std::function<void()> &done = {},
                        bool reverse = false, Overlap overlap = Overlap::Replace);
    // Animates between two given looks over the target; reverse plays the transition backwards (a pop).
    static void run(QWidget *target, const QPixmap &from, const QPixmap &to, Type type, Subtype subtype, double seconds,
                    const std::function<void()> &done = {}, bool reverse = false, Overlap overlap = Overlap::Replace);

    // Moves a widget from one position to another (popups, sheets).
    static void slide(QWidget *widget, const QPoint &from, const QPoint &to, double seconds,
                      const std::function<void()> &done = {});
    // Fades a widget in (to opaque) or out (to transparent); the widget is left with no opacity effect.
    static void fade(QWidget *widget, bool in, double seconds, const std::function<void()> &done = {});

    // Whether an animation is running on the target.
    static bool isRunning(QWidget *target);
    // A widget's current look (also for widgets not on screen).
    static QPixmap snapshot(QWidget *widget);
};
