// Thin data access layer over the ODBC C API.
//
// A Connection wraps one ODBC connection. A Recordset is the whole result of
// one statement, fetched when the statement is opened and then walked
// locally in both directions, read by column name. Every value reaches the
// server as a bound parameter.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <stdexcept>
#include <vector>

namespace db {

// Every failure of this layer: a closed connection, a statement the server
// refused, a field read past the end of the rows, an unknown column.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& sqlState = {}, int nativeError = 0);
    QString message() const { return message_; }
    QString sqlState() const { return sqlState_; }
    // The server's or the connector's own error number (2013, 1062...), 0
    // when the failure did not come from the driver.
    int nativeError() const { return nativeError_; }
    // The network lost the server (gone away, lost during a statement,
    // unreachable, a time limit ran out): whether the statement took
    // effect is unknown, and the connection that raised it is reopened by
    // its next statement.
    bool connectionLost() const;
    // The server chose this transaction as a deadlock's victim, or a
    // cluster refused it at certification (native 1213, SQLSTATE 40001):
    // the whole transaction was rolled back, and it may run again.
    bool deadlock() const { return nativeError_ == 1213 || sqlState_ == QStringLiteral("40001"); }
    // A row refused because another row already holds its key or a unique
    // value of it.
    bool duplicateKey() const { return nativeError_ == 1062; }

private:
    QString message_;
    QString sqlState_;
    int nativeError_ = 0;
};

// The text of a failure for the user: a DbError's message, any other
// exception's own text.
QString errorText(const std::exception& error);

// Whether a driver diagnostic (SQLSTATE and native number) means a lost
// connection: 08S01, 08001, 08003, 08007, HYT00, HYT01, or a native 2002,
// 2003, 2006, 2013 or 2055.
bool isConnectionLost(const QString& sqlState, int nativeError);

// A bound parameter. Any QVariant converts: QString (UTF-8 text),
// QByteArray (bytes), integers, double, bool, QDate, QTime, QDateTime, and a
// null QVariant (SQL NULL). Secret values (passwords, seals) never appear in
// the statement trace.
struct Param {
    Param() = default;
    Param(const QVariant& v) : value(v) {}
    Param(const QString& v) : value(v) {}
    Param(const char* v) : value(QString::fromUtf8(v)) {}
    Param(const QByteArray& v) : value(v) {}
    Param(int v) : value(v) {}
    Param(unsigned v) : value(v) {}
    Param(long v) : value(static_cast<qlonglong>(v)) {}
    Param(long long v) : value(static_cast<qlonglong>(v)) {}
    Param(unsigned long long v) : value(static_cast<qulonglong>(v)) {}
    Param(double v) : value(v) {}
    Param(bool v) : value(v ? 1 : 0) {}
    Param(const QDate& v) : value(v) {}
    Param(const QTime& v) : value(v) {}
    Param(const QDateTime& v) : value(v) {}

    QVariant value;
    bool secret = false;
};
using Params = std::vector<Param>;

// Marks a value as secret for the trace.
Param Secret(const Param& p);

// One cell of a result, kept as the text the server sent (bytes for binary
// columns), with NULL told apart. A field of a result shares the result's
// bytes (no copy), and stays valid after the result is gone.
class Field {
public:
    Field() = default;
    Field(QByteArray data, bool isNull, bool isBinary, QString name)
        : data_(std::move(data)), size_(static_cast<int>(data_.size())), null_(isNull), binary_(isBinary),
          name_(std::move(name)) {}

    bool isNull() const { return null_; }
    const QString& name() const { return name_; }
    // Text of the value; NULL reads as the empty text.
    QString toString() const;
    // Whole numbers and decimals; NULL and text that is not a number read 0.
    qlonglong toLongLong() const;
    int toInt() const { return static_cast<int>(toLongLong()); }
    double toDouble() const;
    bool toBool() const { return toLongLong() != 0; }
    QDate toDate() const;
    QTime toTime() const;
    // The raw bytes (binary columns exactly as stored).
    QByteArray toBytes() const;

private:
    friend class Recordset;
    // A cell of a result's byte store.
    Field(const QByteArray& store, qsizetype offset, int size, bool isBinary, const QString& name)
        : data_(store), offset_(offset), size_(size), null_(size < 0), binary_(isBinary), name_(name) {}
    QByteArrayView bytes() const
    {
        return null_ ? QByteArrayView() : QByteArrayView(data_.constData() + offset_, size_);
    }

