#pragma once

#include <QString>

class MainFrameServices;
class ViewController;

// Opens the portal module (beside the program, or in the build tree it was built in) on first use.
namespace PortalLoader
{
// The web engine's sandbox refuses to start under root and takes the whole process down with it; it can
// only start there when the sandbox was switched off for the session (developer machines).
bool browserCanStart();

// Loads the module once; false (with the loader's reason for the log) when it is missing or unusable.
bool load(QString *reason = nullptr);

// The portal screen, or nullptr when the module cannot be loaded.
ViewController *createPortal(const QString &nibName, MainFrameServices *frame);
} // namespace PortalLoader
