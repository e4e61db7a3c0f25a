#pragma once

#include <QList>
#include <QString>

// A warning a step or an import raises for the crew (e.g. no seat-upgrade prices). The lower layers only
// return it; whoever runs the step shows it (the main frame as an alert, vako-sync as a line).
struct SyncWarning {
    QString title;
    QString message;
    QString button;

    bool operator==(const SyncWarning &other) const = default;
};

using SyncWarnings = QList<SyncWarning>;
