#include "store/core/SqliteManager.h"

#include "store/core/EntityObject.h"
#include "platform/Logging.h"
#include "store/core/Sql.h"
#include "store/core/SqliteConnection.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace
{
bool hasCondition(const QString &condition)
{
    return !condition.isEmpty();
}

} // namespace

SqliteManager::SqliteManager() = default;

SqliteManager::~SqliteManager()
{
    close();
}

void SqliteManager::close()
{
    if (m_db) {
        SqliteConnection::close(m_db);
        m_db = nullptr;
    }
}

bool SqliteManager::OpenDB()
{
    if (m_db)
        return true;
    if (m_dbPath.isNull())
        m_dbPath = EntityObject::DataBasePath();
    m_db = SqliteConnection::open(m_dbPath);
    if (!m_db)
        m_lastError = QStringLiteral("cannot open %1").arg(m_dbPath);
    return m_db != nullptr;
}

bool SqliteManager::ExecuteSql(const QString &sql)
{
    m_lastSql = sql;
    m_lastError.clear();
    if (!OpenDB())
        return false;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        m_lastError = SqliteConnection::lastError(m_db);
        sqlite3_finalize(stmt);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        m_lastError = SqliteConnection::lastError(m_db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

QString SqliteManager::createTableText(const QString &table, const QStringList &columns)
{
    if (columns.isEmpty())
        return {};
    QString sql = QStringLiteral("create table %1 (").arg(table);
    for (const QString &c : columns)
        sql += c + QLatin1Char(',');
    sql.chop(1);
    sql += QLatin1Char(')');
    return sql;
}

bool SqliteManager::CreateTable(const QString &table, const QStringList &columns)
{
    const QString sql = createTableText(table, columns);
    return !sql.isEmpty() && ExecuteSql(sql);
}

QString SqliteManager::selectText(const QString &table, const QStringList &columns, const QString &condition)
{
    if (columns.isEmpty())
        return {};
    QString sql = QStringLiteral("select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from %1 ").arg(table);
    if (hasCondition(condition))
        sql += condition;
    return sql;
}

SqlRows SqliteManager::Select(const QString &table, const QStringList &columns, const QString &condition)
{
    SqlRows rows;
    const bool complete = selectEach(table, columns, condition, [&rows, &columns](const SqlTextRow &text) {
        SqlRow row;
        for (qsizetype i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), text.at(i));
        rows.append(row);
    });
    if (!complete)
        rows.clear();
    return rows;
}

namespace
{

// The one-character ASCII texts as UTF-16, each with its terminator, and strings over them: strings with
// no memory of their own, whose copies count no references.
struct OneCharTexts {
    char16_t chars[128][2];
};

constexpr OneCharTexts makeOneCharTexts()
{
    OneCharTexts t{};
    for (int c = 0; c < 128; ++c)
        t.chars[c][0] = char16_t(c);
    return t;
}

constexpr OneCharTexts kOneCharTexts = makeOneCharTexts();

const std::array<QString, 128> kOneCharStrings = [] {
    std::array<QString, 128> strings;
    for (int c = 0; c < 128; ++c)
        strings[size_t(c)] = QString::fromRawData(reinterpret_cast<const QChar *>(kOneCharTexts.chars[c]), 1);
    return strings;
}();

} // namespace

SqlRowView::SqlRowView(sqlite3_stmt *stmt, qsizetype size)
    : m_stmt(stmt), m_size(size), m_resultColumns(sqlite3_column_count(stmt))
{
}

SqlRowView::SqlRowView(sqlite3_value *const *values, qsizetype size, const QByteArrayView *kept, qsizetype keptCount)
    : m_values(values), m_kept(kept), m_keptCount(kept ? keptCount : 0), m_size(size), m_resultColumns(size)
{
}

// The bytes of a column in the row (not checked: column is one of the row's).
inline QByteArrayView SqlRowView::bytesAt(qsizetype column) const
{
    if (column < m_keptCount)
        return m_kept[column];
    sqlite3_value *value = m_values ? m_values[column - m_keptCount] : sqlite3_column_value(m_stmt, int(column));
    const unsigned char *text = sqlite3_value_text(value);
    if (!text)
        return {};
    return QByteArrayView(reinterpret_cast<const char *>(text), qsizetype(sqlite3_value_bytes(value)));
}

QByteArrayView SqlRowView::utf8(qsizetype column) const
{
    if (column < 0 || column >= m_size || column >= m_resultColumns)
        return {};
    return bytesAt(column);
}

namespace
{

// Whether text is what QString::fromUtf8(bytes) makes of bytes, told without making it. True only for valid
// UTF-8 that decodes to text unit for unit; a leading byte order mark, which fromUtf8 drops, answers false.
// bytes are not empty.
bool decodesTo(QByteArrayView bytes, const QString &text)
{
    const qsizetype n = bytes.size();
    const qsizetype units = text.size();
    const auto *b = reinterpret_cast<const uchar *>(bytes.data());
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < n) {
        const uchar c = b[i];
        if (c < 0x80) {
            if (k == units || u[k] != c)
                return false;
            ++i;
            ++k;
            continue;
        }
        char32_t point;
        int extra;
        char32_t least;
        if ((c & 0xE0) == 0xC0) {
            point = c & 0x1F;
            extra = 1;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            point = c & 0x0F;
            extra = 2;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            point = c & 0x07;
            extra = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (n - i <= extra)
            return false;
        for (int e = 1; e <= extra; ++e) {
            const uchar next = b[i + e];
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode are not valid UTF-8.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) || (i == 0 && point == 0xFEFF))
            return false;
        if (point < 0x10000) {
            if (k == units || u[k] != point)
                return false;
            ++k;
        } else {
            if (units - k < 2 || u[k] != QChar::highSurrogate(point) || u[k + 1] != QChar::lowSurrogate(point))
                return false;
            k += 2;
        }
        i += extra + 1;
    }
    return k == units;
}

// QString::fromUtf8(bytes), for the ASCII texts most columns hold through the simpler Latin-1 conversion
// (the same text: ASCII is what the two encodings share).
inline QString textOf(QByteArrayView bytes)
{
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80 ? QString::fromLatin1(bytes.data(), bytes.size()) : QString::fromUtf8(bytes);
}

// decodesTo() after the checks that tell most unequal texts apart in line: UTF-8 takes one to three bytes
// a UTF-16 unit, and texts of a column that differ mostly differ at their end (numbers counting up).
inline bool isTextOf(QByteArrayView bytes, const QString &text)
{
    const qsizetype n = bytes.size();
    const qsizetype units = text.size();
    if (n == 0 || units > n || n > 3 * units)
        return n == 0 && units == 0;
    const uchar last = uchar(bytes[n - 1]);
    if (last < 0x80 && text.at(units - 1).unicode() != last)
        return false;
    return decodesTo(bytes, text);
}

// Sets target to the text of bytes, sharing previous or else older when either holds it already.
inline void setBytes(QByteArrayView bytes, QString &target, const QString *previous, const QString *older)
{
    // Strings are copied by construction and moved in: both are inline, where an assignment is a call.
    const qsizetype size = bytes.size();
    if (size == 0 || (size == 1 && uchar(bytes.front()) < 0x80)) {
        target = size == 0 ? QStringLiteral("") : QString(kOneCharStrings[uchar(bytes.front())]);
        return;
    }
    if (previous && isTextOf(bytes, *previous)) {
        if (&target != previous)
            target = QString(*previous);
        return;
    }
    if (older && isTextOf(bytes, *older)) {
        target = QString(*older);
        return;
    }
    target = textOf(bytes);
}

} // namespace

