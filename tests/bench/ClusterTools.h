#pragma once
// What the cluster benchmarks share: clients of their own on the nodes of a Galera cluster (or on
// one server), many at once, how each attempt ended, and whether the nodes hold the same data.

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/DbConnection.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/ServerWait.h"
#include "tests/support/TestDatabase.h"

namespace ClusterTools {

// How the attempts of one run ended, as their callers saw them.
struct TOutcome
{
    int stored = 0;
    int refused = 0;    // the refusal the operation gives with its reason
    int deadlocks = 0;  // a deadlock or lock-wait error reached the caller
    int lost = 0;       // "connection lost ... not saved"
    int uncertain = 0;  // "... may have saved"
    QStringList others;
    QStringList numbers;  // what the draws returned
    std::mutex guard;

    // A refusal is an application error whose text begins with one of `refusals` (the text of a
    // message up to its first value).
    void Count(const std::function<void()>& attempt, const QStringList& refusals = {})
    {
        try {
            attempt();
            std::lock_guard lock(guard);
            ++stored;
        } catch (const EDatabaseError& e) {
            std::lock_guard lock(guard);
            if (e.Code() == 1213 || e.Code() == 1205)
                ++deadlocks;
            else
                others << QString::number(e.Code()) + " " + e.Message();
        } catch (const ESaveOutcomeUnknown& e) {
            std::lock_guard lock(guard);
            ++uncertain;
            others << e.Message();
        } catch (const EAppError& e) {
            std::lock_guard lock(guard);
            if (e.Message().startsWith(QLatin1String("The connection to the database")))
                ++lost;
            bool known = false;
            for (const QString& refusal : refusals)
                known = known || (!refusal.isEmpty() && e.Message().startsWith(refusal));
            if (known)
                ++refused;
            else
                others << e.Message();
        } catch (const std::exception& e) {
            std::lock_guard lock(guard);
            others << QString::fromUtf8(e.what());
        }
    }
    void Print(const QString& what, qint64 ms, int attempts) const
    {
        std::printf(
            "%-34s %6lld ms %7.1f ops/s  stored %d, refused %d, deadlock errors shown %d, other errors %d "
            "(lost %d, may have saved %d)\n",
            qPrintable(what), static_cast<long long>(ms), ms > 0 ? attempts * 1000.0 / ms : 0.0, stored, refused,
            deadlocks, static_cast<int>(others.size()), lost, uncertain);
        QStringList seen;
        for (const QString& e : others)
            if (!seen.contains(e) && seen.size() < 5)
                seen << e;
        for (const QString& e : seen)
            std::printf("    %s\n", qPrintable(e));
    }
};

// A client's own connection, factory and user, on the node of one port.
struct TClient
{
    std::unique_ptr<TDbConnection> connection;
    TEntryUser user;
    std::unique_ptr<TFactoryObject> factory;
};

inline std::unique_ptr<TClient> Client(int port, const QString& userId, const QString& workplaceId,
                                       const std::function<TNameValueList(const QString&)>& texts)
{
    auto client = std::make_unique<TClient>();
    TConnectionParams params = TTestDatabase::Instance().Params();
    params.port = port;
    client->connection = std::make_unique<TDbConnection>();
    client->connection->SetParams(params);
    client->connection->Connect();
    // A node applies what another node committed a moment later: the client starts once its node
    // has applied everything committed before it (the schema, the run's world), or a first save
    // finds a routine or table missing there.
    if (client->connection->Open("SELECT @@wsrep_on")->Fields(0).AsInteger() != 0) {
        client->connection->ExecSQL("SET SESSION wsrep_sync_wait = 1");
        client->connection->Open("SELECT 1");
        client->connection->ExecSQL("SET SESSION wsrep_sync_wait = 0");
    }
    client->connection->Rollback();
    client->user.szUserId = userId;
    client->user.szWorkplaceId = workplaceId;
    TManagerEnvironment environment;
    environment.connection = client->connection.get();
    environment.currentUser = [user = &client->user] { return user; };
    environment.sectionTexts = texts;
    client->factory = std::make_unique<TFactoryObject>(std::move(environment));
    return client;
}

// The client ports of the nodes (CRV_DB_PORTS, from scripts/cluster env), or the one server's.
inline QList<int> NodePorts()
{
    QList<int> ports;
    for (const QString& port : qEnvironmentVariable("CRV_DB_PORTS").split(' ', Qt::SkipEmptyParts))
        ports << port.toInt();
    if (ports.isEmpty())
        ports << TTestDatabase::Instance().Params().port;
    return ports;
}

// Runs every client's attempts at once, client c on ports[node(c) % size] (node: c by default);
// the milliseconds from the common start.
inline qint64 AtOnce(const QList<int>& ports, int clients, const std::function<std::unique_ptr<TClient>(int)>& client,
                     const std::function<void(TClient&, int)>& attempts, const std::function<int(int)>& node = nullptr)
{
    std::latch ready(clients + 1);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            auto own = client(ports[(node ? node(c) : c) % ports.size()]);
            ready.arrive_and_wait();
            attempts(*own, c);
        });
    ready.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    for (auto& t : threads)
        t.join();
    return timer.elapsed();
}

