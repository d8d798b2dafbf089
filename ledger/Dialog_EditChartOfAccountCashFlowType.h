#pragma once

#include "ledger/InterfaceCoa.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TButtonEdit;
class TPickEdit;

// Maps an account to its cash-flow type.
class TDialogEditChartOfAccountCashFlowType : public TDialogEditEntry<TEntryCoaCashFlowType>
{
    Q_OBJECT
public:
    TDialogEditChartOfAccountCashFlowType(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TPickEdit* edCashFlowType;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCoaCashFlowType> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCoaCashFlowType& entry) override;
    // Several accounts are mapped in a row: the list is searched again only after an edit.
    void AddEntry() override;

private:
    ICoa* Coa() const;
    QString fLastCashFlowType;
};
