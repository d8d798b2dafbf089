#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

#include "framework/Query.h"

struct st_mysql;
struct st_mysql_res;

// Where and as whom a connection logs on.
struct TConnectionParams
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString database;
    QString user;
    QString password;  // empty: none
};

// The one connection to the database server (MySQL protocol, Connector/C).
// The session runs without auto-commit at READ COMMITTED, in utf8mb4, with NO_BACKSLASH_ESCAPES
// and strict mode; Connect refuses a server that does not accept that mode.
class TDbConnection
{
public:
    TDbConnection();
    ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    void SetParams(const TConnectionParams& params);
    const TConnectionParams& Params() const { return fParams; }

    // Throws EDatabaseError when the server refuses or is unreachable.
    void Connect();
    void Disconnect();
    bool Connected() const { return fHandle != nullptr; }
    // True only when connected and the server answers; a failed ping marks the connection closed.
    bool Ping();

    void Commit();
    void Rollback();
    // How many transaction scopes are open (TTransaction); 0 outside any.
    int TransactionDepth() const { return fDepth; }
    // Statements that may have changed data since the last commit or roll-back, and every
    // statement run inside a transaction scope (its locks are part of the unit).
    bool HasPendingWrites() const { return fPendingWrites; }
    // A statement of the open unit wrote what the windows keep of the session (SessionFacts.h):
    // what they keep is dropped now and again when the unit ends, however it ends, so that no
    // window keeps what a unit rolled back or another read while the unit was open.
    void NoteSessionFactsWritten();
    // True for a statement that only reads (SELECT, SHOW, SET, DESCRIBE): outside a transaction
    // scope it leaves nothing to lose when the connection goes.
    static bool IsReadStatement(const QString& sql);

    // Runs a statement; returns the rows affected. Every result set is read and dropped.
    qint64 ExecSQL(const QString& sql);
    // Runs a statement and returns its first result set (every further one is drained).
    std::unique_ptr<TQuery> Open(const QString& sql);
    // The same into an existing dataset (a list frame's own). The rows stream in: the dataset's old
    // rows are dropped first, and the fetch progress is reported while they arrive. On an error or
    // a cancel the dataset is left closed; a cancel throws EAbort.
    void Open(const QString& sql, TQuery& target);

    // Called every interval (100 ms by default) while a result streams in, with the rows read so
    // far; false cancels the load. It may process events: the connection refuses statements meanwhile.
    // A load that reported progress ends with one call with `finished` set, however it ended.
    using TFetchProgress = std::function<bool(qint64 rows, bool finished)>;
    void SetFetchProgress(TFetchProgress progress) { fFetchProgress = std::move(progress); }
    void SetFetchProgressInterval(int milliseconds) { fFetchProgressMs = milliseconds; }
    // How long a ping or statement waits for the server to take or answer it before the connection
    // counts as lost (kDefaultIoTimeout by default); a server that hangs then reaches the
    // reconnection wait instead of freezing the program. Takes effect at the next Connect.
    static constexpr int kDefaultIoTimeout = 30;
    void SetIoTimeout(int seconds) { fIoTimeoutSec = seconds; }
    int IoTimeout() const { return fIoTimeoutSec; }
    // How long a connect waits for the server to accept (kDefaultConnectTimeout by default).
    // Takes effect at the next Connect.
    static constexpr int kDefaultConnectTimeout = 5;
    void SetConnectTimeout(int seconds) { fConnectTimeoutSec = seconds; }
    int ConnectTimeout() const { return fConnectTimeoutSec; }

    // How long the reconnection waits before each attempt (3000 ms by default).
    void SetReconnectWait(int milliseconds) { fReconnectWaitMs = milliseconds; }
    int ReconnectWait() const { return fReconnectWaitMs; }
    // Called before each reconnection attempt with the attempt number (1, 2, ...) and the wait in ms.
    // It waits itself (showing a window if it likes) and returns false to give up.
    using TReconnectWaiter = std::function<bool(int attempt, int waitMs)>;
    void SetReconnectWaiter(TReconnectWaiter waiter) { fWaiter = std::move(waiter); }
    const TReconnectWaiter& ReconnectWaiter() const { return fWaiter; }

private:
    friend class TTransaction;
    [[noreturn]] void Fail();
    QStringList LookUp(const QString& sql);
    void Run(const QString& sql);
    void Drain();
    void MarkWrite(const QString& sql);
    bool Fetch(st_mysql_res* result, TQuery& target, bool& reported);
    void EndLostSession();
    void EndLostSessionAside();
    void EndSession(unsigned long lost, const QString& server);

    TConnectionParams fParams;
    st_mysql* fHandle = nullptr;
    QString fStatement;  // the last one sent: names the table or routine of a refusal
    bool fPendingWrites = false;
    bool fPendingBefore = false;  // fPendingWrites before the statement under way
    int fDepth = 0;
    bool fRolledBack = false;    // an inner scope failed: the outermost must not commit
    bool fFactsWritten = false;  // the open unit wrote what the windows keep of the session
    int fReconnectWaitMs = 3000;
    int fIoTimeoutSec = kDefaultIoTimeout;
    int fConnectTimeoutSec = kDefaultConnectTimeout;
    TReconnectWaiter fWaiter;
    TFetchProgress fFetchProgress;
    int fFetchProgressMs = 100;
    bool fFetching = false;
    bool fOnCluster = false;      // the server is a node of a Galera cluster
    unsigned long fThreadId = 0;  // the server's id of this session
    // Which running server the session is on (its host, port and start): a session id names a
    // session only on the server that gave it; a server started again gives the same ids anew.
    QString fServer;
    // A session lost while a statement ran, which may still run it on the server: ended from a
    // connection of its own at once, and before the statement is sent again at the reconnection.
    unsigned long fLostThreadId = 0;
    QString fLostServer;
    std::thread fEnding;
};
