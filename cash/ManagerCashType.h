/*
 * Declares the cash type manager, which asks whether a type is a debit, and the giro status list
 * manager.
 */
#pragma once

#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"

class TCashType : public ICashType
{
public:
    bool IsDebit(const QString& cashTypeId) override;
};

class TGiroStatus : public IGiroStatus
{
public:
    std::unique_ptr<TPairList> GetEntryPairData() override;
};
