#pragma once

#include "tests/support/FakeMainFrame.h"

#include <QStringList>

// The main frame as the flight screens use it: also records synchronisation starts and failure reports.
class FlightFrame : public FakeMainFrame
{
public:
    void showLoading(const QString &text, int completed, int sumCount) override
    {
        loadings.append(QStringLiteral("%1 %2 %3").arg(text).arg(completed).arg(sumCount));
    }
    void downLoadFailed(const QString &message) override { failures.append(message); }

    QStringList loadings;
    QStringList failures;
};
