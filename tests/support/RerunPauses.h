#pragma once

#include <vector>

#include "framework/UnitRun.h"

// While it lives, the pauses before reruns are recorded instead of slept, so that a test can run a
// save through every rerun without waiting the seconds a user would.
class TRecordedPauses
{
public:
    TRecordedPauses()
    {
        UnitRun::SetSleep([this](int milliseconds) { fPauses.push_back(milliseconds); });
    }
    ~TRecordedPauses() { UnitRun::SetSleep(nullptr); }
    TRecordedPauses(const TRecordedPauses&) = delete;
    TRecordedPauses& operator=(const TRecordedPauses&) = delete;

    const std::vector<int>& Pauses() const { return fPauses; }

private:
    std::vector<int> fPauses;
};
