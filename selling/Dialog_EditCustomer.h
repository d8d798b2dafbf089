#pragma once

#include "documents/Dialog_EditParty.h"
#include "selling/InterfaceCustomer.h"

// Adds or edits a customer of the user's workplace. A new customer gets its id from the numbering
// scheme when saved; the dialog then keeps the last customer's terms and accounts for the next one,
// but never its bonded zone.
class TDialogEditCustomer : public TDialogEditParty<TEntryCustomer>
{
    Q_OBJECT
public:
    TDialogEditCustomer(const QString& entryKey, const QString& title, int mode);

    QLineEdit*& edCustomerId = edPartyId;
    QLineEdit*& edCustomerName = edPartyName;
    QWidget*& tsSellingDetail = tsTradeDetail;
    QCheckBox*& checkIsUsedCustomerTaxId = checkIsUsedPartyTaxId;
    QCheckBox* checkIsBondedZone = nullptr;
    TButtonEdit*& edReceivableAccountId = edPartyAccountId;
    QLineEdit*& edReceivableAccountName = edPartyAccountName;
    QLineEdit*& edReceivableJournalAnnotation = edPartyJournalAnnotation;
    TButtonEdit*& edReceivableObjectId = edPartyObjectId;
    QLineEdit*& edReceivableObjectName = edPartyObjectName;

protected:
    void AddTradeControls(QWidget* page, QFormLayout* form) override;
    void ClearOwnControls() override;
    std::unique_ptr<TEntryCustomer> ReadEntry(const QString& key) override;
    bool PartyExists(const QString& id) override;
    // The open receivables against the limit, base and VAT part; none for a new customer.
    std::optional<TAmount> OutstandingCredit(const QString& id) override;
    void AddParty(TEntryCustomer& entry) override;
    void UpdateParty(TEntryCustomer& entry) override;
};
