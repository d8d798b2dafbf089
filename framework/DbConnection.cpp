#include "framework/DbConnection.h"

#include <errmsg.h>
#include <mysql.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/CommitChecks.h"
#include "framework/DbErrorMessages.h"
#include "framework/Errors.h"
#include "framework/ServerWait.h"
#include "framework/SessionFacts.h"
#include "framework/Sql.h"
#include "framework/StatementCount.h"

namespace {
// Server errors that end the session: the connection is gone after them.
constexpr unsigned kServerShutdown = 1053;    // ER_SERVER_SHUTDOWN
constexpr unsigned kConnectionKilled = 1927;  // ER_CONNECTION_KILLED
// A cluster node's answer to a statement on a table while it is not part of the cluster.
constexpr unsigned kNodeNotReady = 1047;  // ER_UNKNOWN_COM_ERROR
// What a node may report for a statement its applier aborted (Fail).
constexpr unsigned kNoSuchTable = 1146;    // ER_NO_SUCH_TABLE
constexpr unsigned kNoSuchRoutine = 1305;  // ER_SP_DOES_NOT_EXIST
constexpr unsigned kDataTruncated = 1265;  // WARN_DATA_TRUNCATED
constexpr unsigned kDataTooLong = 1406;    // ER_DATA_TOO_LONG

// How long one wait for the socket lasts before the server-wait hook is called again.
constexpr int kWaitSliceMs = 50;

const char* kWaitCancelled = "The database server did not answer, and the wait for it was cancelled.";
const char* kNothingLost = "Nothing unsaved was lost.";
const char* kNotSaved = "The changes of this operation were not saved.";
const char* kSaveUnknown =
    "The server may have saved the changes of this operation before it stopped answering: look them up "
    "before you enter them again.";
const char* kBusy = "The database connection is busy waiting for the server.";

TServerWait gServerWait;
std::atomic<std::thread::id> gServerWaitThread;

// The state of a wait lives with the thread that waits: one call per connection waits at a time, and
// the events a wait processes run on its thread. A call of another connection may wait inside it.
thread_local const TDbConnection* tWaiting = nullptr;     // a call of it waits: no other may start
thread_local const TDbConnection* tCancelled = nullptr;   // the user gave its wait up; the socket is shut
thread_local const TDbConnection* tCommitting = nullptr;  // its commit is under way
thread_local const TDbConnection* tCommitLost = nullptr;  // lost while its commit was under way
thread_local bool tLongStatements = false;                // a TLongStatements scope lives
std::atomic<qint64> gStatementsSent{0};
std::mutex gStatementTextsLock;
QStringList* gStatementTexts = nullptr;

const char* kSessionSetup[] = {
    ("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,"
     "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"),
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci",
};

TFieldType TypeOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
        case MYSQL_TYPE_TINY:
            return f.length == 1 ? TFieldType::Boolean : TFieldType::Integer;
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            return TFieldType::Integer;
        case MYSQL_TYPE_BIT:
            return TFieldType::Boolean;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return TFieldType::Float;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return TFieldType::Decimal;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return TFieldType::Date;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return TFieldType::DateTime;
        default:
            return TFieldType::String;
    }
}

