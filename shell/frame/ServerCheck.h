#pragma once

#include "platform/frame/ServerCheckResult.h"

class FrameBackend;

namespace ServerCheck
{

// The server check once the connection is known: asks the service only when connected.
// backend may be null only when not connected.
ServerCheckResult evaluate(bool connected, bool offlineMode, FrameBackend *backend);

} // namespace ServerCheck
