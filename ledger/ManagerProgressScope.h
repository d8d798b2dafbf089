#pragma once

#include "ledger/JournalReference.h"

// Replaces the managers' progress display for the life of the scope (a window that opens on the
// first step of a run); the previous display comes back after.
class TManagerProgressScope
{
public:
    explicit TManagerProgressScope(TManagerProgress::TShow show);
    ~TManagerProgressScope();
    TManagerProgressScope(const TManagerProgressScope&) = delete;
    TManagerProgressScope& operator=(const TManagerProgressScope&) = delete;

private:
    TManagerProgress::TShow fPrevious;
};