void SqlRowView::setText(qsizetype column, QString &target, const QString *previous) const
{
    setBytes(utf8(column), target, previous, nullptr);
}

void SqlRowView::setTexts(QString *const *targets, const QString *const *previous, const QString *const *older,
                          qsizetype count) const
{
    // One call for the row rather than one per column: most columns of a wide row are blank or one
    // character, and making their texts costs less than the calls would.
    const qsizetype inRow = std::min({count, m_size, m_resultColumns});
    for (qsizetype i = 0; i < inRow; ++i) {
        if (!targets[i])
            continue;
        if (i < m_keptCount) {
            setBytes(m_kept[i], *targets[i], previous[i], older[i]);
            continue;
        }
        // The length first: a blank column (NULL reads as "" too) then needs no text. Asking the UTF-8 length
        // turns the value into UTF-8 text as asking the text does, so the text asked next has that length.
        sqlite3_value *value = m_values ? m_values[i - m_keptCount] : sqlite3_column_value(m_stmt, int(i));
        const int size = sqlite3_value_bytes(value);
        const unsigned char *text = size > 0 ? sqlite3_value_text(value) : nullptr;
        setBytes(text ? QByteArrayView(reinterpret_cast<const char *>(text), size) : QByteArrayView(), *targets[i],
                 previous[i], older[i]);
    }
    for (qsizetype i = inRow; i < std::min(count, m_size); ++i) {
        if (targets[i])
            setBytes({}, *targets[i], previous[i], older[i]);
    }
}

