#pragma once

#include <QString>

class QWidget;

// The progress and status overlay over the key window: a dark panel with a spinner or a success or error
// mark and a status text laid out by statusBulletList. One overlay exists; each call changes it.
class ProgressHUD
{
public:
    // None lets touches through, Clear blocks them, Black also dims the window, Gradient dims it with a
    // radial shade that is lightest behind the panel.
    enum class MaskType { None, Clear, Black, Gradient };
    enum class State { Hidden, Progress, Success, Error };

    static void show(MaskType mask = MaskType::None);
    static void showWithStatus(const QString &status, MaskType mask = MaskType::None);
    // Shows the mark and the text, then hides after the seconds (a duration fitting the text when negative).
    // Over a spinner still on screen the message keeps its mask; otherwise it has none.
    static void showSuccessWithStatus(const QString &status, double seconds = -1);
    static void showErrorWithStatus(const QString &status, double seconds = -1);
    static void setStatus(const QString &status);
    static void dismiss();

    static bool isVisible();
    // The mask of the current showing (None when hidden).
    static MaskType maskType();
    static State state();
    // The text as shown (bullets applied).
    static QString status();
    static bool isLeftAligned();
    static QWidget *panel();
    static double displayDurationForString(const QString &status);
};
