#pragma once

#include "cash/Dialog_EditCash.h"
#include "cash/InterfaceCashOut.h"

// Enters a plain payment (cash type "Out") from a cash or bank account, with the lines it is
// booked to. Add mode stays open for the next payment from the same account.
class TDialogEditCashOut : public TDialogEditCash<TEntryCashOut, TEntryCashOutItem>
{
    Q_OBJECT
public:
    TDialogEditCashOut(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edPayeeName;
    TLineGrid* dbgCashOutAllocation;
    TMemTable& tbmCashOutAllocation;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashOut> ReadEntry(const QString& key) override;
    void WriteEntry(TEntryCashOut& entry) override;
    void ClearId(TEntryCashOut& entry) override { entry.szCashOutId.clear(); }

private:
    ICashOut* CashOut() const;
};
