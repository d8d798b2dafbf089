#pragma once

#include "ledger/InterfaceLedger.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;

// One opening balance (month 0) of the user's workplace: a debit or a credit per balance-sheet
// account, object and subject. After an add the year, object and subject stay for the next one.
class TDialogEditLedgerDataInitialization : public TDialogEditEntry<TEntryDataInitialization>
{
    Q_OBJECT
public:
    TDialogEditLedgerDataInitialization(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edYear_NoRet;
    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TButtonEdit* edObjectId;
    QLineEdit* edObjectName;
    TButtonEdit* edSubjectId;
    QLineEdit* edSubjectName;
    TCurrencyEdit* edAmount;
    QCheckBox* checkDebit;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryDataInitialization> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDataInitialization& entry) override;
    void NewEntry(TEntryDataInitialization& entry) override;
    void EntryLoaded(const TEntryDataInitialization& entry) override;

private:
    QString WorkplaceId() const;
    void ShowNames();
    int fFinancialYear = 0;
    QString fLastYear;
    QString fLastObjectId;
    QString fLastSubjectId;
};