    QByteArray data_;  // the value, or the store it lies in at offset_
    qsizetype offset_ = 0;
    int size_ = 0;
    bool null_ = true;
    bool binary_ = false;
    QString name_;
};

class Connection;

class Recordset {
public:
    Recordset() = default;

    // False for a result that was never opened, and for the closed result of
    // a statement that returns no rows.
    bool isOpen() const { return open_; }

    bool eof() const;  // positioned on no row: past the last, or no rows
    bool bof() const;
    int recordCount() const { return rowCount_; }
    int position() const { return pos_; }
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    void move(int row);

    int columnCount() const { return static_cast<int>(columns_->list.size()); }
    QString columnName(int i) const;
    int columnIndex(const QString& name) const;  // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Field of the current row. Throws DbError at end-of-rows or for an
    // unknown column.
    Field field(const QString& name) const;
    Field field(int column) const;
    Field operator[](const QString& name) const { return field(name); }
    Field at(int row, int column) const;

    // Rows changed by the statement that filled this result.
    qlonglong rowsAffected() const { return rowsAffected_; }

private:
    friend class Connection;

    struct Column {
        QString name;
        QByteArray rawName;  // as the driver describes it
        short sqlType = 0;
        bool binary = false;
    };
    // The description of a result's columns, shared by every result of the
    // same prepared statement while the server describes them alike.
    struct Columns {
        std::vector<Column> list;
        // Column numbers by case-folded name (the first of equal names).
        QHash<QString, int> byName;
    };
    // A cell: `size` bytes at `offset` of the store, NULL when size is
    // kNull.
    struct Cell {
        quint32 offset = 0;
        qint32 size = kNull;
    };
    static constexpr qint32 kNull = -1;

    void requireRow() const;
    const Cell& cell(int row, int column) const { return cells_[static_cast<size_t>(row) * columns_->list.size() + column]; }
    Cell& cell(int row, int column) { return cells_[static_cast<size_t>(row) * columns_->list.size() + column]; }

    bool open_ = false;
    std::shared_ptr<const Columns> columns_ = std::make_shared<Columns>();
    // Every row's cells, row after row, and the bytes they point into: a
    // result takes a few allocations, not one per row or per cell.
    std::vector<Cell> cells_;
    QByteArray store_;
    int rowCount_ = 0;
    int pos_ = 0;
    qlonglong rowsAffected_ = 0;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Seconds an action may wait for the network, when open() is not told.
    static constexpr int defaultIoTimeoutSeconds = 20;

    // Opens the connection; the connection string gets the found-rows flag
    // and the utf8mb4 character set when it lacks them, the login timeout
    // (timeoutSeconds) and the read and write time limits. ioTimeoutSeconds
    // (0: none) is the time limit of an action: a statement may wait for
    // the network statementTimeoutSeconds() of it, the rest is kept for
    // looking up, after a lost reply, what the server kept
    // (reconnectWithin). Throws DbError on failure.
    void open(const QString& connectionString, int timeoutSeconds = 5,
              int ioTimeoutSeconds = defaultIoTimeoutSeconds);
    // The action's time limit given to open() (0: none).
    int limitSeconds() const { return ioTimeout_; }
    bool isOpen() const;
    void close();

    // Statements kept prepared on this connection: a statement that
    // returns rows, or a write with values of up to a few kilobytes of text,
    // is prepared before its first execution and then runs again with new
    // values by one execute, without a new prepare or a close. A reopened
    // connection starts with none; when one more is kept beyond the bound,
    // the least recently used is closed.
    static constexpr int maxPreparedStatements = 64;
    int preparedStatementCount() const;
    QString connectionString() const { return connStr_; }

