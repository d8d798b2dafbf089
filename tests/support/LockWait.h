#pragma once

#include <chrono>
#include <future>
#include <thread>

#include "framework/DbConnection.h"
#include "framework/Sql.h"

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

}  // namespace LockWait
