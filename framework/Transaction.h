#pragma once

class TDbConnection;

// A writing operation's transaction on the shared connection. Scopes nest: the operations a
// document calls inside its own save open scopes of their own, and only the outermost one commits.
// A scope left without Commit (an error on its way out) rolls the whole transaction back at once,
// and the outer scopes then refuse to commit what is left of it.
//
//     TTransaction scope(*Connection());
//     ExecSQL(...);
//     scope.Commit();
class TTransaction
{
public:
    explicit TTransaction(TDbConnection& connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // Commits when this is the outermost scope; inner scopes only mark their work done. Throws
    // EAppError when an inner scope failed (the transaction is rolled back then), and the
    // server's error when the commit fails.
    void Commit();

    // Throws EAppError unless a scope is open: the _woc operations leave the commit to a caller
    // who must own the transaction.
    static void Require(const TDbConnection& connection);

private:
    TDbConnection& fConnection;
    bool fDone = false;
};
