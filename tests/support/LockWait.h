#pragma once

#include <chrono>
#include <future>
#include <thread>

#include "framework/DbConnection.h"
#include "framework/Sql.h"
#include "tests/support/TestDatabase.h"

namespace LockWait {

// Whether the client on connection `id` comes to wait for a row lock in a statement containing
// `statement` (true) or finishes its work first (false). `observer` is a connection of its own.
template <typename T>
bool ComesToWait(TDbConnection& observer, qint64 id, const QString& statement, std::future<T>& work)
{
    const QString sql = TSql::Fill(
        "SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = %d "
        "AND trx_state = 'LOCK WAIT' AND trx_query LIKE %s",
        {TSql::Int(id), TSql::Text("%" + statement + "%")});
    for (;;) {
        // The server renews its picture of the lock waits only when it has not been read for
        // 100 ms: read more often, and a wait that has ended would still show.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (work.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            return false;
        if (observer.Open(sql)->Fields(0).AsInteger() > 0)
            return true;
    }
}

// Another client's transaction for forcing a deadlock on the test's connection. It writes many rows
// first (into TestLockWeight, which the test creates): of two deadlocked transactions the server
// rolls back the one that wrote less, so the test's save is the one that has to start again.
class THolder
{
public:
    THolder() : fDb(TTestDatabase::Instance().NewConnection())
    {
        fDb->ExecSQL("INSERT INTO TestLockWeight (n) SELECT seq FROM seq_1_to_500");
        fId = fDb->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger();
    }
    ~THolder() { fDb->Rollback(); }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;
    // Runs a locking statement (SELECT ... FOR UPDATE); waits while another holds the row.
    void Lock(const char* sql) { fDb->Open(QString::fromLatin1(sql)); }
    qint64 Id() const { return fId; }

private:
    std::unique_ptr<TDbConnection> fDb;
    qint64 fId = 0;
};

}  // namespace LockWait
