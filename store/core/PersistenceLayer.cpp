/*
 * Keeps one lazily opened SQLite connection behind a recursive mutex and maps Q_GADGET property
 * lists onto tables. Every public operation locks, calls openLocked() to open the file on demand,
 * then runs raw SQL, a statement kept in m_statements, or an insert built from the class's
 * properties. ensureTable() keeps m_columns in step with the file, creating or widening tables
 * before a save or count. schemaChanged() drops that knowledge and the kept statements whenever a
 * statement alters the schema. StoreTransaction holds the same mutex from BEGIN to COMMIT or
 * ROLLBACK, so other threads block until it ends.
 */
#include "store/core/PersistenceLayer.h"

#include "platform/Logging.h"
#include "store/core/EntityObject.h"
#include "store/core/NamingRule.h"
#include "store/core/SqliteConnection.h"
#include "store/core/StoreDate.h"
#include "store/core/StoreEvents.h"

#include <QDateTime>
#include <QFile>
#include <QMetaProperty>
#include <QMutexLocker>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace
{

// Wraps a name in double quotes and doubles any quote inside, so a"b becomes "a""b" and cannot end
// the identifier early.
QString quoteIdentifier(const QString &name)
{
    QString out = name;
    return QLatin1Char('"') + out.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Picks the declared column type from the property's meta type: dates and floating types get REAL,
// integer types INTEGER, and everything else TEXT, bool and QString included.
QString columnType(const QMetaProperty &prop)
{
    switch (prop.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("REAL");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("INTEGER");
    default:
        return QStringLiteral("TEXT");
    }
}

// Binds one property value by its meta type. An invalid or null variant binds NULL, and bindText
// also binds NULL for a null QString, so a null string reaches the file as NULL rather than ''.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is a local that
    // dies when the lambda returns.
    auto bindText = [&](const QString &text) {
        if (text.isNull()) {
            sqlite3_bind_null(stmt, index);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        bindText(v.toString());
        break;
    case QMetaType::Bool:
        // bool goes in as the text "1" or "0", which matches the TEXT column columnType() gives
        // it.
        bindText(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case QMetaType::QDateTime: {
        // An empty text from StoreDate::toText becomes a null QString, which bindText binds as
        // NULL rather than ''.
        const QString text = StoreDate::toText(v.toDateTime());
        bindText(text.isEmpty() ? QString() : text);
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    // Any other type, QDate included, is bound as the variant's toString() text.
    default:
        bindText(v.toString());
        break;
    }
}

// Binds QString values as UTF-8 kept alive in `utf8` until the statement has run.
template <class Buffer> void bindTexts(sqlite3_stmt *stmt, const QStringList &values, Buffer &utf8)
{
    // There is one buffer slot per placeholder. Values past the count are ignored, and
    // placeholders past the values bind NULL; e.g. 3 placeholders with values "a" and a null
    // QString bind "a", NULL, NULL.
    const int count = sqlite3_bind_parameter_count(stmt);
    utf8.resize(count);
    for (int i = 0; i < count; ++i) {
        if (i >= values.size() || values.at(i).isNull()) {
            sqlite3_bind_null(stmt, i + 1);
            continue;
        }
        utf8[i] = values.at(i).toUtf8();
        SqliteConnection::bindUtf8(stmt, i + 1, utf8[i]);
    }
}

// Steps a bound select to its end, each column's text made by cellOf(text, bytes) (text null for NULL);
// then resets the statement and clears its bindings. A select cut short answers nothing rather than part
// of its rows.
template <class Cell, class CellOf> QList<QList<Cell>> stepRows(sqlite3_stmt *stmt, CellOf cellOf)
{
    QList<QList<Cell>> rows;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QList<Cell> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            // The text is asked for before its byte count, so the count is that of the UTF-8 form
            // just produced. A NULL column gives a null pointer here.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            row << cellOf(text, sqlite3_column_bytes(stmt, i));
        }
        rows << row;
    }
    if (rc != SQLITE_DONE) {
        qCDebug(lcStore) << "bound select failed:" << sqlite3_errmsg(sqlite3_db_handle(stmt));
        rows.clear();
    }
    // Reset and clear leave the kept statement ready for its next use, with no binding left
    // pointing into the caller's buffers, which die when the caller returns.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rows;
}

} // namespace

// A function-local static is built once, on first use, with thread-safe initialisation; the
// constructor is private, so this is the only instance.
PersistenceLayer &PersistenceLayer::shared()
{
    static PersistenceLayer layer;
    return layer;
}

// The same path does nothing, so the connection and caches survive. A new path closes the
// connection now, and openLocked() opens the new file at the next operation.
void PersistenceLayer::setDatabaseFile(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (path == m_path)
        return;
    closeLocked();
    m_path = path;
    // Another file holds other contents.
    StoreEvents::noteChange();
}

QString PersistenceLayer::databaseFile() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

bool PersistenceLayer::openDatabase()
{
    QMutexLocker lock(&m_mutex);
    return openLocked();
}

bool PersistenceLayer::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_db != nullptr;
}

