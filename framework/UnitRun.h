#pragma once

#include <functional>

#include "framework/Errors.h"
#include "framework/InterfaceManager.h"

// A committing operation run again from its start when the server breaks its transaction over a
// lock. On one server that is a deadlock or a lock-wait timeout; on a cluster every write that
// loses certification against another node's comes back the same way (1213 at commit), and is a
// normal event under load, so the unit gets several reruns with a short random pause between them.
namespace UnitRun {

// The server's deadlock (1213) and lock-wait timeout (1205), and a statement a cluster node
// aborted for another node's change.
bool IsLockConflict(const EDatabaseError& e);

// Before a rerun after `e`: a session whose statement a cluster node aborted while it opened a
// table or routine may keep failing so; the rerun gets a new one. When the server cannot be
// reached, the connection stays closed and the rerun waits for the server as any statement does.
void RenewSession(TDbConnection& connection, const EDatabaseError& e);

// Reruns after the first attempt before the error goes to the caller (UnitRun.cpp says why so
// many).
int Reruns();

// The shortest and longest pause before rerun `rerun` (0 = the first), in milliseconds: 5 to 10 ms
// before the first, both doubled per rerun up to 160 to 320 ms.
int PauseFloor(int rerun);
int PauseCeiling(int rerun);

// Sleeps before rerun `rerun` for a random time between its floor and ceiling, so that clients
// that collided do not collide again in step, and every rerun waits a little.
void PauseBeforeRerun(int rerun);

// What the pauses sleep with (empty: the thread sleeps). A test puts in one that records the pause
// and returns at once; set it before any unit runs and take it out after.
void SetSleep(std::function<void(int milliseconds)> sleep);

// Runs `work` in one transaction of the manager's connection (CommitOrRollback). When it owns the
// transaction and the server breaks it over a lock, `reset` puts the caller's record back as it
// came in and the unit runs again, at most Reruns() times; then the error goes to the caller.
// Inside a caller's transaction the error goes to the caller at once: the caller's earlier work is
// gone with the rollback, so only the outermost scope can start again.
template <typename F, typename R>
void Run(IManager& manager, F&& work, R&& reset)
{
    const bool outermost = manager.Connection()->TransactionDepth() == 0;
    for (int rerun = 0;; ++rerun) {
        try {
            manager.CommitOnce(work);
            return;
        } catch (const EDatabaseError& e) {
            if (!outermost || rerun >= Reruns() || !IsLockConflict(e))
                throw;
            RenewSession(*manager.Connection(), e);
        }
        reset();
        PauseBeforeRerun(rerun);
    }
}

// Run for an operation that changes nothing of the caller's between attempts: the same as the
// manager's CommitOrRollback.
template <typename F>
void Run(IManager& manager, F&& work)
{
    Run(manager, std::forward<F>(work), [] {});
}

}  // namespace UnitRun
