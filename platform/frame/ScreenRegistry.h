#pragma once

#include <QString>

#include <functional>

class MainFrameServices;
class ViewController;

// What a screen is made for: its interface name, the main frame it works through and the view number that
// asked for it (0 when a screen opens another directly).
struct ScreenRequest {
    QString nibName;
    MainFrameServices *frame = nullptr;
    int viewId = 0;
};

// Interface name → factory. Each feature library registers its screens once at start-up; the main frame
// and the other features make screens only through here, so none of them includes another feature's
// headers. A name nobody registered gives an empty screen of that name, so a caller never holds nothing.
class ScreenRegistry
{
public:
    using Factory = std::function<ViewController *(const ScreenRequest &)>;

    static void registerScreen(const QString &nibName, Factory factory);
    static bool isRegistered(const QString &nibName);
    static ViewController *create(const ScreenRequest &request);
    static ViewController *create(const QString &nibName, MainFrameServices *frame, int viewId = 0);
    // Whether a screen was made for this interface name.
    static bool isScreen(const ViewController *screen, const QString &nibName);
    // Forgets every registration (tests).
    static void clear();
};
