/*
 * Ties the generic party dialog to suppliers. The constructor hands the base the supplier's field
 * list, its page and ledger names, the setting keys of the default payable accounts and pointers
 * to the entry's id, name and tax-id flag, then builds the form. Reads, existence checks and saves
 * go to the supplier manager within the user's workplace. The outstanding credit comes from the
 * payables manager when one is registered.
 */
#include "purchasing/Dialog_EditSupplier.h"

#include "framework/FactoryObject.h"
#include "purchasing/InterfacePayable.h"

namespace {
// The manager is looked up by its class name on every call rather than kept.
ISupplier* Supplier()
{
    return TAncestorBase::Manager<ISupplier>(TSupplierConstants::ManagerClassName());
}
}  // namespace

TDialogEditSupplier::TDialogEditSupplier(const QString& entryKey, const QString& title, int mode)
    : TDialogEditParty(QStringLiteral("DialogEditSupplier"), entryKey, title, mode, kSupplierFields,
                       {.party = QStringLiteral("Supplier"),
                        .ledger = QStringLiteral("Payable"),
                        .tradePage = QStringLiteral("tsBuyingDetail"),
                        .owner = TSupplierConstants::ManagerClassName(),
                        .defaultKeys = {TSupplierConstants::DefaultPayableAccountKey(),
                                        TSupplierConstants::DefaultPayableOpponentAccountKey(),
                                        TSupplierConstants::DefaultPayableJournalAnnotationKey(),
                                        TSupplierConstants::DefaultPayablePaymentDiscountAccountKey(),
                                        TSupplierConstants::DefaultPayablePaymentDiscountAnnotationKey()},
                        .nameRequired = true,
                        .id = &TEntrySupplier::szSupplierId,
                        .name = &TEntrySupplier::szSupplierName,
                        .usedTaxId = &TEntrySupplier::isUsedSupplierTaxId})
{
    BuildParty();
}

std::unique_ptr<TEntrySupplier> TDialogEditSupplier::ReadEntry(const QString& key)
{
    // The key is looked up within the user's workplace, not across workplaces.
    return Supplier()->GetEntry(UserWorkplace(), key);
}

bool TDialogEditSupplier::PartyExists(const QString& id)
{
    // Checks the id within the user's workplace, the same scope ReadEntry uses.
    return Supplier()->IsEntryExist(UserWorkplace(), id);
}

std::optional<TAmount> TDialogEditSupplier::OutstandingCredit(const QString& id)
{
    // With no payables manager registered the credit is unknown (nullopt), which differs from a
    // zero credit.
    if (!TManagerRegistry::Find(TPayableConstants::ManagerClassName()))
        return std::nullopt;
    // An empty id, such as a supplier not yet saved, gives a zero amount without asking the
    // manager.
    return id.isEmpty() ? TAmount()
                        : Manager<IPayable>(TPayableConstants::ManagerClassName())->GetOutstandingCredit(id);
}

void TDialogEditSupplier::AddParty(TEntrySupplier& entry)
{
    Supplier()->AddEntry(entry);
}

void TDialogEditSupplier::UpdateParty(TEntrySupplier& entry)
{
    Supplier()->UpdateEntry(entry);
}
