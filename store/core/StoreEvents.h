#pragma once

#include <QObject>

// What the screens that show the store's contents learn of changes made elsewhere in the program: a count
// that rises with every change committed to the store file, by any connection of the process, and with every
// replacement of the file; and a signal once the file has been deleted.
//
// A figure worked out from the store is still right while the count is the one read before working it out.
class StoreEvents : public QObject
{
    Q_OBJECT

public:
    // The listeners' end. Made on first use; the store is reset from the UI thread, which makes it first.
    static StoreEvents &instance();

    static quint64 changeCount();
    // A write committed or another file taken up; safe from any thread.
    static void noteChange();
    // The store file has just been deleted: a change, and the listeners hear of it.
    static void noteReset();

Q_SIGNALS:
    // The store is empty now: whatever was shown from it is gone.
    void storeReset();

private:
    StoreEvents() = default;
};