// Makes each read of the connection wait until its node has applied what every node committed
// before it, so that counts taken after a run see all of it. One server has nothing to wait for.
inline void ReadAfterEveryNode(TDbConnection& connection)
{
    try {
        connection.ExecSQL("SET SESSION wsrep_sync_wait = 1");
    } catch (const EDatabaseError&) {
        // a server without the replication settings
    }
}

// The checksum of every table, read on every node once it has applied what was committed; prints
// how many tables differ and returns that number.
inline int CompareNodes(TDbConnection& connection, const QList<int>& nodes)
{
    if (nodes.size() < 2)
        return 0;
    QStringList tables;
    auto list = connection.Open(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
        "TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
    for (; !list->Eof(); list->Next())
        tables << list->Fields(0).AsString();
    connection.Rollback();
    QList<QStringList> sums;
    for (int port : nodes) {
        auto client =
            Client(port, QStringLiteral("compare"), QString(), [](const QString&) { return TNameValueList(); });
        client->connection->ExecSQL("SET SESSION wsrep_sync_wait = 1");
        QStringList values;
        for (const QString& table : tables)
            values << client->connection->Open("CHECKSUM TABLE `" + table + "`")->Fields(1).AsString();
        client->connection->Rollback();
        sums << values;
    }
    QStringList differing;
    for (int t = 0; t < tables.size(); ++t)
        for (int node = 1; node < sums.size(); ++node)
            if (sums[node][t] != sums[0][t]) {
                differing << tables[t];
                break;
            }
    std::printf("nodes compared: %lld tables, %lld differ %s\n", static_cast<long long>(tables.size()),
                static_cast<long long>(differing.size()), qPrintable(differing.join(QLatin1Char(' '))));
    return static_cast<int>(differing.size());
}

// Watches every node's process list while a run goes: a statement of a client or an applier that
// has run for kStallMs or more is a stall. Each is counted once (node, session, query id), with the
// longest time seen; idle sessions and idle appliers are not counted.
class TStallWatch
{
public:
    static constexpr qint64 kStallMs = 5000;

    explicit TStallWatch(const QList<int>& ports) : fPorts(ports)
    {
        fThread = std::thread([this] { Watch(); });
    }
    ~TStallWatch() { Stop(); }

    void Stop()
    {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
    }
    // Prints the stalls and returns how many there were.
    int Print()
    {
        Stop();
        qint64 longest = 0;
        for (const TStall& s : fStalls)
            longest = std::max(longest, s.ms);
        std::printf("    stalls over %lld s: %lld (longest %.1f s)\n", static_cast<long long>(kStallMs / 1000),
                    static_cast<long long>(fStalls.size()), longest / 1000.0);
        int shown = 0;
        for (auto s = fStalls.cbegin(); s != fStalls.cend() && shown < 6; ++s, ++shown)
            std::printf("      %s %.1f s %s: %s\n", qPrintable(s.key()), s->ms / 1000.0, qPrintable(s->state),
                        qPrintable(s->info));
        return static_cast<int>(fStalls.size());
    }

private:
    struct TStall
    {
        qint64 ms = 0;
        QString state, info;
    };
    void Watch()
    {
        std::vector<std::unique_ptr<TDbConnection>> nodes;
        for (int port : fPorts) {
            TConnectionParams params = TTestDatabase::Instance().Params();
            params.port = port;
            params.database.clear();
            nodes.push_back(std::make_unique<TDbConnection>());
            nodes.back()->SetParams(params);
            nodes.back()->SetIoTimeout(5);
        }
        while (!fStop) {
            for (size_t n = 0; n < nodes.size(); ++n) {
                try {
                    if (!nodes[n]->Connected())
                        nodes[n]->Connect();
                    auto q = nodes[n]->Open(
                        QStringLiteral(
                            "SELECT ID, QUERY_ID, TIME_MS, COALESCE(STATE, ''), LEFT(COALESCE(INFO, ''), 90) FROM "
                            "information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND COMMAND NOT IN "
                            "('Sleep', 'Daemon', 'Binlog Dump') AND TIME_MS >= %1 AND COALESCE(STATE, '') NOT LIKE "
                            "'%idle'")
                            .arg(kStallMs));
                    for (; !q->Eof(); q->Next()) {
                        const QString key = QStringLiteral("node%1:%2:%3")
                                                .arg(n + 1)
                                                .arg(q->Fields(0).AsString(), q->Fields(1).AsString());
                        TStall& s = fStalls[key];
                        s.ms = std::max(s.ms, static_cast<qint64>(q->Fields(2).AsFloat()));
                        s.state = q->Fields(3).AsString();
                        s.info = q->Fields(4).AsString().simplified();
                    }
                    nodes[n]->Rollback();
                } catch (const EAppError&) {
                    // a node stopped for a while: watched again when it answers
                }
            }
            QThread::msleep(250);
        }
    }

    QList<int> fPorts;
    std::atomic<bool> fStop{false};
    std::thread fThread;
    QMap<QString, TStall> fStalls;
};

}  // namespace ClusterTools
