#pragma once

#include "cash/Dialog_EditCash.h"
#include "cash/InterfaceCashIn.h"

// Enters a plain receipt (cash type "In") into a cash or bank account, with the lines it is
// credited to. Add mode stays open for the next receipt into the same account.
class TDialogEditCashIn : public TDialogEditCash<TEntryCashIn, TEntryCashInItem>
{
    Q_OBJECT
public:
    TDialogEditCashIn(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edPayerName;
    TLineGrid* dbgCashInSource;
    TMemTable& tbmCashInSource;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashIn> ReadEntry(const QString& key) override;
    void WriteEntry(TEntryCashIn& entry) override;
    void ClearId(TEntryCashIn& entry) override { entry.szCashInId.clear(); }
    QDate NextDocumentDate(const QDate&) const override { return QDate::currentDate(); }

private:
    ICashIn* CashIn() const;
};