// Waits up to sliceMs for what the client library asked for (MYSQL_WAIT_READ ...); returns the
// events that came, 0 when none did.
int WaitForSocket(int socket, int status, int sliceMs)
{
    pollfd p{socket, 0, 0};
    if (status & MYSQL_WAIT_READ)
        p.events |= POLLIN;
    if (status & MYSQL_WAIT_WRITE)
        p.events |= POLLOUT;
    if (status & MYSQL_WAIT_EXCEPT)
        p.events |= POLLPRI;
    int n = 0;
    do
        n = poll(&p, 1, sliceMs);
    while (n < 0 && errno == EINTR);
    if (n == 0)
        return 0;
    // An error or a closed socket: the library's next read or write finds out what happened.
    if (n < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
        return status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
    int ready = 0;
    if (p.revents & POLLIN)
        ready |= MYSQL_WAIT_READ;
    if (p.revents & POLLOUT)
        ready |= MYSQL_WAIT_WRITE;
    if (p.revents & POLLPRI)
        ready |= MYSQL_WAIT_EXCEPT;
    return ready;
}

// The call under way then fails at once on the shut socket, and Fail reports the cancel.
void CancelWait(const TDbConnection* connection, MYSQL* handle)
{
    tCancelled = connection;
    ::shutdown(mysql_get_socket(handle), SHUT_RDWR);
}

enum class TProbe { Answers, Away, Stopped };
TProbe ProbeServer(const TDbConnection* connection);

// Runs one call of the client library without blocking: start() and resume(events) return what the
// library waits for (0 when the call is done). The wait goes in short slices, so that the server-wait
// hook keeps the program answering and the user can give a hung server up; the connection's own
// timeouts still end a wait that lasts too long.
// A statement's own waits (`statement`) go on past the read timeout inside a TLongStatements scope
// while the hook keeps the user able to stop them. So do a save's (a statement of a unit with
// changes, or its commit) while the server still answers a connection of its own: the save waits
// behind the server's own work (a lock, a cluster node's certification), not for a server that went.
template <typename Start, typename Resume>
void Await(const TDbConnection* connection, MYSQL* handle, Start&& start, Resume&& resume, bool statement = false)
{
    int status = start();
    if (status == 0)
        return;
    using TClock = std::chrono::steady_clock;
    const auto began = TClock::now();
    auto waited = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - began).count(); };
    const bool hooked = std::this_thread::get_id() == gServerWaitThread.load() && gServerWait;
    const bool unlimited = statement && hooked && tLongStatements;
    auto deadline = [&](int waitStatus) {
        return (waitStatus & MYSQL_WAIT_TIMEOUT) && !unlimited
                   ? TClock::now() + std::chrono::milliseconds(mysql_get_timeout_value_ms(handle))
                   : TClock::time_point::max();
    };
    bool reported = false;
    // Put back however the wait ends: a hook that throws must not leave the connection busy.
    struct TWaiting
    {
        const TDbConnection* outer = tWaiting;
        ~TWaiting() { tWaiting = outer; }
    } waiting;
    tWaiting = connection;
    auto timeoutAt = deadline(status);
    while (status != 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timeoutAt - TClock::now()).count();
        int ready = WaitForSocket(mysql_get_socket(handle), status,
                                  static_cast<int>(std::clamp<qint64>(left, 0, kWaitSliceMs)));
        if (ready == 0) {
            if (TClock::now() < timeoutAt && tCancelled != connection) {
                if (hooked && gServerWait) {
                    reported = true;
                    if (!gServerWait(waited(), false))
                        CancelWait(connection, handle);
                }
                continue;
            }
            const bool saving = (statement && connection->HasPendingWrites()) || tCommitting == connection;
            if (hooked && saving && tCancelled != connection) {
                const TProbe probe = ProbeServer(connection);
                if (probe == TProbe::Stopped)
                    CancelWait(connection, handle);
                if (probe != TProbe::Away) {
                    timeoutAt = deadline(status);
                    continue;
                }
            }
            ready = MYSQL_WAIT_TIMEOUT;
        }
        status = resume(ready);
        timeoutAt = deadline(status);
    }
    tWaiting = waiting.outer;
    // A wait inside another one (the probe of ProbeServer) leaves the window to the outer wait.
    if (reported && gServerWait && !waiting.outer)
        gServerWait(waited(), true);
}

// Whether a connection of its own reaches the server and finds it ready for work (a cluster node
// in the cluster). Its waits call the hook too: the user may stop waiting meanwhile.
TProbe ProbeServer(const TDbConnection* connection)
{
    const TDbConnection* committing = tCommitting;  // the probe's own failure must not clear it
    TProbe result = TProbe::Answers;
    {
        TDbConnection probe;
        probe.SetParams(connection->Params());
        probe.SetConnectTimeout(connection->ConnectTimeout());
        probe.SetIoTimeout(std::min(connection->IoTimeout(), TDbConnection::kDefaultConnectTimeout));
        try {
            probe.Connect();
        } catch (const EDatabaseWaitCancelled&) {
            result = TProbe::Stopped;
        } catch (const EAppError&) {
            result = TProbe::Away;
        }
    }
    tCommitting = committing;
    return result;
}

