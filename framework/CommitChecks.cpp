/*
 * Holds a list of owner-tagged checks for each database connection, in one process-wide map
 * guarded by a single mutex. Add appends, Has looks up, Run takes the list out and calls it, and
 * Forget drops it. Lists are keyed by the connection's address and stay until Run or Forget
 * removes them.
 */
#include "framework/CommitChecks.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {
using TChecks = std::vector<std::pair<const void*, std::function<void()>>>;

// Connections may work on threads of their own (a test's second client); each has its own list.
std::mutex& Guard()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const TDbConnection*, TChecks>& Lists()
{
    static std::map<const TDbConnection*, TChecks> lists;
    return lists;
}
}  // namespace

namespace TCommitChecks {

void Add(const TDbConnection& connection, const void* owner, std::function<void()> check)
{
    const std::lock_guard lock(Guard());
    TChecks& checks = Lists()[&connection];
    // A second check from the same owner is ignored, and the first one stays.
    for (const auto& c : checks)
        if (c.first == owner)
            return;
    checks.emplace_back(owner, std::move(check));
}

bool Has(const TDbConnection& connection, const void* owner)
{
    const std::lock_guard lock(Guard());
    const auto it = Lists().find(&connection);
    if (it == Lists().end())
        return false;
    for (const auto& c : it->second)
        if (c.first == owner)
            return true;
    return false;
}

void Run(const TDbConnection& connection)
{
    TChecks checks;
    {
        const std::lock_guard lock(Guard());
        const auto it = Lists().find(&connection);
        if (it == Lists().end())
            return;
        // The list is taken out under the lock but run after the lock is released, so a check may
        // call Add or Has on this non-recursive mutex without deadlock.
        checks = std::move(it->second);
        Lists().erase(it);
    }
    for (const auto& c : checks)
        c.second();
}

void Forget(const TDbConnection& connection)
{
    const std::lock_guard lock(Guard());
    Lists().erase(&connection);
}

}  // namespace TCommitChecks
