#include "platform/db/Database.h"
#include "platform/db/WaitHook.h"

#include <sql.h>
#include <sqlext.h>

#include <QRegularExpression>

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <list>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace db {

namespace {

std::atomic<qlonglong> g_statements{0};
std::atomic<qlonglong> g_prepares{0};
std::function<void()> g_waitHook;

// A round trip is about to wait on the server.
void aboutToWait()
{
    if (g_waitHook)
        g_waitHook();
}

bool traceOn()
{
    static const bool on = [] {
        const char* v = std::getenv("MORVIK_SQL_TRACE");
        return v && *v && std::string(v) != "0";
    }();
    return on;
}

SQLHENV environment()
{
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            return SQLHENV(SQL_NULL_HENV);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

// Text of every diagnostic record; the first record's SQLSTATE and native
// number go to firstState and firstNative.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle, QString* firstState = nullptr, int* firstNative = nullptr)
{
    QStringList parts;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR text[1024] = {0};
        SQLSMALLINT len = 0;
        const SQLRETURN rc = SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &len);
        if (!SQL_SUCCEEDED(rc))
            break;
        const QString st = QString::fromLatin1(reinterpret_cast<const char*>(state));
        if (i == 1 && firstState)
            *firstState = st;
        if (i == 1 && firstNative)
            *firstNative = static_cast<int>(native);
        parts << QStringLiteral("[%1] %2").arg(st, QString::fromUtf8(reinterpret_cast<const char*>(text)));
    }
    return parts.isEmpty() ? QStringLiteral("error sin diagnóstico del controlador ODBC") : parts.join(QLatin1Char(' '));
}

[[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const QString& what)
{
    QString state;
    int native = 0;
    const QString diag = diagnostics(type, handle, &state, &native);
    throw DbError(what + QStringLiteral(": ") + diag, state, native);
}

bool isBinaryType(SQLSMALLINT t)
{
    return t == SQL_BINARY || t == SQL_VARBINARY || t == SQL_LONGVARBINARY;
}

// Identifiers whose values are never traced.
const QRegularExpression& secretName()
{
    static const QRegularExpression re(QStringLiteral("(clave|llave|pwd|password|passwd|secret)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Statements whose positional values may carry a secret: any value that is
// not plainly compared with or assigned to a named column is hidden.
const QRegularExpression& secretStatement()
{
    static const QRegularExpression re(
        QStringLiteral("(clave|llave|pwd|password|passwd|secret|usuarios|ma_principal|ma_exoticas)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QByteArray variantToBytes(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss")).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QByteArray("1") : QByteArray("0");
    default:
        return v.toString().toUtf8();
    }
}

}  // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, const QString& sqlState, int nativeError)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), nativeError_(nativeError)
{
}

QString errorText(const std::exception& error)
{
    const auto* dbe = dynamic_cast<const DbError*>(&error);
    return dbe ? dbe->message() : QString::fromUtf8(error.what());
}

bool DbError::connectionLost() const { return isConnectionLost(sqlState_, nativeError_); }

bool isConnectionLost(const QString& sqlState, int nativeError)
{
    // 2002/2003: cannot reach the server; 2006: server gone away; 2013: lost
    // during a statement; 2055: lost with a system error.
    static const int lostNative[] = {2002, 2003, 2006, 2013, 2055};
    static const char* const lostState[] = {"08S01", "08001", "08003", "08007", "HYT00", "HYT01"};
    for (int n : lostNative)
        if (nativeError == n)
            return true;
    for (const char* st : lostState)
        if (sqlState == QLatin1String(st))
            return true;
    return false;
}

Param Secret(const Param& p)
{
    Param s = p;
    s.secret = true;
    return s;
}

QString sqlModeStatement()
{
    return QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(sessionSqlMode));
}

qlonglong statementCount() { return g_statements.load(); }
void setWaitHook(std::function<void()> hook) { g_waitHook = std::move(hook); }
qlonglong prepareCount() { return g_prepares.load(); }
qlonglong roundTripCount() { return g_statements.load() + g_prepares.load(); }
void resetStatementCount()
{
    g_statements.store(0);
    g_prepares.store(0);
}

bool returnsRows(const QString& sql)
{
    // A read with a setting of its own ("SET STATEMENT v = x FOR SELECT ...")
    // returns rows too.
    static const QRegularExpression re(QStringLiteral("^\\s*(SET\\s+STATEMENT\\s.*?\\sFOR\\s+)?\\(*\\s*"
                                                      "(SELECT|SHOW|WITH|DESCRIBE|DESC|EXPLAIN|VALUES)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// ---------------------------------------------------------------- Field

QString Field::toString() const
{
    if (null_)
        return {};
    const QByteArrayView b = bytes();
    return binary_ ? QString::fromLatin1(b.data(), b.size()) : QString::fromUtf8(b);
}

qlonglong Field::toLongLong() const
{
    if (null_)
        return 0;
    const QByteArrayView b = bytes().trimmed();
    bool ok = false;
    const qlonglong v = b.toLongLong(&ok);
    if (ok)
        return v;
    const double d = b.toDouble(&ok);
    return ok ? static_cast<qlonglong>(std::llround(d)) : 0;
}

double Field::toDouble() const
{
    if (null_)
        return 0.0;
    bool ok = false;
    const double d = bytes().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

QDate Field::toDate() const
{
    if (null_)
        return {};
    const QByteArrayView b = bytes();
    return QDate::fromString(QString::fromLatin1(b.first(std::min<qsizetype>(b.size(), 10))), QStringLiteral("yyyy-MM-dd"));
}

QTime Field::toTime() const
{
    if (null_)
        return {};
    QByteArrayView t = bytes();
    if (t.size() > 10 && t.at(4) == '-')  // a timestamp: keep its time part
        t = t.sliced(11);
    return QTime::fromString(QString::fromLatin1(t.first(std::min<qsizetype>(t.size(), 8))), QStringLiteral("hh:mm:ss"));
}

QByteArray Field::toBytes() const
{
    if (null_)
        return {};
    if (offset_ == 0 && size_ == data_.size())
        return data_;
    return bytes().toByteArray();
}

// ---------------------------------------------------------------- Recordset

bool Recordset::eof() const { return pos_ < 0 || pos_ >= rowCount_; }
bool Recordset::bof() const { return rowCount_ == 0 || pos_ < 0; }

void Recordset::moveFirst() { pos_ = 0; }
void Recordset::moveNext()
{
    if (pos_ < rowCount_)
        ++pos_;
}
void Recordset::movePrevious()
{
    if (pos_ >= 0)
        --pos_;
}
void Recordset::moveLast() { pos_ = rowCount_ - 1; }
void Recordset::move(int row) { pos_ = row; }

QString Recordset::columnName(int i) const
{
    if (i < 0 || i >= columnCount())
        return {};
    return columns_->list[i].name;
}

int Recordset::columnIndex(const QString& name) const
{
    const auto it = columns_->byName.constFind(name);
    if (it != columns_->byName.constEnd())
        return it.value();
    const auto folded = columns_->byName.constFind(name.toCaseFolded());
    return folded != columns_->byName.constEnd() ? folded.value() : -1;
}

void Recordset::requireRow() const
{
    if (!open_)
        throw DbError(QStringLiteral("El resultado está cerrado: la sentencia no devolvió filas"));
    if (eof())
        throw DbError(QStringLiteral("No hay fila actual (fin de los registros)"));
}

Field Recordset::field(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0) {
        if (!open_)
            requireRow();
        throw DbError(QStringLiteral("La columna '%1' no está en el resultado").arg(name));
    }
    return field(i);
}

Field Recordset::field(int column) const
{
    requireRow();
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Columna %1 fuera del resultado").arg(column));
    return at(pos_, column);
}

Field Recordset::at(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Celda (%1, %2) fuera del resultado").arg(row).arg(column));
    const Cell& c = cell(row, column);
    const Column& col = columns_->list[column];
    return Field(store_, c.offset, c.size, col.binary, col.name);
}

// ---------------------------------------------------------------- Connection

struct Connection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    // Host name and port of the server of the session (its session numbers
    // are that server's own).
    QString server;

    // Statements kept on this connection with the server's prepared
    // statement behind them, executed again with new values (no new
    // prepare, no close); the most recently used first, at most
    // maxPreparedStatements of them: the least recently used is closed when
    // one more is kept.
    struct Prepared {
        QString sql;
        SQLHSTMT h = SQL_NULL_HSTMT;
        // The description of its last result, reused while the driver
        // describes the columns alike.
        std::shared_ptr<const Recordset::Columns> columns;
    };
    std::list<Prepared> prepared;
    QHash<QString, std::list<Prepared>::iterator> bySql;
    // Texts the server does not prepare: they are sent directly. Bounded
    // as the kept statements are.
    QSet<QString> direct;

    // The kept statement of this text, now the most recently used.
    Prepared* find(const QString& sql)
    {
        const auto it = bySql.constFind(sql);
        if (it == bySql.constEnd())
            return nullptr;
        prepared.splice(prepared.begin(), prepared, it.value());
        return &prepared.front();
    }
    Prepared& keep(const QString& sql, SQLHSTMT h)
    {
        prepared.push_front({sql, h, {}});
        bySql.insert(sql, prepared.begin());
        while (prepared.size() > static_cast<size_t>(maxPreparedStatements)) {
            bySql.remove(prepared.back().sql);
            SQLFreeHandle(SQL_HANDLE_STMT, prepared.back().h);
            prepared.pop_back();
        }
        return prepared.front();
    }
    void forget(SQLHSTMT h)
    {
        for (auto it = prepared.begin(); it != prepared.end(); ++it)
            if (it->h == h) {
                bySql.remove(it->sql);
                SQLFreeHandle(SQL_HANDLE_STMT, h);
                prepared.erase(it);
                return;
            }
    }
    void freePrepared()
    {
        for (Prepared& p : prepared)
            SQLFreeHandle(SQL_HANDLE_STMT, p.h);
        prepared.clear();
        bySql.clear();
    }
    void sendDirectly(const QString& sql)
    {
        if (direct.size() >= maxPreparedStatements)
            direct.clear();
        direct.insert(sql);
    }
    // Prepares a statement and keeps it; null when the server does not
    // prepare it (it is then sent directly).
    Prepared* prepare(const QString& sql, const QByteArray& text)
    {
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            fail(SQL_HANDLE_DBC, dbc, QStringLiteral("No se pudo preparar la sentencia"));
        ++g_prepares;
        aboutToWait();
        const SQLRETURN prc = SQLPrepare(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                         static_cast<SQLINTEGER>(text.size()));
        if (SQL_SUCCEEDED(prc))
            return &keep(sql, h);
        QString state;
        int native = 0;
        const QString diag = diagnostics(SQL_HANDLE_STMT, h, &state, &native);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        // 1295: this kind of statement cannot be prepared; it goes
        // directly from now on. 1461: the server holds as many prepared
        // statements as it allows (of every connection): this one goes
        // directly this time.
        if (native == 1461)
            return nullptr;
        if (native != 1295)
            throw DbError(QStringLiteral("Error al preparar la sentencia: ") + diag, state, native);
        sendDirectly(sql);
        return nullptr;
    }
};

std::shared_ptr<Connection> Connection::create()
{
    return std::shared_ptr<Connection>(new Connection());
}

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

QString normalizeConnectionString(const QString& connectionString, int timeoutSeconds, int ioTimeoutSeconds)
{
    QString s = connectionString.trimmed();
    if (!s.isEmpty() && !s.endsWith(QLatin1Char(';')))
        s += QLatin1Char(';');
    static const QRegularExpression option(QStringLiteral("(^|;)\\s*OPTION\\s*=\\s*(\\d+)\\s*(?=;|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = option.match(s);
    if (m.hasMatch()) {
        const qlonglong flags = m.captured(2).toLongLong() | 2;
        s.replace(m.capturedStart(2), m.capturedLength(2), QString::number(flags));
    } else {
        s += QStringLiteral("OPTION=2;");
    }
    auto has = [&s](const char* key) {
        return QRegularExpression(QStringLiteral("(^|;)\\s*%1\\s*=").arg(QLatin1String(key)),
                                  QRegularExpression::CaseInsensitiveOption).match(s).hasMatch();
    };
    if (!has("CHARSET"))
        s += QStringLiteral("CHARSET=utf8mb4;");
    if (!has("CONN_TIMEOUT") && timeoutSeconds > 0)
        s += QStringLiteral("CONN_TIMEOUT=%1;").arg(timeoutSeconds);
    if (!has("READ_TIMEOUT") && ioTimeoutSeconds > 0)
        s += QStringLiteral("READ_TIMEOUT=%1;").arg(ioTimeoutSeconds);
    if (!has("WRITE_TIMEOUT") && ioTimeoutSeconds > 0)
        s += QStringLiteral("WRITE_TIMEOUT=%1;").arg(ioTimeoutSeconds);
    return s;
}

int statementTimeoutSeconds(int limitSeconds)
{
    if (limitSeconds < 2)
        return limitSeconds;
    return limitSeconds - std::max(1, limitSeconds / 4);
}

void Connection::open(const QString& connectionString, int timeoutSeconds, int ioTimeoutSeconds)
{
    connStr_ = connectionString;
    loginTimeout_ = timeoutSeconds;
    ioTimeout_ = ioTimeoutSeconds;
    openSession(timeoutSeconds, statementTimeoutSeconds(ioTimeoutSeconds));
}

void Connection::openSession(int timeoutSeconds, int statementSeconds)
{
    const QString connectionString = connStr_;
    close();
    SQLHENV env = environment();
    if (env == SQL_NULL_HENV)
        throw DbError(QStringLiteral("No se pudo iniciar el administrador ODBC"));
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &d->dbc)))
        throw DbError(QStringLiteral("No se pudo crear la conexión ODBC"));
    if (timeoutSeconds > 0) {
        SQLSetConnectAttr(d->dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds)), 0);
    }
    // The session's sql_mode is set by the connector as it opens (one
    // statement of its login, never one per action), so a value a column
    // cannot hold fails loudly whatever the server's own configuration. A
    // string that brings its own initial statement gets the mode set right
    // after it.
    QString normalized = normalizeConnectionString(connectionString, timeoutSeconds, statementSeconds);
    const bool ownInitStatement =
        QRegularExpression(QStringLiteral("(^|;)\\s*INITSTMT\\s*="), QRegularExpression::CaseInsensitiveOption)
            .match(normalized)
            .hasMatch();
    if (!ownInitStatement)
        normalized += QStringLiteral("INITSTMT={%1};").arg(sqlModeStatement());
    const QByteArray cs = normalized.toUtf8();
    SQLCHAR out[2048];
    SQLSMALLINT outLen = 0;
    aboutToWait();
    const SQLRETURN rc = SQLDriverConnect(d->dbc, nullptr,
                                          reinterpret_cast<SQLCHAR*>(const_cast<char*>(cs.constData())),
                                          static_cast<SQLSMALLINT>(cs.size()), out, sizeof out, &outLen,
                                          SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        QString state;
        int native = 0;
        const QString diag = diagnostics(SQL_HANDLE_DBC, d->dbc, &state, &native);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        throw DbError(QStringLiteral("No se pudo abrir la conexión: ") + diag, state, native);
    }
    d->connected = true;
    if (ownInitStatement) {
        try {
            run(sqlModeStatement(), {});
            --g_statements;
        } catch (const DbError&) {
            close();
            throw;
        }
    }
    // The server's number for this session, so that after a lost reply the
    // next session can wait for this one to end on the server, and when the
    // server started (its numbers begin again after a restart). Part of
    // opening: not counted as a statement.
    const QString previousServer = d->server;
    const qlonglong previousStarted = serverStarted_;
    previousServerId_ = serverId_;
    serverId_ = 0;
    serverStarted_ = 0;
    d->server.clear();
    try {
        const RecordsetPtr rs = run(
            QStringLiteral("SELECT CONNECTION_ID(), CONCAT(@@hostname, ':', @@port), "
                           "UNIX_TIMESTAMP() - CAST(VARIABLE_VALUE AS SIGNED) FROM information_schema.GLOBAL_STATUS "
                           "WHERE VARIABLE_NAME = 'UPTIME'"),
            {});
        serverId_ = rs->field(0).toLongLong();
        d->server = rs->field(1).toString();
        serverStarted_ = rs->field(2).toLongLong();
        --g_statements;
        --g_prepares;
    } catch (const DbError&) {
        serverId_ = 0;
        serverStarted_ = 0;
        d->server.clear();
    }
    // A session's number is one server's own: when the same address now
    // reaches another server (a cluster's node that took over), or the
    // server restarted, the number of the session before names nothing
    // that could still run here.
    if (!onServerOf(Session{previousServerId_, previousServer, previousStarted}))
        previousServerId_ = 0;
}

Connection::Session Connection::session() const
{
    return Session{serverId_, d->server, serverStarted_};
}

bool Connection::onServerOf(const Session& s) const
{
    // The start is the server's clock less its uptime, both in whole
    // seconds: read twice it may differ by one.
    return !d->server.isEmpty() && d->server == s.server && std::llabs(serverStarted_ - s.started) <= 1;
}

bool Connection::waitForSessionEnd(const Session& s, int timeoutMs)
{
    if (s.id <= 0 || !onServerOf(s))
        return true;
    return waitForSessionEnd(s.id, timeoutMs);
}

bool Connection::waitForSessionEnd(qlonglong serverId, int timeoutMs)
{
    if (serverId <= 0)
        return true;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const RecordsetPtr rs =
            query(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {serverId});
        if (rs->field(0).toLongLong() == 0)
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

void Connection::reconnect()
{
    if (connStr_.isEmpty())
        throw DbError(QStringLiteral("No hay conexión con la base de datos"));
    try {
        openSession(loginTimeout_, statementTimeoutSeconds(ioTimeout_));
    } catch (const DbError&) {
        broken_ = true;  // the next statement tries again
        throw;
    }
}

void Connection::reconnectWithin(qint64 remainingMs)
{
    if (connStr_.isEmpty())
        throw DbError(QStringLiteral("No hay conexión con la base de datos"));
    // Opening a session may outlast its whole-second timeouts by a few
    // milliseconds of work of its own: that margin is kept out of the time
    // left, so the reconnection never ends past it.
    constexpr qint64 kMarginMs = 100;
    const int seconds = static_cast<int>(std::min<qint64>((remainingMs - kMarginMs) / 1000, 1 << 20));
    if (seconds < 1) {
        broken_ = true;
        throw DbError(QStringLiteral("Se agotó el tiempo límite de la conexión"), QStringLiteral("HYT00"));
    }
    try {
        openSession(loginTimeout_ > 0 ? std::min(loginTimeout_, seconds) : seconds,
                    ioTimeout_ > 0 ? std::min(statementTimeoutSeconds(ioTimeout_), seconds) : seconds);
    } catch (const DbError&) {
        broken_ = true;
        throw;
    }
}

void Connection::setCausalReads(bool on)
{
    try {
        execute(on ? QStringLiteral("SET SESSION wsrep_sync_wait = 1") : QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    } catch (const DbError& e) {
        // A server built without the cluster's support does not know the
        // setting (unknown system variable): its reads see every commit.
        if (e.nativeError() != 1193)
            throw;
    }
}

void Connection::prepareToSend()
{
    if (transactionLost_)
        throw DbError(QStringLiteral("La transacción se perdió con la conexión; no se envió la sentencia"),
                      QStringLiteral("08S01"));
    if (broken_)
        reconnect();
}

void Connection::lost(const DbError& e)
{
    if (!e.connectionLost())
        return;
    broken_ = true;
    if (inTransaction_) {
        inTransaction_ = false;
        transactionLost_ = true;
    }
}

bool Connection::isOpen() const { return d->connected; }

int Connection::preparedStatementCount() const { return static_cast<int>(d->prepared.size()); }

void Connection::close()
{
    d->freePrepared();
    d->direct.clear();
    if (d->dbc != SQL_NULL_HDBC) {
        if (d->connected)
            SQLDisconnect(d->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    }
    d->dbc = SQL_NULL_HDBC;
    d->connected = false;
    broken_ = false;
    inTransaction_ = false;
    transactionLost_ = false;
}

QString traceText(const QString& sql, const Params& params)
{
    const bool statementHasSecrets = secretStatement().match(sql).hasMatch();
    QString out;
    size_t next = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            out += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            quote = ch;
            out += ch;
            continue;
        }
        if (ch != QLatin1Char('?')) {
            out += ch;
            continue;
        }
        // The identifier this placeholder is compared with or assigned to.
        int j = i - 1;
        while (j >= 0 && sql.at(j).isSpace())
            --j;
        while (j >= 0 && QStringLiteral("=<>!").contains(sql.at(j)))
            --j;
        while (j >= 0 && sql.at(j).isSpace())
            --j;
        int end = j + 1;
        while (j >= 0 && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') || sql.at(j) == QLatin1Char('.') || sql.at(j) == QLatin1Char('`')))
            --j;
        const QString ident = sql.mid(j + 1, end - j - 1);
        const bool identIsName = !ident.isEmpty() && !ident.at(0).isDigit()
            && ident.compare(QStringLiteral("VALUES"), Qt::CaseInsensitive) != 0;
        bool secret = identIsName ? secretName().match(ident).hasMatch() : statementHasSecrets;
        if (next < params.size()) {
            const Param& p = params[next++];
            secret = secret || p.secret;
            if (secret)
                out += QStringLiteral("<oculto>");
            else if (p.value.isNull())
                out += QStringLiteral("NULL");
            else if (p.value.typeId() == QMetaType::QByteArray)
                out += QStringLiteral("0x") + QString::fromLatin1(p.value.toByteArray().toHex());
            else
                out += QLatin1Char('\'') + QString::fromUtf8(variantToBytes(p.value)) + QLatin1Char('\'');
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {

struct Statement {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~Statement()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

struct BoundValue {
    QByteArray data;
    SQLLEN indicator = 0;
};

}  // namespace

RecordsetPtr Connection::query(const QString& sql, const Params& params)
{
    prepareToSend();
    try {
        return run(sql, params);
    } catch (const DbError& e) {
        lost(e);
        throw;
    }
}

namespace {

// Longest text of a write that is prepared: longer ones are built for one
// action (a list of rows) and are sent directly.
constexpr qsizetype kMaxPreparedWrite = 4096;

// A call of a procedure of the schema: a whole step of a clerk's action.
bool callsProcedure(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*CALL\\s"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Whether a statement is prepared on its connection before its first
// execution and kept for the next ones: every statement that returns rows,
// every call of a procedure, and every write with values (sent directly,
// the connector would prepare, execute and close it on the server each
// time). A text of several statements, or one without values, goes
// directly: one round trip.
// The close of a statement sent directly is the one request the server
// never answers: a link lost at it goes unseen, and the next action finds
// the connection dead and cannot tell its own request from one lost on the
// way. A procedure kept prepared ends its step with the server's answer,
// so a link lost anywhere in it is seen by the action it belongs to.
bool preparedFirst(const QString& sql, const QByteArray& text, const Params& params)
{
    if (returnsRows(sql) || callsProcedure(sql))
        return true;
    return !params.empty() && text.size() <= kMaxPreparedWrite && !text.contains(';');
}

}  // namespace

RecordsetPtr Connection::run(const QString& sql, const Params& params)
{
    if (!d->connected)
        throw DbError(QStringLiteral("No hay conexión con la base de datos"));
    if (traceOn())
        std::fprintf(stderr, "SQL: %s\n", traceText(sql, params).toUtf8().constData());

    const QByteArray text = sql.toUtf8();
    if (Impl::Prepared* p = d->find(sql))
        return runPrepared(p->h, text, params, &p->columns);
    // A statement that returns rows is always prepared: the connector's
    // direct execution crashes the program when the network drops while a
    // result's column descriptions arrive, its prepared execution reports
    // the loss.
    if (preparedFirst(sql, text, params) && !d->direct.contains(sql)) {
        if (Impl::Prepared* p = d->prepare(sql, text))
            return runPrepared(p->h, text, params, &p->columns);
    }
    Statement st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, d->dbc, &st.h)))
        fail(SQL_HANDLE_DBC, d->dbc, QStringLiteral("No se pudo preparar la sentencia"));
    return fetch(st.h, false, text, params, nullptr);
}

RecordsetPtr Connection::runPrepared(void* handle, const QByteArray& text, const Params& params,
                                     std::shared_ptr<const Recordset::Columns>* columns)
{
    const SQLHSTMT h = static_cast<SQLHSTMT>(handle);
    SQLFreeStmt(h, SQL_CLOSE);
    SQLFreeStmt(h, SQL_RESET_PARAMS);
    try {
        return fetch(h, true, text, params, columns);
    } catch (const DbError&) {
        // A kept statement that failed is prepared anew next time.
        d->forget(h);
        throw;
    }
}

namespace {

// Binds the values of a statement; `bound` holds their bytes until it is
// executed.
void bindParams(SQLHSTMT h, const Params& params, std::vector<BoundValue>& bound)
{
    bound.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i].value;
        BoundValue& b = bound[i];
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        if (v.isNull()) {
            b.indicator = SQL_NULL_DATA;
        } else if (v.typeId() == QMetaType::QByteArray) {
            b.data = v.toByteArray();
            b.indicator = b.data.size();
            cType = SQL_C_BINARY;
            sqlType = b.data.size() > 255 ? SQL_LONGVARBINARY : SQL_VARBINARY;
        } else {
            b.data = variantToBytes(v);
            b.indicator = b.data.size();
            // Numbers, dates and times travel as their text: the server
            // reads them exactly, and no binary conversion can round a
            // decimal.
            sqlType = b.data.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
        }
        if (b.data.isEmpty())
            b.data.reserve(1);
        const SQLRETURN rc = SQLBindParameter(
            h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType, sqlType,
            static_cast<SQLULEN>(std::max<qsizetype>(b.data.size(), 1)), 0,
            b.data.data(), static_cast<SQLLEN>(b.data.size()), &b.indicator);
        if (!SQL_SUCCEEDED(rc))
            fail(SQL_HANDLE_STMT, h, QStringLiteral("No se pudo enlazar el parámetro %1").arg(i + 1));
    }
}

}  // namespace

std::shared_ptr<const Recordset::Columns> Connection::describe(void* handle, int ncols,
                                                               std::shared_ptr<const Recordset::Columns>* known)
{
    const SQLHSTMT h = static_cast<SQLHSTMT>(handle);
    SQLCHAR name[256] = {0};
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    // The same statement mostly describes its result as it did the last
    // time: then the description is shared, nothing is built again.
    if (known && *known && static_cast<int>((*known)->list.size()) == ncols) {
        bool same = true;
        for (SQLSMALLINT c = 0; c < ncols && same; ++c) {
            const Recordset::Column& col = (*known)->list[c];
            same = SQL_SUCCEEDED(SQLDescribeCol(h, c + 1, name, sizeof name, &nameLen, &type, &size, &digits, &nullable))
                && type == col.sqlType
                && QByteArrayView(reinterpret_cast<const char*>(name), std::min<SQLSMALLINT>(nameLen, sizeof name - 1)) == col.rawName;
        }
        if (same)
            return *known;
    }
    auto columns = std::make_shared<Recordset::Columns>();
    columns->list.resize(ncols);
    for (SQLSMALLINT c = 0; c < ncols; ++c) {
        name[0] = 0;
        nameLen = 0;
        SQLDescribeCol(h, c + 1, name, sizeof name, &nameLen, &type, &size, &digits, &nullable);
        Recordset::Column& col = columns->list[c];
        col.rawName = QByteArray(reinterpret_cast<const char*>(name), std::min<SQLSMALLINT>(nameLen, sizeof name - 1));
        col.name = QString::fromUtf8(col.rawName);
        col.sqlType = type;
        col.binary = isBinaryType(type);
        const QString key = col.name.toCaseFolded();
        if (!columns->byName.contains(key))
            columns->byName.insert(key, c);
    }
    if (known)
        *known = columns;
    return columns;
}

RecordsetPtr Connection::fetch(void* handle, bool prepared, const QByteArray& text, const Params& params,
                               std::shared_ptr<const Recordset::Columns>* columns)
{
    const SQLHSTMT h = static_cast<SQLHSTMT>(handle);
    std::vector<BoundValue> bound;
    bindParams(h, params, bound);

    ++g_statements;
    aboutToWait();
    SQLRETURN rc = prepared ? SQLExecute(h)
                            : SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                            static_cast<SQLINTEGER>(text.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        fail(SQL_HANDLE_STMT, h, QStringLiteral("Error en la sentencia"));

    auto rs = std::make_shared<Recordset>();

    SQLSMALLINT ncols = 0;
    SQLNumResultCols(h, &ncols);
    if (ncols == 0) {
        SQLLEN count = 0;
        if (rc != SQL_NO_DATA)
            SQLRowCount(h, &count);
        rs->rowsAffected_ = count;
        rs->open_ = false;
        return rs;
    }
    rs->columns_ = describe(h, ncols, columns);
    readRows(h, *rs);
    // What follows the result: a procedure's status, or its failure after
    // the rows (a later statement of it refused, or the connection lost
    // before its last answer). A failure there fails the statement.
    for (;;) {
        const SQLRETURN more = SQLMoreResults(h);
        if (more == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(more))
            fail(SQL_HANDLE_STMT, h, QStringLiteral("Error al terminar la sentencia"));
    }
    if (prepared)
        SQLFreeStmt(h, SQL_CLOSE);
    rs->open_ = true;
    rs->pos_ = 0;
    return rs;
}

namespace {

// The most bytes a value of a column can take as text (as bytes for a
// binary column), with room for the driver's closing zero, from the
// driver's description of the column; 0 when it has no such bound that is
// small (long texts and bytes, types without a fixed text).
SQLLEN boundWidth(SQLHSTMT h, SQLUSMALLINT column, SQLSMALLINT type)
{
    SQLLEN display = 0, octets = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(h, column, SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &display)))
        display = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(h, column, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octets)))
        octets = 0;
    const SQLLEN described = std::max(display, octets);
    switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return 32;  // 20 digits and a sign at most
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return 512;  // room for any double written out in full
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return std::max<SQLLEN>(64, described + 8);
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return described > 0 && described <= 100 ? described + 8 : 0;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Up to four bytes a character in UTF-8.
        return described > 0 && described <= 256 ? 4 * described + 1 : 0;
    case SQL_BINARY:
    case SQL_VARBINARY:
        return described > 0 && described <= 1024 ? described : 0;
    default:
        return 0;
    }
}

// Results of at least this many rows are read by blocks of rows.
constexpr SQLLEN kBlockFrom = 64;
// The buffers of one block, about.
constexpr SQLLEN kBlockBytes = 256 * 1024;

}  // namespace

void Connection::readRows(void* handle, Recordset& rs)
{
    // Reads the rows a block at a time into arrays bound to the columns;
    // false, with nothing read, when a column has no small bound width or the
    // driver refuses the binding.
    const auto readBlocks = [](SQLHSTMT h, Recordset& rs, SQLLEN rowsKnown) -> bool {
        const std::vector<Recordset::Column>& cols = rs.columns_->list;
        const SQLSMALLINT ncols = static_cast<SQLSMALLINT>(cols.size());
        std::vector<SQLLEN> widths(static_cast<size_t>(ncols));
        SQLLEN rowWidth = 0;
        for (SQLSMALLINT c = 0; c < ncols; ++c) {
            widths[c] = boundWidth(h, static_cast<SQLUSMALLINT>(c + 1), cols[c].sqlType);
            if (widths[c] <= 0)
                return false;
            rowWidth += widths[c] + static_cast<SQLLEN>(sizeof(SQLLEN));
        }
        const SQLULEN blockRows = static_cast<SQLULEN>(std::clamp<SQLLEN>(kBlockBytes / std::max<SQLLEN>(rowWidth, 1), 1, 1024));

        // Each column bound to an array of its values, one block of rows per
        // fetch; the statement is left as it was found (one row a fetch,
        // nothing bound) whatever happens, since a kept statement runs again.
        SQLULEN fetched = 0;
        std::vector<SQLUSMALLINT> status(blockRows);
        struct Restore {
            SQLHSTMT h;
            ~Restore()
            {
                SQLFreeStmt(h, SQL_UNBIND);
                SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
                SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
                SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
            }
        } restore{h};
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0)))
            return false;
        std::vector<std::vector<char>> values(static_cast<size_t>(ncols));
        std::vector<std::vector<SQLLEN>> lengths(static_cast<size_t>(ncols));
        for (SQLSMALLINT c = 0; c < ncols; ++c) {
            values[c].resize(blockRows * static_cast<SQLULEN>(widths[c]));
            lengths[c].resize(blockRows);
            if (!SQL_SUCCEEDED(SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), cols[c].binary ? SQL_C_BINARY : SQL_C_CHAR,
                                          values[c].data(), widths[c], lengths[c].data())))
                return false;
        }

        QByteArray& store = rs.store_;
        std::vector<Recordset::Cell>& cells = rs.cells_;
        bool sized = false;
        for (;;) {
            fetched = 0;
            const SQLRETURN rc = SQLFetch(h);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                fail(SQL_HANDLE_STMT, h, QStringLiteral("Error al leer el resultado"));
            for (SQLULEN r = 0; r < fetched; ++r) {
                if (status[r] == SQL_ROW_NOROW)
                    continue;
                if (status[r] == SQL_ROW_ERROR)
                    fail(SQL_HANDLE_STMT, h, QStringLiteral("Error al leer el resultado"));
                for (SQLSMALLINT c = 0; c < ncols; ++c) {
                    const SQLLEN n = lengths[c][r];
                    if (n == SQL_NULL_DATA) {
                        cells.push_back({0, Recordset::kNull});
                        continue;
                    }
                    // A value longer than its column's description is never
                    // kept cut short.
                    if (n < 0 || n > widths[c] - (cols[c].binary ? 0 : 1))
                        throw DbError(QStringLiteral("Error al leer la columna %1: el valor no cabe en su ancho").arg(cols[c].name));
                    const qsizetype start = store.size();
                    if (start > std::numeric_limits<quint32>::max() - n)
                        throw DbError(QStringLiteral("El resultado es demasiado grande para leerlo entero"));
                    store.append(values[c].data() + r * static_cast<SQLULEN>(widths[c]), static_cast<qsizetype>(n));
                    cells.push_back({static_cast<quint32>(start), static_cast<qint32>(n)});
                }
                ++rs.rowCount_;
            }
            // The first block tells about how many bytes the rows take:
            // the store is given room for all of them at once, so the bytes
            // read are not copied again each time it would grow.
            if (!sized && rowsKnown > rs.rowCount_ && rs.rowCount_ > 0) {
                sized = true;
                const double perRow = double(store.size()) / rs.rowCount_;
                const double wanted = perRow * double(rowsKnown) * 1.125 + 4096;
                if (wanted < double(std::numeric_limits<quint32>::max()))
                    store.reserve(static_cast<qsizetype>(wanted));
            }
        }
        return true;
    };

    // Every value is read straight into the result's one byte store, and
    // each row adds its cells to one array: both grow by doubling, so a
    // result of many rows takes a few allocations. A long result whose
    // columns all have a small bound width is fetched a block of rows at a
    // time into bound arrays, otherwise value by value.
    const SQLHSTMT h = static_cast<SQLHSTMT>(handle);
    const std::vector<Recordset::Column>& cols = rs.columns_->list;
    const SQLSMALLINT ncols = static_cast<SQLSMALLINT>(cols.size());
    constexpr qsizetype kRoom = 8192;  // bytes offered to the driver at a time
    QByteArray& store = rs.store_;
    std::vector<Recordset::Cell>& cells = rs.cells_;
    SQLLEN rowsKnown = 0;
    if (SQL_SUCCEEDED(SQLRowCount(h, &rowsKnown)) && rowsKnown > 0 && rowsKnown < (1 << 24))
        cells.reserve(static_cast<size_t>(rowsKnown) * cols.size());
    if (rowsKnown >= kBlockFrom && readBlocks(h, rs, rowsKnown)) {
        if (store.capacity() - store.size() > store.size() / 4 + kRoom)
            store.squeeze();
        return;
    }
    for (;;) {
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            fail(SQL_HANDLE_STMT, h, QStringLiteral("Error al leer el resultado"));
        for (SQLSMALLINT c = 0; c < ncols; ++c) {
            const bool binary = cols[c].binary;
            const SQLSMALLINT cType = binary ? SQL_C_BINARY : SQL_C_CHAR;
            const qsizetype start = store.size();
            if (start > std::numeric_limits<quint32>::max() - kRoom)
                throw DbError(QStringLiteral("El resultado es demasiado grande para leerlo entero"));
            Recordset::Cell cell{static_cast<quint32>(start), 0};
            for (;;) {
                const qsizetype at = store.size();
                store.resize(at + kRoom);
                SQLLEN ind = 0;
                const SQLRETURN g = SQLGetData(h, c + 1, cType, store.data() + at, static_cast<SQLLEN>(kRoom), &ind);
                if (g == SQL_NO_DATA || ind == SQL_NULL_DATA || !SQL_SUCCEEDED(g))
                    store.resize(at);
                if (g == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(g))
                    fail(SQL_HANDLE_STMT, h, QStringLiteral("Error al leer la columna %1").arg(cols[c].name));
                if (ind == SQL_NULL_DATA) {
                    cell.size = Recordset::kNull;
                    break;
                }
                const qsizetype room = kRoom - (binary ? 0 : 1);
                const qsizetype got = (ind == SQL_NO_TOTAL || ind > room) ? room : static_cast<qsizetype>(ind);
                store.resize(at + got);
                if (g == SQL_SUCCESS)
                    break;
            }
            if (cell.size != Recordset::kNull)
                cell.size = static_cast<qint32>(store.size() - start);
            cells.push_back(cell);
        }
        ++rs.rowCount_;
    }
    // Growing by doubling can leave much unused: give it back.
    if (store.capacity() - store.size() > store.size() / 4 + kRoom)
        store.squeeze();
}

qlonglong Connection::execute(const QString& sql, const Params& params)
{
    return query(sql, params)->rowsAffected();
}

qlonglong Connection::lastInsertId()
{
    RecordsetPtr rs = query(QStringLiteral("SELECT LAST_INSERT_ID()"));
    return rs->field(0).toLongLong();
}

void Connection::beginTransaction()
{
    prepareToSend();
    if (inTransaction_)
        throw DbError(QStringLiteral("Ya hay una transacción abierta en esta conexión"));
    execute(QStringLiteral("START TRANSACTION"));
    inTransaction_ = true;
}

void Connection::commit()
{
    if (transactionLost_) {
        transactionLost_ = false;
        throw DbError(QStringLiteral("La transacción se perdió con la conexión; no se guardó nada"),
                      QStringLiteral("08S01"));
    }
    inTransaction_ = false;
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    inTransaction_ = false;
    if (transactionLost_ || broken_) {
        // The server ended the transaction when it lost the connection.
        transactionLost_ = false;
        return;
    }
    if (d->connected)
        execute(QStringLiteral("ROLLBACK"));
}

RecordsetPtr Connection::queryBeginningTransaction(const QString& sql, const Params& params)
{
    prepareToSend();
    if (inTransaction_)
        throw DbError(QStringLiteral("Ya hay una transacción abierta en esta conexión"));
    inTransaction_ = true;
    return query(sql, params);
}

RecordsetPtr Connection::queryEndingTransaction(const QString& sql, const Params& params)
{
    if (transactionLost_) {
        transactionLost_ = false;
        throw DbError(QStringLiteral("La transacción se perdió con la conexión; no se guardó nada"),
                      QStringLiteral("08S01"));
    }
    if (!inTransaction_)
        throw DbError(QStringLiteral("No hay una transacción abierta en esta conexión"));
    RecordsetPtr rs = query(sql, params);
    inTransaction_ = false;
    return rs;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(const ConnectionPtr& conn) : Transaction(*conn) {}

Transaction::Transaction(Connection& conn) : conn_(conn)
{
    // Inside a transaction already open on this connection the guard joins
    // it: the outer guard commits or rolls back the whole.
    if (conn_.inTransaction())
        done_ = true;
    else
        conn_.beginTransaction();
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        conn_.rollback();
    } catch (...) {
        // The connection is gone; the server rolls the transaction back.
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    conn_.commit();
}

}  // namespace db
