#include "store/core/SqliteConnection.h"

#include "platform/Logging.h"
#include "store/core/StoreEvents.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace SqliteConnection
{

namespace
{

// Statements a connection keeps at most; texts built with a varying number of placeholders would
// otherwise pile up. Past it the cache starts again.
constexpr qsizetype kMaxCachedStatements = 64;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Skips blanks and comments; answers where the next token starts.
const char *skipBlanksAndComments(const char *p, const char *end)
{
    while (p < end) {
        if (isBlank(*p)) {
            ++p;
        } else if (*p == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (*p == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            p = p + 1 < end ? p + 2 : end;
        } else {
            break;
        }
    }
    return p;
}

bool startsWithWord(const char *p, const char *end, const char *word)
{
    qsizetype n = 0;
    for (; word[n]; ++n) {
        if (p + n >= end || (p[n] | 0x20) != word[n])
            return false;
    }
    if (p + n >= end)
        return true;
    const char c = p[n];
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
             (static_cast<unsigned char>(c) >= 0x80));
}

} // namespace

sqlite3 *open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    const bool existed = QFileInfo::exists(path);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        qCWarning(lcStore) << "cannot open store file" << path << (db ? sqlite3_errmsg(db) : "");
        if (db)
            sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Every write of the program lands through a connection opened here, so screens that keep a figure
    // worked out from the store can tell whether it still holds.
    sqlite3_commit_hook(
        db,
        [](void *) {
            StoreEvents::noteChange();
            return 0; // the commit goes ahead
        },
        nullptr);
    if (!existed) {
        // The store holds passenger data: owner-only from its creation on.
        sqlite3_exec(db, "PRAGMA user_version", nullptr, nullptr, nullptr); // makes SQLite create the file
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return db;
}

void close(sqlite3 *db)
{
    if (db)
        sqlite3_close_v2(db);
}

QString lastError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

bool bindUtf8(sqlite3_stmt *stmt, int index, QByteArrayView utf8)
{
    if (utf8.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    return sqlite3_bind_text(stmt, index, utf8.data(), int(utf8.size()), SQLITE_STATIC) == SQLITE_OK;
}

bool changesSchema(const char *sql, const char *end)
{
    const char *p = skipBlanksAndComments(sql, end);
    // A rollback may undo a table made inside the transaction.
    return startsWithWord(p, end, "create") || startsWithWord(p, end, "drop") || startsWithWord(p, end, "alter") ||
           startsWithWord(p, end, "rollback");
}

StatementCache::~StatementCache()
{
    clear();
}

sqlite3_stmt *StatementCache::statement(sqlite3 *db, const QString &sql, bool *schema)
{
    if (schema)
        *schema = false;
    if (!db)
        return nullptr;
    const auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd()) {
        if (schema)
            *schema = found->changesSchema;
        return found->stmt;
    }

    const QByteArray utf8 = sql.toUtf8();
    const char *end = utf8.constData() + utf8.size();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) !=
            SQLITE_OK ||
        !stmt) {
        qCDebug(lcStore) << "statement rejected:" << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // One statement per text: what follows the first may only be blanks or empty statements.
    for (const char *p = tail; p && p < end; ++p) {
        if (!isBlank(*p) && *p != ';') {
            qCWarning(lcStore) << "bound text holds more than one statement";
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    if (m_statements.size() >= kMaxCachedStatements)
        clear();
    const Entry entry{stmt, changesSchema(utf8.constData(), end)};
    m_statements.insert(sql, entry);
    if (schema)
        *schema = entry.changesSchema;
    return stmt;
}

void StatementCache::clear()
{
    for (const Entry &entry : std::as_const(m_statements))
        sqlite3_finalize(entry.stmt);
    m_statements.clear();
}

} // namespace SqliteConnection