void PersistenceLayer::close()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
}

bool PersistenceLayer::removeDatabaseFile(const QString &path)
{
    bool removed = false;
    {
        QMutexLocker lock(&m_mutex);
        // The shared connection must not keep writing into the deleted file.
        closeLocked();
        // Counts as removed when the delete succeeded or the file was already gone; e.g. a path
        // that never existed answers true.
        removed = QFile::remove(path) || !QFile::exists(path);
        // A journal left beside it would be played back into the new, empty store.
        QFile::remove(path + QStringLiteral("-journal"));
    }
    // Told once the lock is free: listeners read the store again.
    StoreEvents::noteReset();
    return removed;
}

// Statements go first, while the m_db they belong to is still open. The column cache is cleared
// too, since the next file may hold other tables.
void PersistenceLayer::closeLocked()
{
    m_statements.clear();
    if (m_db) {
        SqliteConnection::close(m_db);
        m_db = nullptr;
    }
    m_columns.clear();
}

// After DDL the kept column sets may no longer match the tables, and prepared statements may refer
// to changed ones. Both are dropped and rebuilt on demand.
void PersistenceLayer::schemaChanged()
{
    m_columns.clear();
    m_statements.clear();
}

// An open connection is kept as it is. Without a set path, the file from
// EntityObject::DataBasePath() is used and remembered in m_path.
bool PersistenceLayer::openLocked()
{
    if (m_db)
        return true;
    if (m_path.isEmpty())
        m_path = EntityObject::DataBasePath();
    m_db = SqliteConnection::open(m_path);
    if (!m_db)
        return false;
    // Both settings only take on a file without tables, i.e. when this connection creates the store; they
    // are given only then, since setting auto_vacuum rewrites the header of an existing store.
    sqlite3_stmt *schema = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &schema, nullptr) == SQLITE_OK &&
        sqlite3_step(schema) == SQLITE_ROW)
        empty = sqlite3_column_int64(schema, 0) == 0;
    sqlite3_finalize(schema);
    if (empty) {
        sqlite3_exec(m_db, "PRAGMA encoding = \"UTF-8\"", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA auto_vacuum = 1", nullptr, nullptr, nullptr);
    }
    // A fresh connection starts with no known columns, so the first save or count reads each
    // table's columns again.
    m_columns.clear();
    return true;
}

bool PersistenceLayer::tableExists(const QString &table)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return false;
    // A kept statement: the imports ask once per table and download. The schema table is read directly:
    // the table-info pragma would compile a statement of its own on every call. Names match as SQLite
    // matches them, without regard to case.
    sqlite3_stmt *stmt = m_statements.statement(
        m_db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name=? COLLATE NOCASE"));
    if (!stmt)
        return false;
    const QByteArray name = table.toUtf8();
    SqliteConnection::bindUtf8(stmt, 1, name);
    const bool any = sqlite3_step(stmt) == SQLITE_ROW;
    // Reset and clear-bindings leave the kept statement reusable, with no pointer left into name,
    // which dies on return.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return any;
}

bool PersistenceLayer::executeSql(const QString &sql)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return false;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    // Walks the text one statement at a time: prepare compiles the first statement at tail and
    // sets next to where the following one starts. E.g. "BEGIN; COMMIT" runs BEGIN, then COMMIT.
    while (tail && tail < end) {
        // Checked before preparing, so kept statements and known columns are dropped before a
        // statement that creates, drops or alters anything runs; the test itself is
        // SqliteConnection::changesSchema.
        if (SqliteConnection::changesSchema(tail, end))
            schemaChanged();
        sqlite3_stmt *stmt = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &next) != SQLITE_OK) {
            qCDebug(lcStore) << "statement rejected:" << sqlite3_errmsg(m_db);
            sqlite3_finalize(stmt);
            return false;
        }
        tail = next;
        if (!stmt) // blank or comment only
            continue;
        int rc;
        // Result rows are stepped through and thrown away; only the final code matters.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
        // A failure stops the statements after it. Those already run stay, because nothing here
        // wraps them in a transaction.
        if (rc != SQLITE_DONE) {
            qCDebug(lcStore) << "statement failed:" << sqlite3_errmsg(m_db);
            return false;
        }
    }
    return true;
}

