#pragma once

#include "ledger/InterfaceCoa.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TButtonEdit;
class TPickEdit;

// Maps an account to the currency its amounts are held in.
class TDialogEditChartOfAccountCurrency : public TDialogEditEntry<TEntryCoaCurrency>
{
    Q_OBJECT
public:
    TDialogEditChartOfAccountCurrency(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TPickEdit* edCurrency;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCoaCurrency> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCoaCurrency& entry) override;
    // Several accounts are mapped in a row: the list is searched again only after an edit.
    void AddEntry() override;

private:
    ICoa* Coa() const;
    QString fLastCurrency;
};
