#pragma once

#include <QString>

struct sqlite3;

// How every connection to the store file is opened: serialized mode (SQLITE_OPEN_FULLMUTEX),
// created when missing, owner-only file mode, and a busy time-out so that a statement meeting the
// file locked by another connection waits for it instead of failing at once.
namespace SqliteConnection
{

constexpr int kBusyTimeoutMs = 5000;

// nullptr on failure (the half-opened handle is closed).
sqlite3 *open(const QString &path);
void close(sqlite3 *db);
QString lastError(sqlite3 *db);

} // namespace SqliteConnection