// Resets the statement but leaves its bindings in place. The caller clears them, which lets
// RowWriter keep unchanged texts bound from row to row.
bool PersistenceLayer::runBound(sqlite3_stmt *stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        qCDebug(lcStore) << "bound statement failed:" << sqlite3_errmsg(m_db);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool PersistenceLayer::executeBound(const QString &sql, const QStringList &values)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return false;
    bool schema = false;
    // schema lets the cache flag a statement that changes the schema. The drop waits until the
    // statement has run and its bindings are cleared, because schemaChanged() finalises kept
    // statements.
    sqlite3_stmt *stmt = m_statements.statement(m_db, sql, &schema);
    if (!stmt)
        return false;
    // Up to 32 UTF-8 buffers live on the stack. They are declared here, not inside bindTexts,
    // because the bound bytes must outlive runBound.
    QVarLengthArray<QByteArray, 32> utf8;
    bindTexts(stmt, values, utf8);
    const bool ok = runBound(stmt);
    sqlite3_clear_bindings(stmt);
    if (schema)
        schemaChanged();
    return ok;
}

qsizetype PersistenceLayer::executeBoundRows(const QString &sql, const QList<QStringList> &rows)
{
    QMutexLocker lock(&m_mutex);
    if (rows.isEmpty() || !openLocked())
        return 0;
    bool schema = false;
    sqlite3_stmt *stmt = m_statements.statement(m_db, sql, &schema);
    if (!stmt)
        return 0;
    QVarLengthArray<QByteArray, 32> utf8;
    qsizetype done = 0;
    // Each row is bound and run on its own, and a failing row is not counted; e.g. three rows
    // where the second breaks a constraint answer 2.
    for (const QStringList &row : rows) {
        bindTexts(stmt, row, utf8);
        if (runBound(stmt))
            ++done;
    }
    sqlite3_clear_bindings(stmt);
    if (schema)
        schemaChanged();
    return done;
}

qsizetype PersistenceLayer::executeBoundUtf8(const QString &sql, const QList<QByteArrayView> &values)
{
    if (values.isEmpty())
        return 0;
    // RowWriter takes the lock and prepares the statement. Its destructor clears the bindings into
    // values and handles a schema change when this function returns.
    RowWriter rows(*this, sql);
    const int perRow = rows.width();
    if (perRow == 0)
        return 0;
    // E.g. width 3 with 7 values is rejected outright and nothing is written, while 6 values make
    // two rows.
    if (values.size() % perRow != 0) {
        qCWarning(lcStore) << "bound values do not fill whole rows:" << values.size() << "for" << perRow;
        return 0;
    }
    // Steps through values perRow at a time, handing write() a pointer to each row's first text.
    for (const QByteArrayView *value = values.constData(), *end = value + values.size(); value < end; value += perRow)
        rows.write(value);
    return rows.written();
}

// m_lock locks the layer's mutex in the initialiser and holds it until the writer dies. After a
// failed open or prepare, m_stmt stays null and m_width stays 0, so write() refuses every row.
PersistenceLayer::RowWriter::RowWriter(PersistenceLayer &layer, const QString &sql)
    : m_layer(layer), m_lock(&layer.m_mutex)
{
    if (!m_layer.openLocked())
        return;
    m_stmt = m_layer.m_statements.statement(m_layer.m_db, sql, &m_schema);
    if (m_stmt)
        m_width = sqlite3_bind_parameter_count(m_stmt);
}

PersistenceLayer::RowWriter::~RowWriter()
{
    if (!m_stmt)
        return;
    // The statement must not keep pointers into the caller's bytes.
    sqlite3_clear_bindings(m_stmt);
    // The schema flag is acted on here, after the last run, because schemaChanged() finalises the
    // kept statements, this one included.
    if (m_schema)
        m_layer.schemaChanged();
}

bool PersistenceLayer::RowWriter::write(const QByteArrayView *texts)
{
    if (!m_stmt || m_width == 0)
        return false;
    // Bindings outlive a reset: a placeholder whose text is the one it holds (same bytes, same place)
    // is left alone, which spares most of a row that repeats the one before.
    if (!m_anyBound)
        m_bound.assign(size_t(m_width), QByteArrayView());
    for (int i = 0; i < m_width; ++i) {
        QByteArrayView &bound = m_bound[size_t(i)];
        const QByteArrayView text = texts[i];
        // Compared by pointer and size, not by content: equal text at another address is bound
        // again. E.g. rows that point into one shared buffer for a repeated column bind it only
        // once.
        if (m_anyBound && text.data() == bound.data() && text.size() == bound.size())
            continue;
        SqliteConnection::bindUtf8(m_stmt, i + 1, text);
        bound = text;
    }
    m_anyBound = true;
    const bool ran = m_layer.runBound(m_stmt);
    if (ran)
        ++m_written;
    return ran;
}

