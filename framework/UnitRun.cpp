#include "framework/UnitRun.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace UnitRun {

bool IsLockConflict(const EDatabaseError& e)
{
    return e.Code() == 1213 || e.Code() == 1205;
}

// Twelve clients paying from one account spread over three cluster nodes still saw a few units
// fail twelve times in a row. Sixteen reruns with the growing pause below keep a user waiting
// under four seconds at worst (about two on average) before the error is shown.
int Reruns()
{
    return 16;
}

void PauseBeforeRerun(int rerun)
{
    const int ceiling = 10 << std::clamp(rerun, 0, 5);
    QThread::msleep(QRandomGenerator::global()->bounded(ceiling + 1));
}

}  // namespace UnitRun