    // After a lost connection (DbError::connectionLost()) the connection is
    // broken: the statement that met the loss failed, an open transaction is
    // gone with it, and the next statement or beginTransaction() reopens
    // the connection with the same string and limits before it sends
    // anything. Nothing is sent again on the caller's behalf.
    bool isBroken() const { return broken_; }
    // The server's number of the current session, and of the one before the
    // last (re)opening (0 when unknown, or when that one was on another
    // server: the same address may now reach another node of a cluster).
    qlonglong serverId() const { return serverId_; }
    qlonglong previousServerId() const { return previousServerId_; }
    // A session named so that it is told apart from any other: its number,
    // and the server that gave it (host name and port, and when that server
    // started: after a restart the numbers begin again).
    struct Session {
        qlonglong id = 0;  // 0: unknown
        QString server;
        qlonglong started = 0;  // the server's start, seconds since 1970
    };
    Session session() const;
    // Whether `s` was a session of the server this connection reaches now
    // (the same server, not restarted since).
    bool onServerOf(const Session& s) const;
    // Waits until the server no longer runs session `serverId` (a lost
    // connection's statement may still be executing there): true once it
    // is gone, false after timeoutMs. One statement per 50 ms poll.
    bool waitForSessionEnd(qlonglong serverId, int timeoutMs);
    // The same for a session named whole: one of another server, or of
    // this one before it restarted, is over (true, nothing sent).
    bool waitForSessionEnd(const Session& s, int timeoutMs);
    // Closes and reopens now with the same string and limits (after a lost
    // reply, to look up what the server kept). Throws DbError on failure;
    // the connection then stays broken.
    void reconnect();
    // The same within what remains of an action's time limit: the login
    // and this session's read and write limits take at most the whole
    // seconds of `remainingMs` (the session keeps them until it is reopened
    // again). Less than a second left: DbError, nothing tried.
    void reconnectWithin(qint64 remainingMs);
    // Causal reads (on) make every read of this session wait until the
    // server has applied each write its cluster committed before the read
    // began: a Galera node that took over from a dead one may not yet have
    // applied that node's last commits. Set by a statement of its own
    // (SET SESSION wsrep_sync_wait); a server outside a cluster takes it
    // and reads as always, one without the setting is left as it is. A
    // reopened session starts without.
    void setCausalReads(bool on);

    // Runs a statement and fetches its whole result. A statement without a
    // result gives a closed recordset that knows the rows it changed.
    RecordsetPtr query(const QString& sql, const Params& params = {});
    // Runs a statement and returns the rows it changed.
    qlonglong execute(const QString& sql, const Params& params = {});
    // LAST_INSERT_ID() of this connection.
    qlonglong lastInsertId();

