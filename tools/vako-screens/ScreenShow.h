#pragma once

#include "tools/vako-screens/ScreenCatalog.h"

#include <functional>

class QWidget;

// Lets layouts, polishing and deferred deletions settle.
void settleEvents(int ms = 60);

// Shows one entry of the catalog as the application shows it (the main frame at the root of a window, the
// screen as its tab or pushed over it), runs its prepare step, hands the settled window to look, and then
// takes everything down again, alerts and overlays included, so that nothing of one screen leaks into the next.
// pace scales the time each step is given to settle: a look at the widgets alone needs less than a picture.
void showScreen(const ScreenEntry &entry, const std::function<void(QWidget *window)> &look, double pace = 1.0);
