#pragma once

class QObject;
class QWidget;

// Watchers of the whole application see the events of every object, those of libraries built without run-time type
// information among them (the web engine's). Asking any QObject whether it is a widget is sound, but a sanitizer's
// type check cannot tell what such an object is and stops the program at any call on it. Watchers ask through
// here, and only about the events they handle.
namespace WatchedWidget
{
// The widget an event is for, or nullptr when it is for an object of another kind.
QWidget *of(QObject *watched);
// Whether an event is for a window of the window system (which gets the input before its widgets do).
bool isWindow(QObject *watched);
} // namespace WatchedWidget