    // A transaction lost with the connection stays in the way until
    // rollback() or commit(): meanwhile every statement and
    // beginTransaction() fail without being sent, so what was meant to run
    // inside the lost transaction never runs outside one. rollback() then
    // sends nothing (the server dropped the transaction) and commit()
    // throws.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // A statement that begins the transaction itself (a procedure whose
    // first statement is START TRANSACTION) and leaves it open:
    // beginTransaction() and the transaction's first statement in one
    // request. The transaction counts as open from the sending on, so a
    // failure is undone by rollback() as after beginTransaction().
    RecordsetPtr queryBeginningTransaction(const QString& sql, const Params& params = {});
    // A statement that ends the open transaction itself (a procedure whose
    // last statement is COMMIT): the transaction's last statement and
    // commit() in one request. When it fails the transaction stays open
    // for rollback(); a transaction lost with the connection throws as
    // commit() does, nothing sent.
    RecordsetPtr queryEndingTransaction(const QString& sql, const Params& params = {});

private:
    Connection();
    // (Re)opens with the stored string, this login timeout and these read
    // and write limits of a statement.
    void openSession(int timeoutSeconds, int statementSeconds);
    RecordsetPtr run(const QString& sql, const Params& params);
    // Executes a statement kept prepared on this connection; one that fails
    // is closed and prepared anew next time.
    RecordsetPtr runPrepared(void* handle, const QByteArray& text, const Params& params,
                             std::shared_ptr<const Recordset::Columns>* columns);
    // Binds, executes (prepared, or the text directly) and reads the whole
    // result. `columns` holds the statement's last description of its
    // result, reused when it still fits.
    RecordsetPtr fetch(void* handle, bool prepared, const QByteArray& text, const Params& params,
                       std::shared_ptr<const Recordset::Columns>* columns);
    static std::shared_ptr<const Recordset::Columns> describe(void* handle, int ncols,
                                                              std::shared_ptr<const Recordset::Columns>* known);
    static void readRows(void* handle, Recordset& rs);
    void prepareToSend();
    void lost(const DbError& e);
    struct Impl;
    std::unique_ptr<Impl> d;
    QString connStr_;
    int loginTimeout_ = 5;
    int ioTimeout_ = defaultIoTimeoutSeconds;
    bool broken_ = false;
    qlonglong serverId_ = 0;
    qlonglong previousServerId_ = 0;
    qlonglong serverStarted_ = 0;
    bool inTransaction_ = false;
    bool transactionLost_ = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Commits at commit(); rolls back when left without commit (an error or an
// exception on the way).
class Transaction {
public:
    explicit Transaction(const ConnectionPtr& conn);
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& conn_;
    bool done_ = false;
};

// Runs `action` and, when the server chose it as a deadlock's victim (or a
// cluster refused its certification), once more: the server rolled the
// whole of it back, so `action` must hold its whole transaction and read
// afresh what it decides on. Any other error, or a second deadlock, goes to
// the caller.
template <class F>
decltype(auto) onceMoreOnDeadlock(F&& action)
{
    try {
        return action();
    } catch (const DbError& e) {
        if (!e.deadlock())
            throw;
    }
    return action();
}

// `action` in one transaction of `conn`, committed when it returns (rolled
// back when it throws), run once more from its start after a deadlock.
template <class F>
decltype(auto) transact(Connection& conn, F&& action)
{
    return onceMoreOnDeadlock([&]() -> decltype(auto) {
        Transaction tx(conn);
        if constexpr (std::is_void_v<decltype(action())>) {
            action();
            tx.commit();
        } else {
            decltype(auto) r = action();
            tx.commit();
            return r;
        }
    });
}
template <class F>
decltype(auto) transact(const ConnectionPtr& conn, F&& action)
{
    return transact(*conn, std::forward<F>(action));
}

// Round trips sent to any server by this process: statements, commits and
// rollbacks.
qlonglong statementCount();
// Statements prepared by this process (a statement that returns rows, and
// a write with values, is prepared once per connection, then executed
// again): each is a round trip of its own.
qlonglong prepareCount();
// Everything sent and answered: statements, commits, rollbacks and
// prepares.
qlonglong roundTripCount();
void resetStatementCount();

// Whether a statement returns rows (SELECT, SHOW, WITH...): such a
// statement is always prepared once per connection and executed.
bool returnsRows(const QString& sql);

// The sql_mode every connection sets for its session when it opens or
// reopens, whatever the server's configuration: strict, so that a value a
// column cannot hold (text that is not valid in its character set, '' in a
// number or date) is refused instead of stored altered.
inline constexpr const char* sessionSqlMode = "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";
// "SET SESSION sql_mode = '...'", the statement that sets it.
QString sqlModeStatement();

// Adds the found-rows flag (OPTION bit 2), the character set, the login
// timeout and the read and write time limits (READ_TIMEOUT, WRITE_TIMEOUT,
// when ioTimeoutSeconds > 0) to an ODBC connection string that lacks them.
QString normalizeConnectionString(const QString& connectionString, int timeoutSeconds,
                                  int ioTimeoutSeconds = 0);
// The part of an action's time limit a statement may wait for the network:
// a quarter of it (at least a second) is kept for the look-up after a lost
// reply, so a write whose reply never comes is settled within the limit.
int statementTimeoutSeconds(int limitSeconds);

// Text of the statement trace line for a statement and its parameters,
// secrets masked. Public so that tests can check the masking.
QString traceText(const QString& sql, const Params& params);

}  // namespace db
