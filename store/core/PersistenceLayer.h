#pragma once

#include "store/core/SqliteConnection.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The write road into the store file: one shared connection for the whole run, which maps
// write-side row classes onto tables.
//
// A write-side row class is a Q_GADGET whose Q_PROPERTYs are the columns, in declared order:
//
//   struct CrewEntity
//   {
//       Q_GADGET
//       Q_PROPERTY(QString crewName MEMBER crewName)
//       Q_PROPERTY(QDateTime createDateTime MEMBER createDateTime)
//   public:
//       QString crewName;          // a null QString is stored as NULL
//       QDateTime createDateTime;  // stored as text "yyyy-MM-dd HH:mm:ss.SSSS", local time; invalid -> NULL
//   };
//   PersistenceLayer::shared().save(row);
//
// The table (class name by NamingRule) is created at the first save or count with "pk" INTEGER PRIMARY KEY
// AUTOINCREMENT and one column per property (QString and bool TEXT, QDateTime REAL, integers INTEGER);
// properties added to the class later become new columns at its next save. Keys rise in saving order and
// are never reused, even after deletes (SQLite keeps the sequence in the file). bool is stored "1"/"0".
//
// Every operation takes the layer's lock; a transaction holds it from BEGIN to COMMIT (StoreTransaction),
// so statements of other threads never land inside another thread's transaction.
class PersistenceLayer
{
public:
    static PersistenceLayer &shared();

    // Later operations use this file; a different path closes the current connection.
    void setDatabaseFile(const QString &path);
    QString databaseFile() const;
    // Opens the file once (UTF-8, auto_vacuum=1) and keeps the connection; true when open.
    // Operations open it on demand, using the store file when no path was set.
    bool openDatabase();
    bool isOpen() const;
    // Closes the connection (tests); the next operation opens again.
    void close();
    // The store reset: closes the connection, deletes the file at path and its journal, and tells the
    // listeners of StoreEvents. The next operation opens a new, empty store. False when the file stays.
    bool removeDatabaseFile(const QString &path);

    // True when the table exists with at least one column.
    bool tableExists(const QString &table);
    // Runs one or more statements in order; a failing statement changes nothing and stops the text.
    // Callers of the import road ignore the answer; it is there for logs and tests.
    bool executeSql(const QString &sql);
    bool vacuum();

    // Bound statements: one statement whose "?" placeholders take the values in order as text (a null
    // QString or a null view binds NULL; placeholders beyond the values stay NULL, values beyond the
    // placeholders are ignored). No value can change the statement. Each statement is prepared once per
    // connection and SQL text, and runs on the shared connection under its lock, so it sees and joins the
    // caller's open transaction. A failing run changes nothing.
    //
    // False when the statement did not prepare or failed.
    bool executeBound(const QString &sql, const QStringList &values);
    // The statement once per row; answers the rows that ran (the others failed and changed nothing).
    qsizetype executeBoundRows(const QString &sql, const QList<QStringList> &rows);
    // The same with UTF-8 texts laid end to end, as many per row as the statement has placeholders; the
    // bytes are read in place while the call runs. Answers the rows that ran; 0 when the count of values
    // is not a whole number of rows.
    qsizetype executeBoundUtf8(const QString &sql, const QList<QByteArrayView> &values);
    // The rows of a select, each row its column texts in order (NULL -> ""); empty on failure.
    QList<QStringList> selectBound(const QString &sql, const QStringList &values);
    // The same as UTF-8, NULL as a null QByteArray, the values bound as in executeBoundUtf8.
    QList<QList<QByteArray>> selectUtf8(const QString &sql, const QList<QByteArrayView> &values);

    // A bound statement run once per row as the rows come (see executeBoundUtf8), holding the layer's
    // lock while it lives. No other statement of the layer runs meanwhile (it would share the cache the
    // statement lives in).
    //
    //   PersistenceLayer::RowWriter rows(layer, "INSERT INTO t (a, b) VALUES (?, ?)");
    //   for (...) rows.write(texts); // rows.width() texts each
    class RowWriter
    {
    public:
        RowWriter(PersistenceLayer &layer, const QString &sql);
        ~RowWriter();
        RowWriter(const RowWriter &) = delete;
        RowWriter &operator=(const RowWriter &) = delete;
        // Placeholders per row; 0 when the statement did not prepare.
        int width() const { return m_width; }
        // Binds width() texts in place (a null view binds NULL) and runs the statement; true when it ran.
        // A text at the same bytes as the one bound before in its place stays bound, so the bytes of
        // every row must stay as they are until the writer's end.
        bool write(const QByteArrayView *texts);
        // The rows that ran.
        qsizetype written() const { return m_written; }

    private:
        PersistenceLayer &m_layer;
        QMutexLocker<QRecursiveMutex> m_lock;
        sqlite3_stmt *m_stmt = nullptr;
        bool m_schema = false;
        int m_width = 0;
        qsizetype m_written = 0;
        std::vector<QByteArrayView> m_bound; // what each placeholder holds
        bool m_anyBound = false;
    };

    template <class T> bool save(const T &row) { return saveGadget(T::staticMetaObject, &row); }
    // Rows of T's table that the where-clause (appended as given) selects; 0 on failure.
    // Creates the table first when it is missing.
    template <class T> qint64 count(const QString &where = {}) { return countRows(T::staticMetaObject, where); }
    template <class T> static QString tableName() { return tableName(T::staticMetaObject); }

    bool saveGadget(const QMetaObject &mo, const void *gadget);
    qint64 countRows(const QMetaObject &mo, const QString &where);
    static QString tableName(const QMetaObject &mo);
    // True while a BEGIN on the shared connection awaits its COMMIT.
    bool inTransaction();
    // The key given to the last row this connection saved (0 when none).
    qint64 lastSavedKey();

    // The lock around the shared connection; hold it (QMutexLocker) to group several operations.
    QRecursiveMutex &mutex() { return m_mutex; }

private:
    PersistenceLayer() = default;
    bool openLocked();
    void closeLocked();
    bool ensureTable(const QMetaObject &mo, const QString &table);
    // Steps a bound statement to its end and resets it; true when it completed.
    bool runBound(sqlite3_stmt *stmt);
    // After a statement that changed the schema: known columns and prepared statements go.
    void schemaChanged();

    mutable QRecursiveMutex m_mutex;
    QString m_path;
    sqlite3 *m_db = nullptr;
    // Columns known per table; dropped whenever a statement creates, drops or alters something.
    QHash<QString, QSet<QString>> m_columns;
    // Bound statements of m_db; finalised before it closes and whenever the schema changed.
    SqliteConnection::StatementCache m_statements;
};

// BEGIN on construction and COMMIT by commit() (or on destruction), holding the layer's lock meanwhile:
//
//   {
//       StoreTransaction tx;
//       layer.executeSql("delete from ...");
//       layer.executeSql("insert into ...");
//       tx.commit();
//   }
class StoreTransaction
{
public:
    explicit StoreTransaction(PersistenceLayer &layer = PersistenceLayer::shared());
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;
    // Runs "COMMIT" and releases the lock; true when the commit ran. Further calls do nothing.
    bool commit();
    // Runs "ROLLBACK" (everything since BEGIN is undone) and releases the lock. Further calls do nothing.
    void rollback();
    // Commits when ok, else rolls back; answers whether the work landed.
    bool finish(bool ok);

private:
    PersistenceLayer &m_layer;
    bool m_open = true;
};
