#pragma once

#include "framework/Commons.h"

// The date range of a list frame as two quoted 'yyyy-mm-dd' literals for the managers' list queries.
class TEntryDateConstraint : public TEntry
{
    CRV_ENTRY_CLASS(TEntryDateConstraint)
public:
    QString szDateFrom;
    QString szDateTo;
};
