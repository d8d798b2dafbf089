/*
 * Adapts the generic party dialog to customers. The constructor gives TDialogEditParty the
 * customer field list, the caption and page names, the keys of the default receivable accounts and
 * annotations, and member pointers for id, name and tax-id use. It then builds the form. The
 * overrides send reads, existence checks, adds and updates to the customer manager, put the
 * bonded-zone box on the trade page and clear it for the next entry.
 */
#include "selling/Dialog_EditCustomer.h"

#include <QCheckBox>

#include "selling/InterfaceReceivable.h"
#include "ui/NamedControl.h"

namespace {
ICustomer* Customer()
{
    return TAncestorBase::Manager<ICustomer>(TCustomerConstants::ManagerClassName());
}
}  // namespace

TDialogEditCustomer::TDialogEditCustomer(const QString& entryKey, const QString& title, int mode)
    : TDialogEditParty(QStringLiteral("DialogEditCustomer"), entryKey, title, mode, kCustomerFields,
                       {.party = QStringLiteral("Customer"),
                        .ledger = QStringLiteral("Receivable"),
                        .tradePage = QStringLiteral("tsSellingDetail"),
                        .owner = TCustomerConstants::ManagerClassName(),
                        .defaultKeys = {TCustomerConstants::DefaultReceivableAccountKey(),
                                        TCustomerConstants::DefaultReceivableOpponentAccountKey(),
                                        TCustomerConstants::DefaultReceivableJournalAnnotationKey(),
                                        TCustomerConstants::DefaultReceivablePaymentDiscountAccountKey(),
                                        TCustomerConstants::DefaultReceivablePaymentDiscountAnnotationKey()},
                        .nameRequired = false,
                        .id = &TEntryCustomer::szCustomerId,
                        .name = &TEntryCustomer::szCustomerName,
                        .usedTaxId = &TEntryCustomer::isUsedCustomerTaxId})
{
    // Called from this constructor body rather than the base's, so the overrides in this class,
    // such as AddTradeControls, are the ones it reaches.
    BuildParty();
}

void TDialogEditCustomer::AddTradeControls(QWidget* page, QFormLayout* form)
{
    checkIsBondedZone = NewNamed<QCheckBox>(page, "checkIsBondedZone");
    AddCaptionedRow(form, checkIsBondedZone);
    // Pairs the check box with TEntryCustomer::IsBondedZone.
    Bind(checkIsBondedZone, &TEntryCustomer::IsBondedZone);
}

// A zone is the customer's own, never carried over to the next.
void TDialogEditCustomer::ClearOwnControls()
{
    checkIsBondedZone->setChecked(false);
}

std::unique_ptr<TEntryCustomer> TDialogEditCustomer::ReadEntry(const QString& key)
{
    return Customer()->GetEntry(key);
}

bool TDialogEditCustomer::PartyExists(const QString& id)
{
    return Customer()->IsEntryExist(id);
}

std::optional<TAmount> TDialogEditCustomer::OutstandingCredit(const QString& id)
{
    // An empty id gives a zero amount at once, without asking the receivable manager.
    return id.isEmpty() ? TAmount()
                        : Manager<IReceivable>(TReceivableConstants::ManagerClassName())->GetOutstandingCredit(id);
}

void TDialogEditCustomer::AddParty(TEntryCustomer& entry)
{
    Customer()->AddEntry(entry);
}

void TDialogEditCustomer::UpdateParty(TEntryCustomer& entry)
{
    Customer()->UpdateEntry(entry);
}