MYSQL_RES* StoreResult(const TDbConnection* connection, MYSQL* handle)
{
    MYSQL_RES* result = nullptr;
    Await(
        connection, handle, [&] { return mysql_store_result_start(&result, handle); },
        [&](int ready) { return mysql_store_result_cont(&result, handle, ready); }, true);
    return result;
}

int NextResult(const TDbConnection* connection, MYSQL* handle)
{
    int status = 0;
    Await(
        connection, handle, [&] { return mysql_next_result_start(&status, handle); },
        [&](int ready) { return mysql_next_result_cont(&status, handle, ready); }, true);
    return status;
}

// An unbuffered result reads what is left of it from the server first.
void FreeResult(const TDbConnection* connection, MYSQL* handle, MYSQL_RES* result)
{
    Await(
        connection, handle, [&] { return mysql_free_result_start(result); },
        [&](int ready) { return mysql_free_result_cont(result, ready); }, true);
}

bool Query(const TDbConnection* connection, MYSQL* handle, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    int failed = 0;
    Await(
        connection, handle,
        [&] {
            return mysql_real_query_start(&failed, handle, text.constData(), static_cast<unsigned long>(text.size()));
        },
        [&](int ready) { return mysql_real_query_cont(&failed, handle, ready); }, true);
    return failed == 0;
}

// Every row of every result of a statement, for error texts and notes: its failure gives no rows.
QList<QStringList> ReadRows(const TDbConnection* connection, MYSQL* handle, const QString& sql)
{
    QList<QStringList> rows;
    if (!handle || tCancelled == connection || !Query(connection, handle, sql))
        return rows;
    for (;;) {
        if (MYSQL_RES* result = StoreResult(connection, handle)) {
            const unsigned columns = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                QStringList values;
                for (unsigned i = 0; i < columns; ++i)
                    values << (row[i] ? QString::fromUtf8(row[i]) : QString());
                rows << values;
            }
            mysql_free_result(result);
        }
        if (NextResult(connection, handle) != 0)
            break;
    }
    return rows;
}
}  // namespace

void SetServerWait(TServerWait wait)
{
    gServerWait = std::move(wait);
    gServerWaitThread = std::this_thread::get_id();
}

bool IsCommitOutcomeUnknown(const TDbConnection& connection)
{
    return tCommitLost == &connection;
}

TLongStatements::TLongStatements() : fOuter(tLongStatements)
{
    tLongStatements = true;
}

TLongStatements::~TLongStatements()
{
    tLongStatements = fOuter;
}

bool TLongStatements::Active()
{
    return tLongStatements;
}

qint64 StatementsSent()
{
    return gStatementsSent.load();
}

void RecordStatementTexts(QStringList* texts)
{
    const std::lock_guard<std::mutex> lock(gStatementTextsLock);
    gStatementTexts = texts;
}

bool TDbConnection::IsReadStatement(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW")) ||
           head.startsWith(QLatin1String("SET ")) || head.startsWith(QLatin1String("DESCRIBE"));
}

TDbConnection::TDbConnection() = default;

TDbConnection::~TDbConnection()
{
    if (fEnding.joinable())
        fEnding.join();
    TCommitChecks::Forget(*this);
    if (tCommitLost == this)
        tCommitLost = nullptr;
    Disconnect();
}

void TDbConnection::SetParams(const TConnectionParams& params)
{
    fParams = params;
}