QList<QStringList> PersistenceLayer::selectBound(const QString &sql, const QStringList &values)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return {};
    sqlite3_stmt *stmt = m_statements.statement(m_db, sql);
    if (!stmt)
        return {};
    QVarLengthArray<QByteArray, 32> utf8;
    bindTexts(stmt, values, utf8);
    return stepRows<QString>(stmt, [](const char *text, int bytes) {
        // NULL and empty text both become "", so callers cannot tell them apart.
        return text && bytes > 0 ? QString::fromUtf8(text, bytes) : QStringLiteral("");
    });
}

QList<QList<QByteArray>> PersistenceLayer::selectUtf8(const QString &sql, const QList<QByteArrayView> &values)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return {};
    sqlite3_stmt *stmt = m_statements.statement(m_db, sql);
    if (!stmt)
        return {};
    // Only the smaller of the placeholder and value counts is bound; e.g. 2 placeholders and 3
    // values bind the first two. Any placeholder left over holds NULL, since stepRows cleared the
    // bindings after the last run.
    const int count = std::min(sqlite3_bind_parameter_count(stmt), int(values.size()));
    for (int i = 0; i < count; ++i)
        SqliteConnection::bindUtf8(stmt, i + 1, values.at(i));
    return stepRows<QByteArray>(stmt, [](const char *text, int bytes) {
        // NULL becomes a null QByteArray, while an empty text gives an empty but non-null one, so
        // the two stay apart.
        return text ? QByteArray(text, bytes) : QByteArray();
    });
}

bool PersistenceLayer::vacuum()
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return false;
    // SQLite refuses VACUUM inside an open transaction, so this fails while a StoreTransaction is
    // active.
    return sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString PersistenceLayer::tableName(const QMetaObject &mo)
{
    // The class's own name, without any namespace.
    const QString name = QString::fromLatin1(mo.className());
    // E.g. "app::FlightEntity" gives "FlightEntity", then "flight_entity". A name without ':'
    // keeps its whole text, because lastIndexOf answers -1 and the cut starts at 0.
    return NamingRule::apply(name.mid(name.lastIndexOf(QLatin1Char(':')) + 1));
}

bool PersistenceLayer::ensureTable(const QMetaObject &mo, const QString &table)
{
    // operator[] makes an empty set for a table not seen yet, and the check below takes an empty
    // set as unread.
    QSet<QString> &known = m_columns[table];
    QList<QMetaProperty> missing;
    auto collectMissing = [&] {
        missing.clear();
        for (int i = 0; i < mo.propertyCount(); ++i) {
            const QMetaProperty prop = mo.property(i);
            if (!known.contains(NamingRule::apply(QString::fromLatin1(prop.name()))))
                missing << prop;
        }
    };
    collectMissing();
    // Fast path: every property's column is already known. An empty set means the table was not
    // read yet, so it is read even for a class without properties.
    if (missing.isEmpty() && !known.isEmpty())
        return true;

    // Read what the file holds (another class or an older release may have made the table).
    known.clear();
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK) {
            // Column 1 of table_info holds the column name. A missing table gives no rows and so
            // leaves known empty.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                known.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
        }
        sqlite3_finalize(stmt);
    }
    collectMissing();

    // No columns in the file means no table, so it is created with pk and one column per property.
    // E.g. crewName and createDateTime give "pk" INTEGER PRIMARY KEY AUTOINCREMENT, "crew_name"
    // TEXT, "create_date_time" REAL.
    if (known.isEmpty()) {
        QStringList defs{QStringLiteral("\"pk\" INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (const QMetaProperty &prop : std::as_const(missing))
            defs << quoteIdentifier(NamingRule::apply(QString::fromLatin1(prop.name()))) + QLatin1Char(' ') +
                        columnType(prop);
        const QByteArray sql = (QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(quoteIdentifier(table)) +
                                defs.join(QLatin1Char(',')) + QLatin1Char(')'))
                                   .toUtf8();
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            qCWarning(lcStore) << "cannot create table" << table << sqlite3_errmsg(m_db);
            // On failure the table's entry is forgotten, so the next call reads the file again
            // rather than trusting a partial set.
            m_columns.remove(table);
            return false;
        }
        known.insert(QStringLiteral("pk"));
    } else {
        // An existing table is widened by one ALTER per missing column. Columns the file has but
        // the class lacks are left alone.
        for (const QMetaProperty &prop : std::as_const(missing)) {
            const QString column = NamingRule::apply(QString::fromLatin1(prop.name()));
            const QByteArray sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                       .arg(quoteIdentifier(table), quoteIdentifier(column), columnType(prop))
                                       .toUtf8();
            if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                qCWarning(lcStore) << "cannot widen table" << table << sqlite3_errmsg(m_db);
                m_columns.remove(table);
                return false;
            }
        }
    }
    // Recorded only after every statement succeeded, so known matches what the file holds.
    for (const QMetaProperty &prop : std::as_const(missing))
        known.insert(NamingRule::apply(QString::fromLatin1(prop.name())));
    return true;
}

