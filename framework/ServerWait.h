#pragma once

#include <QtGlobal>
#include <functional>

#include "framework/Errors.h"

class TDbConnection;

// The user stopped waiting for a database server that did not answer: the connection is closed,
// and the message says whether changes not yet saved were lost with it.
class EDatabaseWaitCancelled : public EAppError
{
public:
    using EAppError::EAppError;
};

// The connection went while a commit was under way: the server may or may not have saved the
// changes. Windows refresh what they show, so that the user can look before entering them again.
class ESaveOutcomeUnknown : public EAppError
{
public:
    using EAppError::EAppError;
};

// Every call of a database connection runs without blocking. While one waits for its server, the
// hook is called about every 50 ms with the time waited so far; it may process events (the waiting
// connection refuses statements meanwhile). False gives the wait up: the connection is closed and
// the call throws EDatabaseWaitCancelled. A wait that called the hook ends with one call with
// `finished` set, however it ended. The hook belongs to the thread that installs it (the window's);
// calls on other threads, and all calls without a hook, wait until the server answers or the
// connection's I/O timeout passes.
using TServerWait = std::function<bool(qint64 waitedMs, bool finished)>;
void SetServerWait(TServerWait wait);

// True when the connection was lost while its commit was under way (until it connects again): the
// server may have saved the transaction before it went, so nobody can say that it did not.
bool IsCommitOutcomeUnknown(const TDbConnection& connection);

// While one lives, a statement of the thread that installed the hook is not given up at the read
// timeout: a report known to run long keeps the hook called (the wait window shows how long it has
// run, and the user may stop it) instead of being lost and sent again. Without a hook the timeout
// holds, and connecting, pinging and committing keep their timeouts. Scopes nest.
class TLongStatements
{
public:
    TLongStatements();
    ~TLongStatements();
    TLongStatements(const TLongStatements&) = delete;
    TLongStatements& operator=(const TLongStatements&) = delete;
    // True while a scope lives on this thread.
    static bool Active();

private:
    bool fOuter;
};
