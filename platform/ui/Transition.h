#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

// Animated screen transitions of a widget's own drawing, as a layer's transition animates what the layer draws:
// fade, move-in, push, reveal, flip, cube (the outside of a turning cube), rotate (the 3-D push of the passenger
// stack), ghost and cover-vertical. While one runs, the widget's old and new looks are drawn moving over the place it
// takes, by an overlay stacked above the widget and any transitions already running over it but under the widgets in
// front of it, and the widget itself is drawn no more; what lies behind it stays where it is and shows wherever the
// looks draw nothing (where the widget holds children that fill their place with an opaque background, Qt leaves
// what lies behind them unpainted, so the overlay draws it from a look taken as the transition starts; inside a
// container that is itself part-way through a fade, that look is drawn within the fade like the rest of the overlay,
// so there what lies behind shows only as strong as the fade, darker than around the container). The widget
// already holds its new state: a page turn or a reload lets taps and swipes through to it at once, while a screen
// change of the platform's own (a navigation push or pop, the main frame's flip) holds them until it ends.
// Every duration passes through one global scale; tests set it to 0 and every transition then completes at once,
// inside the call.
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

    // How a transition meets one still running over the same widget. A page turn or a reload takes its place, as a
    // layer keeps one animation per key: the running one ends at once, its done() included, before anything of the
    // new one happens, so quick taps never pile up overlays. A screen change of the platform's own (a navigation
    // push or pop, the main frame's flip) runs to its end beside any other, and no later transition ends it.
    enum class Overlap { Replace, Beside };

    // Takes the target's look, runs change(), takes its look again and animates from the first to the second over
    // the place the target takes. done() runs when the animation has finished (at once when the duration scales to
    // 0 or the target's place is not on screen). A hidden target's look is empty: showing or hiding it turns it in
    // or out.
    static void animate(QWidget *target, Type type, Subtype subtype, double seconds,
                        const std::function<void()> &change, const std::function<void()> &done = {},
                        bool reverse = false, Overlap overlap = Overlap::Replace);
    // One transition over several widgets of one parent at once (a page leaving and the page coming): each one's
    // looks move within its own place; done() runs once.
    static void animate(const QList<QWidget *> &layers, Type type, Subtype subtype, double seconds,
                        const std::function<void()> &change, const std::function<void()> &done = {},
                        bool reverse = false, Overlap overlap = Overlap::Replace);
    // Animates between two given looks over the target; reverse plays the transition backwards (a pop).
    static void run(QWidget *target, const QPixmap &from, const QPixmap &to, Type type, Subtype subtype, double seconds,
                    const std::function<void()> &done = {}, bool reverse = false, Overlap overlap = Overlap::Replace);

    // Ends the page turn or reload running over the target at once, done() included, as a new one would: for a
    // caller that takes the looks itself before run(). A page turn or reload that such a done() asks for over the
    // same target makes its change at once and runs its own done() on the next turn of the event loop, unless the
    // target is gone by then.
    static void endRunning(QWidget *target);

    // Moves a widget from one position to another (popups, sheets).
    static void slide(QWidget *widget, const QPoint &from, const QPoint &to, double seconds,
                      const std::function<void()> &done = {});
    // Fades a widget in (to opaque) or out (to transparent); the widget is left with no effect of the fade's. The fade
    // draws the widget through a picture of its own, so that the transitions running inside it draw whole.
    static void fade(QWidget *widget, bool in, double seconds, const std::function<void()> &done = {});

    // Whether an animation is running over the target.
    static bool isRunning(QWidget *target);
    // What the widget itself draws as it stands, on a transparent picture: no background behind it, and nothing
    // at all when it is hidden. Transitions running over it or inside it are left out and the widgets drawn at their
    // end. A widget with an effect of its own (a shadow) is taken with its effect.
    static QPixmap snapshot(QWidget *widget);

    // While one exists, widgets draw as they stand, and transitions running over them draw nothing: for looks taken
    // by hand with QWidget::render or grab.
    class Settled
    {
    public:
        Settled();
        ~Settled();
        Settled(const Settled &) = delete;
        Settled &operator=(const Settled &) = delete;
    };

    // For tests and screenshots: holds every running transition, and every one started from now on, at that point of
    // its time (0 to 1); std::nullopt lets them run on from there. A hold short of 1 keeps a transition running,
    // however near its end it falls (a millisecond before it at the nearest); a hold at 1 finishes each one, its
    // done() included, which may delete other transitions' widgets.
    static void holdAt(std::optional<double> progress);
};
