#pragma once

#include <QVariant>

// A screen that can show a record stored in an upload queue (with its "_PKEY") for editing. The upload
// screen hands the record over through this, whichever feature the screen belongs to.
class RecordEditor
{
public:
    virtual ~RecordEditor() = default;
    virtual void setRawData(const QVariant &record) = 0;
    virtual QVariant rawData() const = 0;
    // Shows the record handed over when the screen was already on show.
    virtual void reloadData() {}
};