void TDbConnection::Fail()
{
    if (tCancelled == this) {
        // The user gave up a server that did not answer: the connection goes, and the server rolls
        // the transaction back, except a commit that may have reached it.
        const char* lost = !fPendingWrites ? kNothingLost : tCommitting == this ? kSaveUnknown : kNotSaved;
        tCancelled = tCommitting = nullptr;
        fPendingWrites = fPendingBefore = false;  // the user is told
        mysql_close(fHandle);
        fHandle = nullptr;
        EndLostSessionAside();
        throw EDatabaseWaitCancelled(QString::fromLatin1(kWaitCancelled) + QLatin1Char(' ') +
                                     QString::fromLatin1(lost));
    }
    const bool committing = tCommitting == this;
    if (committing)
        tCommitting = nullptr;
    const unsigned code = mysql_errno(fHandle);
    const QString raw = QString::fromUtf8(mysql_error(fHandle));
    const QString sqlState = QString::fromLatin1(mysql_sqlstate(fHandle));
    // A cluster node that left the cluster (shutting down, cut off) answers every statement on a
    // table with kNodeNotReady until it closes the connection: it is a server that went away.
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_CONNECTION_ERROR ||
        code == kConnectionKilled || code == kServerShutdown || code == kNodeNotReady) {
        // The server dropped the transaction, and the statement under way with it: only what ran
        // before it is lost.
        fPendingWrites = fPendingBefore;
        if (committing)
            tCommitLost = this;
        mysql_close(fHandle);
        fHandle = nullptr;
        EndLostSessionAside();
        throw EDatabaseError(code, raw);
    }
    const QString message =
        TDbErrorMessages::Message(code, sqlState, raw, fStatement, [this](const QString& sql) { return LookUp(sql); });
    EDatabaseError error(code, message, raw);
    // A node whose applier aborts a stored routine of this session while the routine opens its
    // tables may report a table or routine of the schema as missing, and go on reporting it to this
    // session after the rollback: the unit runs again, on a new session (UnitRun::RenewSession).
    if (fOnCluster && (code == kNoSuchTable || code == kNoSuchRoutine))
        error.SetAbortedByCluster();
    throw error;
}

// A read for an error text: bypasses Run and Fail, so that its own failure only gives no answer.
QStringList TDbConnection::LookUp(const QString& sql)
{
    QStringList values;
    for (const QStringList& row : ReadRows(this, fHandle, sql))
        if (!row.isEmpty() && !row.first().isNull())
            values << row.first();
    return values;
}

