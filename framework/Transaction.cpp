#include "framework/Transaction.h"

#include "framework/CommitChecks.h"
#include "framework/DbConnection.h"
#include "framework/Errors.h"

namespace {
const char* kInnerFailed = "A part of this operation failed; nothing of it was saved.";
const char* kNoTransaction = "This operation must run inside a transaction of its caller.";
}  // namespace

TTransaction::TTransaction(TDbConnection& connection) : fConnection(connection)
{
    if (fConnection.fDepth == 0)
        fConnection.fRolledBack = false;
    ++fConnection.fDepth;
}

TTransaction::~TTransaction()
{
    // Also after an inner failure: what a caller ran after catching it must not survive either.
    if (!fDone) {
        fConnection.fRolledBack = true;
        try {
            fConnection.Rollback();
        } catch (const EAppError&) {
            // the connection is gone, and the server dropped the transaction with it
        }
    }
    if (--fConnection.fDepth == 0)
        fConnection.fRolledBack = false;
}

void TTransaction::Commit()
{
    if (fConnection.fRolledBack)
        throw EAppError(QString::fromLatin1(kInnerFailed));
    if (fConnection.fDepth == 1) {
        TCommitChecks::Run(fConnection);
        fConnection.Commit();
    }
    fDone = true;
}

void TTransaction::Require(const TDbConnection& connection)
{
    if (connection.fDepth == 0)
        throw EAppError(QString::fromLatin1(kNoTransaction));
}
