#include "framework/UnitRun.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace UnitRun {

bool IsLockConflict(const EDatabaseError& e)
{
    return e.Code() == 1213 || e.Code() == 1205;
}

void PauseBeforeRerun(int rerun)
{
    const int ceiling = 5 << std::clamp(rerun, 0, 5);
    QThread::msleep(QRandomGenerator::global()->bounded(ceiling + 1));
}

}  // namespace UnitRun
