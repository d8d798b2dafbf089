#pragma once

#include "documents/Dialog_EditParty.h"
#include "purchasing/InterfaceSupplier.h"

// Adds or edits a supplier of the user's workplace. A new supplier gets its id from the numbering
// scheme when saved; the dialog then keeps the last supplier's terms and accounts for the next one.
class TDialogEditSupplier : public TDialogEditParty<TEntrySupplier>
{
    Q_OBJECT
public:
    TDialogEditSupplier(const QString& entryKey, const QString& title, int mode);

    QLineEdit*& edSupplierId = edPartyId;
    QLineEdit*& edSupplierName = edPartyName;
    QWidget*& tsBuyingDetail = tsTradeDetail;
    QCheckBox*& checkIsUsedSupplierTaxId = checkIsUsedPartyTaxId;
    TButtonEdit*& edPayableAccountId = edPartyAccountId;
    QLineEdit*& edPayableAccountName = edPartyAccountName;
    QLineEdit*& edPayableJournalAnnotation = edPartyJournalAnnotation;
    TButtonEdit*& edPayableObjectId = edPartyObjectId;
    QLineEdit*& edPayableObjectName = edPartyObjectName;

protected:
    std::unique_ptr<TEntrySupplier> ReadEntry(const QString& key) override;
    bool PartyExists(const QString& id) override;
    // Unknown while purchasing's payables are not part of the program.
    std::optional<TAmount> OutstandingCredit(const QString& id) override;
    void AddParty(TEntrySupplier& entry) override;
    void UpdateParty(TEntrySupplier& entry) override;
};
