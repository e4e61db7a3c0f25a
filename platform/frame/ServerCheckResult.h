#pragma once

#include <QString>
#include <QtGlobal>

// The answer of the main frame's server check. The caller shows the message; the check shows nothing.
struct ServerCheckResult {
    enum Code : qint32 { OfflineMode = -1, NoNetwork = 0, NoReply = 1, Replied = 2 };

    bool ok = false; // only when the server answered its test correctly
    qint32 code = NoNetwork;
    QString message; // lines separated by "\n"
};
