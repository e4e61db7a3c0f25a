#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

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

// Binds UTF-8 text to a "?" parameter (1-based) without copying it: the bytes must stay put until the
// parameter is bound again or the bindings are cleared. A null view binds NULL.
bool bindUtf8(sqlite3_stmt *stmt, int index, QByteArrayView utf8);

// True when the statement that the text starts with creates, drops or alters a schema object, or rolls
// back (which may undo such a change); leading blanks and comments skipped.
bool changesSchema(const char *sql, const char *end);

// The prepared statements of one connection, kept by their SQL text so that a statement run many
// times is parsed once. The owner holds the connection's lock around every use, resets a statement
// after running it, and clears the cache before closing the connection.
class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement for sql on db, prepared at its first use; nullptr when the text does not prepare or
    // holds more than one statement. *changesSchema tells whether it creates, drops or alters something.
    sqlite3_stmt *statement(sqlite3 *db, const QString &sql, bool *changesSchema = nullptr);
    // Finalises every statement (before the connection closes, or after the schema changed).
    void clear();
    qsizetype size() const { return m_statements.size(); }

private:
    struct Entry {
        sqlite3_stmt *stmt = nullptr;
        bool changesSchema = false;
    };
    QHash<QString, Entry> m_statements;
};

} // namespace SqliteConnection