void TDbConnection::Connect()
{
    if (tWaiting == this || fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC, QString::fromLatin1(kBusy));
    Disconnect();
    fThreadId = 0;
    fServer.clear();
    if (tCancelled == this)
        tCancelled = nullptr;
    if (tCommitLost == this)
        tCommitLost = nullptr;
    fHandle = mysql_init(nullptr);
    if (!fHandle)
        throw EDatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Out of memory."));
    mysql_options(fHandle, MYSQL_OPT_NONBLOCK, nullptr);
    mysql_options(fHandle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned timeout = static_cast<unsigned>(std::max(1, fConnectTimeoutSec));
    mysql_options(fHandle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    const unsigned io = static_cast<unsigned>(std::max(1, fIoTimeoutSec));
    mysql_options(fHandle, MYSQL_OPT_READ_TIMEOUT, &io);
    mysql_options(fHandle, MYSQL_OPT_WRITE_TIMEOUT, &io);
    const QByteArray host = fParams.host.toUtf8(), user = fParams.user.toUtf8(), password = fParams.password.toUtf8(),
                     database = fParams.database.toUtf8();
    MYSQL* connected = nullptr;
    MYSQL* h = fHandle;
    Await(
        this, h,
        [&] {
            return mysql_real_connect_start(&connected, h, host.constData(), user.constData(),
                                            fParams.password.isEmpty() ? nullptr : password.constData(),
                                            database.isEmpty() ? nullptr : database.constData(),
                                            static_cast<unsigned>(fParams.port), nullptr, CLIENT_MULTI_RESULTS);
        },
        [&](int ready) { return mysql_real_connect_cont(&connected, h, ready); });
    if (!connected) {
        if (tCancelled == this)
            Fail();
        const unsigned code = mysql_errno(fHandle);
        const QString message = QString::fromUtf8(mysql_error(fHandle));
        mysql_close(fHandle);
        fHandle = nullptr;
        throw EDatabaseError(code, message);
    }
    try {
        for (const char* statement : kSessionSetup)
            ExecSQL(QString::fromLatin1(statement));
        my_bool failed = 0;
        Await(
            this, h, [&] { return mysql_autocommit_start(&failed, h, 0); },
            [&](int ready) { return mysql_autocommit_cont(&failed, h, ready); });
        if (failed)
            Fail();
        // Quote doubling is a complete escape only under this mode; refuse to work without it. The
        // server's start comes along (the statement's time less its uptime, both taken at the
        // statement's start, so exact to the second): it tells this server from one started again
        // on the same host and port, which gives the same session ids anew.
        auto mode = Open(
            QStringLiteral("SELECT @@SESSION.sql_mode AS mode, CONCAT(@@hostname, ':', @@port, ':', UNIX_TIMESTAMP() - "
                           "(SELECT CAST(VARIABLE_VALUE AS UNSIGNED) FROM information_schema.GLOBAL_STATUS WHERE "
                           "VARIABLE_NAME = 'UPTIME')) AS server"));
        if (!mode->FieldByName(QStringLiteral("mode")).AsString().contains(QLatin1String("NO_BACKSLASH_ESCAPES")))
            throw EDatabaseError(0, QStringLiteral("The database server does not accept NO_BACKSLASH_ESCAPES."));
        // A cluster node that is still joining (or cut off from the others) takes the connection but
        // refuses every statement on a table; the connection waits for it as for a server that is away.
        fOnCluster =
            Open(QStringLiteral("SELECT @@wsrep_on AS isOn"))->FieldByName(QStringLiteral("isOn")).AsInteger() != 0;
        if (fOnCluster) {
            auto ready = Open(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'"));
            if (ready->Eof() || ready->Fields(1).AsString().compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
                throw EDatabaseError(kNodeNotReady, QStringLiteral("The database server is not ready yet."));
        }
        fThreadId = mysql_thread_id(fHandle);
        fServer = mode->FieldByName(QStringLiteral("server")).AsString();
        EndLostSession();
    } catch (...) {
        Disconnect();
        throw;
    }
    fPendingWrites = false;
}

// Ends the session `lost` of the server `server` when that server still runs, whatever the session
// runs. It is found by its id alone: while a stored routine runs, the server shows the routine's
// inner statement and its definer's user and host, not the session's. The server's own check keeps
// the kill to the program's sessions: a user without the right to end others' sessions (CONNECTION
// ADMIN or SUPER) is refused one that runs a routine of another definer, and the session runs on.
void TDbConnection::EndSession(unsigned long lost, const QString& server)
{
    if (lost == 0 || server.isEmpty() || server != fServer || lost == fThreadId)
        return;
    try {
        ExecSQL(TSql::Fill("KILL CONNECTION %d", {TSql::Int(static_cast<qint64>(lost))}));
    } catch (const EAppError&) {
        // It ended meanwhile, or the kill was refused. From aside, a server that cannot be reached
        // leaves the session to the reconnection, which holds its id.
    }
}

// A statement that outlasted the read timeout still runs on the server after the client gave its
// session up; a read run again after the reconnection would otherwise pile a second copy on it.
void TDbConnection::EndLostSession()
{
    const unsigned long lost = std::exchange(fLostThreadId, 0);
    EndSession(lost, std::exchange(fLostServer, QString()));
}

// The user may stop waiting and never reconnect: the lost session is ended at once from a
// connection of its own, on a thread of its own, so that a server that does not answer keeps
// nobody waiting. The id stays for the reconnection, which ends the session should this fail.
void TDbConnection::EndLostSessionAside()
{
    if (fThreadId == 0 || fServer.isEmpty())
        return;
    fLostThreadId = std::exchange(fThreadId, 0);
    fLostServer = fServer;
    if (fEnding.joinable())
        fEnding.join();
    fEnding = std::thread([params = fParams, timeout = fConnectTimeoutSec, io = fIoTimeoutSec, lost = fLostThreadId,
                           server = fLostServer] {
        TDbConnection aside;
        aside.SetParams(params);
        aside.SetConnectTimeout(timeout);
        aside.SetIoTimeout(io);
        try {
            aside.Connect();
        } catch (const EAppError&) {
            return;
        }
        aside.EndSession(lost, server);
    });
}

void TDbConnection::Disconnect()
{
    if (!fHandle)
        return;
    // From an event that a wait of this connection processes: the waiting call ends on the shut
    // socket and closes the connection itself.
    if (tWaiting == this) {
        CancelWait(this, fHandle);
        return;
    }
    mysql_close(fHandle);
    fHandle = nullptr;
}

bool TDbConnection::Ping()
{
    if (!fHandle)
        return false;
    if (tWaiting == this || fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC, QString::fromLatin1(kBusy));
    int failed = 0;
    MYSQL* h = fHandle;
    Await(
        this, h, [&] { return mysql_ping_start(&failed, h); },
        [&](int ready) { return mysql_ping_cont(&failed, h, ready); });
    if (failed != 0) {
        if (tCancelled == this)
            Fail();
        Disconnect();
        return false;
    }
    return true;
}

void TDbConnection::Commit()
{
    if (!fHandle)
        throw EDatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Not connected to the database server."));
    if (tWaiting == this || fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC, QString::fromLatin1(kBusy));
    fPendingBefore = fPendingWrites;
    my_bool failed = 0;
    MYSQL* h = fHandle;
    tCommitting = this;
    Await(
        this, h, [&] { return mysql_commit_start(&failed, h); },
        [&](int ready) { return mysql_commit_cont(&failed, h, ready); });
    if (failed)
        Fail();
    tCommitting = nullptr;
    fPendingWrites = false;
    TCommitChecks::Forget(*this);
    if (std::exchange(fFactsWritten, false))
        SessionFactsChanged();
}

void TDbConnection::Rollback()
{
    TCommitChecks::Forget(*this);
    if (std::exchange(fFactsWritten, false))
        SessionFactsChanged();
    fPendingWrites = fPendingBefore = false;
    if (!fHandle)
        return;
    if (tWaiting == this || fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC, QString::fromLatin1(kBusy));
    my_bool failed = 0;
    MYSQL* h = fHandle;
    Await(
        this, h, [&] { return mysql_rollback_start(&failed, h); },
        [&](int ready) { return mysql_rollback_cont(&failed, h, ready); });
    if (failed)
        Fail();
}

void TDbConnection::NoteSessionFactsWritten()
{
    fFactsWritten = true;
    SessionFactsChanged();
}

void TDbConnection::MarkWrite(const QString& sql)
{
    fPendingBefore = fPendingWrites;
    // Inside a transaction scope every statement belongs to the unit: the locks of a read and what
    // the functions it calls write are lost with the connection as surely as its writes.
    if (fDepth > 0 || !IsReadStatement(sql))
        fPendingWrites = true;
}

void TDbConnection::Run(const QString& sql)
{
    if (!fHandle)
        throw EDatabaseError(CR_SERVER_GONE_ERROR, QStringLiteral("Not connected to the database server."));
    // A statement sent while a result is still streaming in would break the protocol for both.
    if (fFetching)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC,
                             QStringLiteral("The database connection is busy loading a list."));
    if (tWaiting == this)
        throw EDatabaseError(CR_COMMANDS_OUT_OF_SYNC, QString::fromLatin1(kBusy));
    MarkWrite(sql);
    fStatement = sql;
    ++gStatementsSent;
    {
        const std::lock_guard<std::mutex> lock(gStatementTextsLock);
        if (gStatementTexts)
            gStatementTexts->append(sql);
    }
    if (!Query(this, fHandle, sql))
        Fail();
}

void TDbConnection::Drain()
{
    for (;;) {
        const int status = NextResult(this, fHandle);
        if (status > 0)
            Fail();
        if (status < 0)
            break;
        if (MYSQL_RES* result = StoreResult(this, fHandle))
            mysql_free_result(result);
        else if (mysql_field_count(fHandle) != 0)
            Fail();
    }
    // A text is stored whole or not at all. Strict mode refuses one too long for its column or
    // parameter, except when only blanks would be cut: the server then stores it cut, with a note.
    // The notes are read only when the statement left some.
    if (mysql_warning_count(fHandle) == 0 || IsReadStatement(fStatement))
        return;
    const QString statement = fStatement;
    for (const QStringList& warning : ReadRows(this, fHandle, QStringLiteral("SHOW WARNINGS"))) {
        if (warning.size() < 3 || warning[1].toUInt() != kDataTruncated)
            continue;
        const QString message =
            TDbErrorMessages::CutTextMessage(warning[2], statement, [this](const QString& sql) { return LookUp(sql); });
        if (message.isEmpty())
            continue;  // a number rounded to its decimals, a date without its time
        // Outside a unit, and with nothing written before it, the statement goes at once.
        if (fDepth == 0 && !fPendingBefore)
            Rollback();
        throw EDatabaseError(kDataTooLong, message, warning[2]);
    }
}

qint64 TDbConnection::ExecSQL(const QString& sql)
{
    Run(sql);
    qint64 affected = 0;
    if (MYSQL_RES* result = StoreResult(this, fHandle))
        mysql_free_result(result);
    else if (mysql_field_count(fHandle) != 0)
        Fail();
    else
        affected = static_cast<qint64>(mysql_affected_rows(fHandle));
    Drain();
    return affected;
}

std::unique_ptr<TQuery> TDbConnection::Open(const QString& sql)
{
    auto query = std::make_unique<TQuery>();
    Open(sql, *query);
    return query;
}

void TDbConnection::Open(const QString& sql, TQuery& target)
{
    Run(sql);
    target.Close();  // the old rows go before the new ones arrive
    fFetching = true;
    bool complete = true, reported = false;
    auto finish = [&] {
        fFetching = false;
        if (reported && fFetchProgress)
            fFetchProgress(target.RowCount(), true);
    };
    try {
        // The first result set with columns is the answer (a CALL may send others after it). Every
        // set is read unbuffered: rows go straight into the dataset's compact store.
        bool found = false;
        for (;;) {
            MYSQL_RES* result = mysql_use_result(fHandle);
            if (!result && mysql_field_count(fHandle) != 0)
                Fail();
            if (result && !found) {
                found = true;
                complete = Fetch(result, target, reported);
            }
            if (result)
                FreeResult(this, fHandle, result);  // reads and drops what is left unread
            const int status = NextResult(this, fHandle);
            if (status > 0)
                Fail();
            if (status < 0)
                break;
        }
        fFetching = false;
        Drain();  // only the notes are left
    } catch (...) {
        finish();
        target.Close();
        throw;
    }
    finish();
    if (!complete) {
        target.Close();
        throw EAbort();
    }
    target.EndFill();
}

bool TDbConnection::Fetch(st_mysql_res* result, TQuery& target, bool& reported)
{
    const unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* defs = mysql_fetch_fields(result);
    std::vector<TFieldDef> fields;
    fields.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        fields.push_back({QString::fromUtf8(defs[i].name), TypeOf(defs[i])});
    target.BeginFill(std::move(fields));
    using TClock = std::chrono::steady_clock;
    const auto reportEvery = std::chrono::milliseconds(fFetchProgressMs);
    auto nextReport = TClock::now() + reportEvery;
    qint64 rows = 0;
    for (;;) {
        MYSQL_ROW row = nullptr;
        Await(
            this, fHandle, [&] { return mysql_fetch_row_start(&row, result); },
            [&](int ready) { return mysql_fetch_row_cont(&row, result, ready); }, true);
        if (!row)
            break;
        target.AppendFetched(row, mysql_fetch_lengths(result));
        if ((++rows & 1023) == 0 && fFetchProgress && TClock::now() >= nextReport) {
            reported = true;
            if (!fFetchProgress(rows, false))
                return false;
            nextReport = TClock::now() + reportEvery;
        }
    }
    if (mysql_errno(fHandle) != 0) {
        mysql_free_result(result);
        Fail();
    }
    return true;
}
