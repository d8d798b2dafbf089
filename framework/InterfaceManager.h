#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/BrowseFilter.h"
#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceObjectBase.h"
#include "framework/NameValueList.h"
#include "framework/Query.h"
#include "framework/Sql.h"
#include "framework/Transaction.h"

class IFactoryObject;

// Base of every manager: the shared connection, the manager's texts, the factory and the user
// logged on when it was created. Writing operations run in a TTransaction scope (CommitOrRollback):
// they commit once, or roll back everything and rethrow; inside a caller's scope they join it. Their
// _woc twins leave the transaction to the caller and refuse to run outside one (RequireTransaction).
class IManager : public IObjectBase
{
public:
    IManager() = default;
    ~IManager() override = default;
    IManager(const IManager&) = delete;
    IManager& operator=(const IManager&) = delete;

    // The virtual constructor's work, run by the factory: stores what the manager needs, takes
    // its language-file section and calls LoadTexts.
    void Create(const QString& className, TDbConnection* connection, IFactoryObject* factory,
                const TEntryUser* currentUser, TNameValueList texts);

    const QString& ClassName() const { return fClassName; }
    TDbConnection* Connection() const { return fConnection; }
    IFactoryObject* Factory() const { return fFactory; }
    // The user logged on when this manager was created; nullptr when there was none.
    const TEntryUser* CurrentUser() const { return fCurrentUser.get(); }
    const TNameValueList& Texts() const { return fTexts; }
    // The text of a key of the manager's section (empty when missing).
    QString Text(const QString& key) const { return fTexts.Value(key); }

    // The next document number of a flexible key, inside the caller's transaction.
    virtual void GenerateFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                     const QDate& date);
    // Moves a flexible key's counter on by one, inside the caller's transaction; nothing when
    // the key does not exist.
    virtual void AdvanceFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, const QDate& date);
    virtual void LoadTexts() {}
    // Loads a list frame's dataset with the rows the filter asks for.
    virtual void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter);

    // Statements; outside a transaction each pings first and reconnects when the connection is gone.
    std::unique_ptr<TQuery> OpenQuery(const QString& sql);
    std::unique_ptr<TQuery> OpenQuery2(const QString& sql) { return OpenQuery(sql); }
    void ReopenQuery(const QString& sql, TQuery& dataset);
    qint64 ExecSQL(const QString& sql);
    // The column of the first row as text; empty when the query gives no row.
    QString SelectValue(const QString& sql, const QString& column);
    // True when the column of the first row is a non-zero number; false when there is no row.
    bool SelectFlag(const QString& sql, const QString& column);
    // Waits and connects until the connection is open. Throws EAppError when the waiter gives up,
    // and when the lost connection held unsaved changes (the server has rolled them back).
    // firstAttempt 2 shows the wait window at once: the caller has waited long enough already.
    void Reconnect(int firstAttempt = 1);

    // Runs a writing operation in a transaction scope: commits at the end when no caller's scope
    // is open, or rolls back everything and rethrows on any error. When it owns the transaction and
    // the server breaks it over a lock (a deadlock, a lock wait given up, a write that lost cluster
    // certification), the work runs again from its start (UnitRun.h has the rerun rule); `work`
    // must then read the caller's input afresh, or the caller uses UnitRun::Run with a reset.
    template <typename F>
    void CommitOrRollback(F&& work)
    {
        const bool outermost = fConnection && fConnection->TransactionDepth() == 0;
        for (int rerun = 0;; ++rerun) {
            try {
                CommitOnce(work);
                return;
            } catch (const EDatabaseError& e) {
                if (!outermost || !PauseForRerun(e, rerun))
                    throw;
            }
        }
    }
    // One attempt of CommitOrRollback, never run again.
    template <typename F>
    void CommitOnce(F&& work)
    {
        EnsureConnected();
        TTransaction scope(*fConnection);
        work();
        // A connection lost since the last statement reports the unsaved changes here.
        RunStatement([&] { scope.Commit(); });
    }
    // True, after a short random pause (and a new session where UnitRun::RenewSession asks for
    // one), when the error is a lock conflict and rerun `rerun` (0 = the first) is still allowed;
    // false when the error goes to the caller.
    bool PauseForRerun(const EDatabaseError& e, int rerun);
    // Throws EAppError unless the caller owns a transaction: the first statement of every _woc.
    void RequireTransaction() const;

    // Reading through a record's field map: one record (nullptr without a row), a list (nullptr
    // without rows, as the managers' callers expect) and the procedure values in map order.
    template <typename T>
    std::unique_ptr<T> ReadEntry(const TFieldMap<T>& map, const QString& sql)
    {
        auto q = OpenQuery(sql);
        return q->Eof() ? nullptr : map.FromRow(*q);
    }
    template <typename T>
    std::unique_ptr<TEntryList<T>> ReadList(const TFieldMap<T>& map, const QString& sql)
    {
        auto q = OpenQuery(sql);
        if (q->IsEmpty())
            return nullptr;
        auto list = std::make_unique<TEntryList<T>>();
        for (q->First(); !q->Eof(); q->Next())
            list->push_back(map.FromRow(*q));
        return list;
    }
    // The pick-list pairs of a query (nullptr without rows); without a value field the pairs carry
    // the key alone.
    std::unique_ptr<TPairList> ReadPairs(const QString& sql, const QString& keyField,
                                         const QString& valueField = QString());
    // Runs a writing statement template with the record's Write members, in one transaction.
    template <typename T>
    void WriteEntry(const TFieldMap<T>& map, const char* sqlTemplate, const T& entry)
    {
        CommitOrRollback([&] { ExecSQL(TSql::Fill(QString::fromLatin1(sqlTemplate), map.Values(entry))); });
    }

protected:
    // True when the statement, a write of this manager, changes what the windows keep of the
    // session (rights, settings, the base currency, the workplaces; SessionFacts.h).
    virtual bool WritesSessionFacts(const QString& sql) const
    {
        Q_UNUSED(sql);
        return false;
    }
    // Pings and reconnects, except inside an open transaction or with pending writes (there a loss
    // cannot be repaired, and the statement itself reports it) and before a read that finds the
    // connection open (`reading`).
    void EnsureConnected(bool reading = false);
    // Runs a statement. When it loses the connection (the server hung past the timeout or went
    // away), the reconnection wait follows; a read then runs again, unsaved changes are an error.
    template <typename F>
    auto RunStatement(F&& statement, bool reading = false)
    {
        for (;;) {
            EnsureConnected(reading);
            try {
                return statement();
            } catch (const EDatabaseError&) {
                if (fConnection->Connected())
                    throw;  // the server answered with an error
            }
            Reconnect(2);
        }
    }

private:
    void NoteWrite(const QString& sql);
    QString fClassName;
    TDbConnection* fConnection = nullptr;
    IFactoryObject* fFactory = nullptr;
    std::unique_ptr<TEntryUser> fCurrentUser;
    TNameValueList fTexts;
};