void SqlRowView::setTextAs(qsizetype column, QString &target, const QString *previous, qsizetype earlierColumn,
                           const QString &earlier) const
{
    const QByteArrayView bytes = utf8(column);
    if (bytes.size() > 1 && bytes == utf8(earlierColumn))
        target = QString(earlier);
    else
        setBytes(bytes, target, previous, nullptr);
}

namespace
{

// Hands every row of a prepared statement to onRow; answers the last step's code. The connection's own
// lock (none when SQLite does not serialise) is held once per row, around onRow, so that reading the row's
// columns takes no lock of its own each (the connection is its reader's alone, so nobody waits for it).
int readViews(sqlite3 *db, sqlite3_stmt *stmt, qsizetype wanted, const std::function<void(const SqlRowView &)> &onRow)
{
    const SqlRowView view(stmt, wanted);
    sqlite3_mutex *lock = sqlite3_db_mutex(db);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        sqlite3_mutex_enter(lock);
        onRow(view);
        sqlite3_mutex_leave(lock);
    }
    return rc;
}

// A reader of views that makes each row's texts and hands them to onRow.
std::function<void(const SqlRowView &)> textRows(qsizetype columns,
                                                 const std::function<void(const SqlTextRow &)> &onRow)
{
    return [row = SqlTextRow(columns), &onRow](const SqlRowView &view) mutable {
        for (qsizetype i = 0; i < row.size(); ++i)
            view.setText(i, row[i], &row[i]);
        onRow(row);
    };
}

// The SQL function that hands a row's columns over while SQLite makes the row: vako_row(first, v...) passes
// the values of the columns from `first` on. A function takes at most 127 arguments, so a wide row comes
// in parts (its last part as wide as can be, the texts of the ones before it kept until the row is whole).
constexpr int kRowPartValues = 126;
constexpr char kRowFunction[] = "vako_row";

// The rows of one read through that function.
class ComputedRows
{
public:
    ComputedRows(qsizetype columns, const std::function<void(const SqlRowView &)> &onRow)
        : m_columns(columns), m_kept(size_t(keptColumns(columns))), m_keptBytes(size_t(keptColumns(columns))),
          m_onRow(onRow), m_parts(int((columns + kRowPartValues - 1) / kRowPartValues))
    {
    }

    // The select text: the parts before the last as narrow as they can be.
    static QString selectText(const QString &table, const QStringList &columns, const QString &condition)
    {
        QStringList parts;
        qsizetype first = 0;
        for (qsizetype rest = columns.size(); rest > 0;) {
            const qsizetype n = rest % kRowPartValues == 0 ? kRowPartValues : rest % kRowPartValues;
            const qsizetype count = first == 0 ? n : kRowPartValues;
            parts << QStringLiteral("%1(%2,%3)")
                         .arg(QLatin1String(kRowFunction))
                         .arg(first)
                         .arg(columns.mid(first, count).join(QLatin1Char(',')));
            first += count;
            rest -= count;
        }
        return SqliteManager::selectText(table, parts, condition);
    }

    // One part of the row being made; the row goes to onRow with its last part. False when parts come out
    // of step with the rows handed out (SQLite making the rows ahead, to sort them).
    bool part(qsizetype first, int argc, sqlite3_value **argv)
    {
        if (m_received == m_parts || first < 0)
            return false;
        const qsizetype kept = qsizetype(m_kept.size());
        if (++m_received == m_parts) {
            // The last part: the columns after the kept ones, read where SQLite holds them.
            if (first != kept || first + argc != m_columns)
                return false;
            m_onRow(SqlRowView(argv, m_columns, m_kept.data(), kept));
            return true;
        }
        if (first + argc > kept)
            return false;
        for (int i = 0; i < argc; ++i) {
            const size_t column = size_t(first + i);
            // The value is gone once the function returns: its text is copied into storage the reads reuse.
            const unsigned char *text = sqlite3_value_text(argv[i]);
            if (!text) {
                m_kept[column] = {};
                continue;
            }
            std::string &bytes = m_keptBytes[column];
            bytes.assign(reinterpret_cast<const char *>(text), size_t(sqlite3_value_bytes(argv[i])));
            m_kept[column] = QByteArrayView(bytes.data(), qsizetype(bytes.size()));
        }
        return true;
    }

