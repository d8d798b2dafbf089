#include "framework/UnitRun.h"

#include "framework/DbConnection.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace UnitRun {

namespace {
std::function<void(int)>& Sleep()
{
    static std::function<void(int)> sleep;
    return sleep;
}
}  // namespace

bool IsLockConflict(const EDatabaseError& e)
{
    return e.Code() == 1213 || e.Code() == 1205 || e.AbortedByCluster();
}

void RenewSession(TDbConnection& connection, const EDatabaseError& e)
{
    if (!e.AbortedByCluster())
        return;
    try {
        connection.Connect();
    } catch (const EAppError&) {
        // left closed: the rerun's first statement waits for the server
    }
}

// On a cluster every unit of a kind writes the same counter row, and of the units on different
// nodes that meet on it one commits per round while the others lose certification; a unit that
// lost goes back behind its node's other waiters. Twelve clients over three nodes saw a few units
// lose sixteen rounds in a row (1.9 to 3.9 s of pauses). Forty reruns with the pauses below wait
// at least 5.8 s and at most 11.5 s in all before the error is shown: a conflict of several
// seconds is outlasted, and a save never hangs on much longer than that.
int Reruns()
{
    return 40;
}

int PauseCeiling(int rerun)
{
    return 10 << std::clamp(rerun, 0, 5);
}

int PauseFloor(int rerun)
{
    return PauseCeiling(rerun) / 2;
}

void PauseBeforeRerun(int rerun)
{
    const int floor = PauseFloor(rerun);
    const int pause = floor + static_cast<int>(QRandomGenerator::global()->bounded(PauseCeiling(rerun) - floor + 1));
    if (const auto& sleep = Sleep())
        sleep(pause);
    else
        QThread::msleep(static_cast<unsigned long>(pause));
}

void SetSleep(std::function<void(int milliseconds)> sleep)
{
    Sleep() = std::move(sleep);
}

}  // namespace UnitRun
