#pragma once

class MainFrameServices;
class NavigationController;
class ViewController;

// What the passenger list and the seat map ask of the main frame's passenger stack and tab controller.
namespace PassengerStack
{
// The main frame's passenger stack, or the screen's own stack when there is no main frame (tools).
NavigationController *stack(MainFrameServices *frame, const ViewController *screen);
// The tab controller's view as tall as the content area plus extra (0 gives the height back).
void setTabExtraHeight(MainFrameServices *frame, int extra);
// Opens the detail pane of the selected passenger over the screen, with the passenger's bottom menu.
void openSelectedPassenger(MainFrameServices *frame, const ViewController *screen);
} // namespace PassengerStack