bool PersistenceLayer::saveGadget(const QMetaObject &mo, const void *gadget)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return false;
    const QString table = tableName(mo);

    QStringList columns;
    QStringList marks;
    // Columns and placeholders follow property order, and the binding loop below uses the same
    // order, so value i lands in column i.
    for (int i = 0; i < mo.propertyCount(); ++i) {
        columns << quoteIdentifier(NamingRule::apply(QString::fromLatin1(mo.property(i).name())));
        marks << QStringLiteral("?");
    }
    // A class without properties still inserts a row, which gets only a new pk.
    const QByteArray sql =
        (columns.isEmpty()
             ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quoteIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))
            .toUtf8();

    // A cached table that someone dropped behind our back is found at prepare time: forget and retry once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureTable(mo, table))
            return false;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            // Forgetting the columns makes ensureTable() read the file again and create the table
            // anew on the second attempt.
            m_columns.remove(table);
            continue;
        }
        for (int i = 0; i < mo.propertyCount(); ++i)
            bindValue(stmt, i + 1, mo.property(i).readOnGadget(gadget));
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            qCWarning(lcStore) << "cannot save row of" << table << sqlite3_errmsg(m_db);
            return false;
        }
        return true;
    }
    // Reached only when the prepare failed on both attempts.
    qCWarning(lcStore) << "cannot save row of" << table << sqlite3_errmsg(m_db);
    return false;
}

qint64 PersistenceLayer::countRows(const QMetaObject &mo, const QString &where)
{
    QMutexLocker lock(&m_mutex);
    if (!openLocked())
        return 0;
    const QString table = tableName(mo);
    if (!ensureTable(mo, table))
        return 0;
    // where is appended as given after a trailing space and is not bound, so it carries its own
    // keyword, e.g. "where crew_name = 'A'".
    QString text = QStringLiteral("select count(*) from %1 ").arg(quoteIdentifier(table));
    if (!where.isEmpty())
        text += where;
    const QByteArray sql = text.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    qint64 n = 0;
    // A failed prepare or step leaves n at 0, the same answer as an empty table.
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

bool PersistenceLayer::inTransaction()
{
    QMutexLocker lock(&m_mutex);
    // sqlite3_get_autocommit answers 0 only between a BEGIN and its end. A closed connection
    // answers false.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

qint64 PersistenceLayer::lastSavedKey()
{
    QMutexLocker lock(&m_mutex);
    // sqlite3_last_insert_rowid answers the rowid of the last successful insert on this
    // connection, by any statement, not only by save().
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

StoreTransaction::StoreTransaction(PersistenceLayer &layer) : m_layer(layer)
{
    // The lock is taken before BEGIN and held until commit() or rollback(). executeSql locks the
    // same recursive mutex again without blocking.
    m_layer.mutex().lock();
    m_layer.executeSql(QStringLiteral("BEGIN"));
}

StoreTransaction::~StoreTransaction()
{
    // Leaving the scope commits, so the work is kept unless rollback() or finish(false) ran first.
    // After either of those, commit() returns at once.
    commit();
}

void StoreTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // Checked first because, after a failed statement, SQLite may already have ended the
    // transaction itself, and a ROLLBACK would then fail.
    if (m_layer.inTransaction())
        m_layer.executeSql(QStringLiteral("ROLLBACK"));
    m_layer.mutex().unlock();
}

bool StoreTransaction::finish(bool ok)
{
    if (ok)
        return commit();
    rollback();
    return false;
}

bool StoreTransaction::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    const bool ok = m_layer.executeSql(QStringLiteral("COMMIT"));
    if (!ok && m_layer.inTransaction()) {
        // Never leave the shared connection inside a transaction nobody will end.
        qCWarning(lcStore) << "commit failed; transaction rolled back";
        m_layer.executeSql(QStringLiteral("ROLLBACK"));
    }
    // The lock is released whether or not the commit worked, which balances the lock() taken in
    // the constructor.
    m_layer.mutex().unlock();
    return ok;
}
