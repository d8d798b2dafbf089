#include "framework/InterfaceManager.h"

#include <QThread>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/PairList.h"
#include "framework/ServerWait.h"
#include "framework/UnitRun.h"
#include "framework/Utils.h"

namespace {
const char* kLostUnsaved = "The connection to the database was lost. The changes of this operation were not saved.";
const char* kGaveUp = "The connection to the database could not be restored.";
// The commit was sent and its answer lost: the server may have saved the changes before it went.
const char* kLostAtCommit =
    "The connection to the database was lost while the changes of this operation were being saved. The server "
    "may have saved them: look them up before you enter them again.";
}  // namespace

void IManager::Create(const QString& className, TDbConnection* connection, IFactoryObject* factory,
                      const TEntryUser* currentUser, TNameValueList texts)
{
    fClassName = className;
    fConnection = connection;
    fFactory = factory;
    fCurrentUser = currentUser ? std::make_unique<TEntryUser>(*currentUser) : nullptr;
    fTexts = std::move(texts);
    LoadTexts();
}

void IManager::GenerateFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                   const QDate& date)
{
    fFactory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
        ->GenerateFlexibleKey_woc(workplaceId, flexibleKeyId, number, date);
}

void IManager::AdvanceFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, const QDate& date)
{
    auto* keys = fFactory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
    const auto key = keys->GetEntry(workplaceId, flexibleKeyId);
    if (!key)
        return;
    const QString prefix =
        TUtils::ExpandKeyTemplate(key->szPrefix, date, fCurrentUser ? fCurrentUser->szWorkplaceId : QString());
    keys->UpdateLastKey_woc(workplaceId, flexibleKeyId, prefix, key->intCounter + 1);
}

void IManager::PrepareDataBrowser(TQuery&, const TBrowseFilter&) {}

bool IManager::PauseForRerun(const EDatabaseError& e, int rerun)
{
    if (rerun >= UnitRun::Reruns() || !UnitRun::IsLockConflict(e))
        return false;
    UnitRun::RenewSession(*fConnection, e);
    UnitRun::PauseBeforeRerun(rerun);
    return true;
}

void IManager::RequireTransaction() const
{
    if (!fConnection)
        throw EAppError(QStringLiteral("No database connection."));
    TTransaction::Require(*fConnection);
}

std::unique_ptr<TPairList> IManager::ReadPairs(const QString& sql, const QString& keyField, const QString& valueField)
{
    auto q = OpenQuery(sql);
    return PairListFromQuery(*q, keyField, valueField);
}

void IManager::EnsureConnected(bool reading)
{
    if (!fConnection)
        throw EAppError(QStringLiteral("No database connection."));
    // Inside an open unit no ping: a reconnect could not save it anyway, and a loss shows in the
    // statement itself (RunStatement), which then reports the unsaved changes.
    if (fConnection->Connected() && (fConnection->TransactionDepth() > 0 || fConnection->HasPendingWrites()))
        return;
    // Nor before a read: on a lost connection it fails at once and runs again after the
    // reconnection, and a hung server shows the same wait a ping would. Over a branch's line the
    // ping doubled the round trips of every window that opens. A write still pings first, so that
    // a server found hung before it tells the user that nothing unsaved was lost.
    if (fConnection->Connected() && reading)
        return;
    // A connection that was open and no longer answers is a loss the user sees at once (it may
    // have taken the whole timeout to find out); the very first opening waits quietly.
    const bool wasOpen = fConnection->Connected();
    if (!fConnection->Ping())
        Reconnect(wasOpen ? 2 : 1);
}

void IManager::Reconnect(int firstAttempt)
{
    const bool lostUnsaved = fConnection->HasPendingWrites();
    const bool atCommit = IsCommitOutcomeUnknown(*fConnection);
    const QString lost = QString::fromLatin1(atCommit ? kLostAtCommit : kLostUnsaved);
    auto giveUp = [&] {
        // Whatever the open transaction held is gone with the connection.
        if (lostUnsaved)
            fConnection->Rollback();
        const QString message =
            lostUnsaved ? QString::fromLatin1(kGaveUp) + QLatin1Char(' ') + lost : QString::fromLatin1(kGaveUp);
        if (lostUnsaved && atCommit)
            throw ESaveOutcomeUnknown(message);
        throw EAppError(message);
    };
    for (int attempt = firstAttempt; !fConnection->Connected(); ++attempt) {
        const int wait = fConnection->ReconnectWait();
        if (const auto& waiter = fConnection->ReconnectWaiter()) {
            if (!waiter(attempt, wait))
                giveUp();
        } else {
            QThread::msleep(static_cast<unsigned long>(wait));
        }
        try {
            fConnection->Connect();
        } catch (const EDatabaseWaitCancelled&) {
            giveUp();  // the user stopped waiting for a server that took the connection but did not answer
        } catch (const EAppError&) {
            // swallowed: the next attempt follows
        }
    }
    // The server rolled the open transaction back; carrying on would commit half of it.
    if (lostUnsaved && atCommit)
        throw ESaveOutcomeUnknown(lost);
    if (lostUnsaved)
        throw EAppError(lost);
}

void IManager::NoteWrite(const QString& sql)
{
    if (fConnection && !TDbConnection::IsReadStatement(sql) && WritesSessionFacts(sql))
        fConnection->NoteSessionFactsWritten();
}

std::unique_ptr<TQuery> IManager::OpenQuery(const QString& sql)
{
    NoteWrite(sql);
    return RunStatement([&] { return fConnection->Open(sql); }, TDbConnection::IsReadStatement(sql));
}

void IManager::ReopenQuery(const QString& sql, TQuery& dataset)
{
    RunStatement([&] { fConnection->Open(sql, dataset); }, TDbConnection::IsReadStatement(sql));
}

qint64 IManager::ExecSQL(const QString& sql)
{
    NoteWrite(sql);
    return RunStatement([&] { return fConnection->ExecSQL(sql); }, TDbConnection::IsReadStatement(sql));
}

QString IManager::SelectValue(const QString& sql, const QString& column)
{
    auto q = OpenQuery(sql);
    return q->Eof() ? QString() : q->FieldByName(column).AsString();
}

bool IManager::SelectFlag(const QString& sql, const QString& column)
{
    auto q = OpenQuery(sql);
    return !q->Eof() && q->FieldByName(column).AsInteger() != 0;
}