    // After each row SQLite hands out: false when it was not made whole just before.
    bool rowDone()
    {
        const bool whole = m_received == m_parts;
        m_received = 0;
        return whole;
    }

private:
    // The columns that come before the last part.
    static qsizetype keptColumns(qsizetype columns) { return columns > kRowPartValues ? columns - kRowPartValues : 0; }

    const qsizetype m_columns;
    std::vector<QByteArrayView> m_kept;
    std::vector<std::string> m_keptBytes;
    const std::function<void(const SqlRowView &)> &m_onRow;
    const int m_parts;
    int m_received = 0;
};

// One reading connection per thread with its recent statements prepared, kept while its file is the one
// at the path: list screens ask the same few queries again and again, and opening the store and
// preparing a wide select costs more than reading a flight's rows. The open connection pins the file, so
// a store replaced or removed at the same path shows as another file (or none) and gets a new connection.
class CachedReader
{
public:
    ~CachedReader() { drop(); }

    sqlite3 *connection(const QString &path)
    {
        struct stat now {};
        const QByteArray encoded = QFile::encodeName(path);
        const bool exists = ::stat(encoded.constData(), &now) == 0;
        if (m_db && (path != m_path || !exists || now.st_dev != m_dev || now.st_ino != m_ino))
            drop();
        if (!m_db) {
            m_db = SqliteConnection::open(path);
            if (!m_db || ::stat(encoded.constData(), &now) != 0 ||
                sqlite3_create_function_v2(m_db, kRowFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, rowPart,
                                           nullptr, nullptr, nullptr) != SQLITE_OK) {
                drop();
                return nullptr;
            }
            m_path = path;
            m_dev = now.st_dev;
            m_ino = now.st_ino;
        }
        return m_db;
    }

    // A statement of the connection, prepared once; null when it does not prepare.
    sqlite3_stmt *statement(const QByteArray &sql)
    {
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
            if (it->first == sql) {
                m_statements.splice(m_statements.begin(), m_statements, it);
                return it->second;
            }
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
                SQLITE_OK ||
            !stmt) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        m_statements.emplace_front(sql, stmt);
        if (m_statements.size() > kStatements) {
            sqlite3_finalize(m_statements.back().second);
            m_statements.pop_back();
        }
        return stmt;
    }

    // The read whose rows the function hands over now; nullptr outside such a read.
    ComputedRows *rows() const { return m_rows; }
    void setRows(ComputedRows *rows) { m_rows = rows; }

    void drop()
    {
        for (auto &s : m_statements)
            sqlite3_finalize(s.second);
        m_statements.clear();
        SqliteConnection::close(m_db);
        m_db = nullptr;
        m_path.clear();
    }

private:
    static void rowPart(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        ComputedRows *rows = static_cast<CachedReader *>(sqlite3_user_data(context))->m_rows;
        if (!rows || argc < 1 || !rows->part(qsizetype(sqlite3_value_int64(argv[0])), argc - 1, argv + 1)) {
            sqlite3_result_error(context, "vako_row: rows made out of step with the read", -1);
            return;
        }
        sqlite3_result_null(context);
    }

    static constexpr size_t kStatements = 16;
    ComputedRows *m_rows = nullptr;
    sqlite3 *m_db = nullptr;
    QString m_path;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    std::list<std::pair<QByteArray, sqlite3_stmt *>> m_statements;
};

// This thread's reading connection.
CachedReader &sharedReader()
{
    thread_local CachedReader reader;
    return reader;
}

// Runs a statement of this thread's reading connection through read, which steps it and answers the last
// step's code; false when it does not complete.
bool readShared(const QString &path, const QString &sql, const std::function<int(sqlite3 *, sqlite3_stmt *)> &read)
{
    if (sql.isEmpty())
        return false;
    CachedReader &reader = sharedReader();
    sqlite3 *db = reader.connection(path);
    if (!db)
        return false;
    sqlite3_stmt *stmt = reader.statement(sql.toUtf8());
    if (!stmt)
        return false;
    const int rc = read(db, stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        qCWarning(lcStore) << "select failed:"
                           << (rc == SQLITE_MISUSE ? QStringLiteral("rows made ahead")
                                                   : SqliteConnection::lastError(db));
        // A damaged or replaced file gets a new connection on the next read.
        reader.drop();
    }
    return rc == SQLITE_DONE;
}

} // namespace

bool SqliteManager::selectEach(const QString &table, const QStringList &columns, const QString &condition,
                               const std::function<void(const SqlTextRow &)> &onRow)
{
    const QString sql = selectText(table, columns, condition);
    if (sql.isEmpty())
        return false;
    m_lastSql = sql;
    m_lastError.clear();
    if (!OpenDB())
        return false;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        m_lastError = SqliteConnection::lastError(m_db);
        sqlite3_finalize(stmt);
        return false;
    }
    const int rc = readViews(m_db, stmt, columns.size(), textRows(columns.size(), onRow));
    if (rc != SQLITE_DONE) {
        // A read cut short (file still locked after the busy time-out, I/O error) is not a complete
        // answer: report nothing rather than a partial list that looks whole.
        m_lastError = SqliteConnection::lastError(m_db);
        qCWarning(lcStore) << "select failed:" << m_lastError;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool SqliteManager::selectEachShared(const QString &path, const QString &table, const QStringList &columns,
                                     const QString &condition, const std::function<void(const SqlTextRow &)> &onRow)
{
    return selectViewsShared(path, table, columns, condition, textRows(columns.size(), onRow));
}

bool SqliteManager::selectViewsShared(const QString &path, const QString &table, const QStringList &columns,
                                      const QString &condition, const std::function<void(const SqlRowView &)> &onRow)
{
    return readShared(path, selectText(table, columns, condition), [&columns, &onRow](sqlite3 *db, sqlite3_stmt *stmt) {
        return readViews(db, stmt, columns.size(), onRow);
    });
}

bool SqliteManager::selectUnsortedShared(const QString &path, const QString &table, const QStringList &columns,
                                         const QString &condition, const std::function<void(const SqlRowView &)> &onRow)
{
    if (columns.isEmpty())
        return false;
    return readShared(path, ComputedRows::selectText(table, columns, condition),
                      [&columns, &onRow](sqlite3 *, sqlite3_stmt *stmt) {
                          CachedReader &reader = sharedReader();
                          ComputedRows rows(columns.size(), onRow);
                          ComputedRows *outer = reader.rows();
                          reader.setRows(&rows);
                          int rc;
                          while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                              if (!rows.rowDone())
                                  break;
                          }
                          reader.setRows(outer);
                          // A row handed out that was not made just before it: SQLite made the rows ahead.
                          return rc == SQLITE_ROW ? SQLITE_MISUSE : rc;
                      });
}

QString SqliteManager::insertText(const QString &table, const SqlValues &keyAndValues)
{
    if (keyAndValues.isEmpty())
        return {};
    QStringList values;
    values.reserve(keyAndValues.size());
    for (auto it = keyAndValues.cbegin(); it != keyAndValues.cend(); ++it)
        values << Sql::escape(it.value());
    return QStringLiteral("insert into %1 (").arg(table) + keyAndValues.keys().join(QLatin1Char(',')) +
           QStringLiteral(") values ('") + values.join(QStringLiteral("','")) + QStringLiteral("')");
}

bool SqliteManager::Insert(const QString &table, const SqlValues &keyAndValues)
{
    const QString sql = insertText(table, keyAndValues);
    return !sql.isEmpty() && ExecuteSql(sql);
}

QString SqliteManager::updateText(const QString &table, const QString &condition, const SqlValues &keyAndValues)
{
    if (keyAndValues.isEmpty())
        return {};
    QString sql = QStringLiteral("update %1 set ").arg(table);
    for (auto it = keyAndValues.cbegin(); it != keyAndValues.cend(); ++it)
        sql += it.key() + QStringLiteral("='") + Sql::escape(it.value()) + QStringLiteral("' ,");
    sql.chop(1);
    if (hasCondition(condition))
        sql += condition;
    return sql;
}

bool SqliteManager::Update(const QString &table, const QString &condition, const SqlValues &keyAndValues)
{
    const QString sql = updateText(table, condition, keyAndValues);
    return !sql.isEmpty() && ExecuteSql(sql);
}

QString SqliteManager::deleteText(const QString &table, const QString &condition)
{
    QString sql = QStringLiteral("delete from %1 ").arg(table);
    if (hasCondition(condition))
        sql += condition;
    return sql;
}

bool SqliteManager::Delete(const QString &table, const QString &condition)
{
    return ExecuteSql(deleteText(table, condition));
}
