#include "cash/CashDocument.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceTax.h"

namespace CashDocument {

QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId.trimmed() : QString();
}

bool SameCode(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsLockConflict(const EDatabaseError& e)
{
    return e.Code() == 1213 || e.Code() == 1205;
}

bool IsInFinancialYear(IConfiguration& config, const QString& workplaceId, const QDate& date)
{
    const QString text =
        config.GetConfig(TLedgerConstants::ManagerClassName(), workplaceId, TLedgerConstants::FinancialYearKey());
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return date >= QDate(year, 1, 1);
}

bool SplitReference(const QString& workplaceId, const QString& reference, TJournalKey& key)
{
    key = TJournalKey{};
    key.szWorkplaceId = workplaceId;
    return TJournalReference::Split(reference, key.dtmDate, key.szTranscTypeId, key.szObjectId, key.intSequence);
}

bool KeepsKey(const TJournalKey& key, const QDate& date, const QString& objectId, const QString& typeId)
{
    return key.dtmDate == date && key.szObjectId == objectId && key.szTranscTypeId == typeId;
}

double VatValue(IFactoryObject& factory, IConfiguration& config, const QString& workplaceId)
{
    return factory.Get<ITax>(TTaxConstants::ManagerClassName())
        ->GetTaxValue(config.GetConfig(TCommonConstants::ConfigurationOwner(), workplaceId,
                                       TCommonConstants::ValueAddedTaxVATIdKey()));
}

double LineValue(TAmount amount, double vat, double rate, double taxRate)
{
    const double net = amount.ToDouble() / (1 + vat);
    return net * rate + net * vat * taxRate;
}

TJournalBuilder::TJournalBuilder(const QString& workplaceId, const QDate& date, const QString& objectId,
                                 const QString& typeId, const QString& userId)
    : fJournal(std::make_unique<TEntryJournal>())
{
    fJournal->szWorkplaceId = workplaceId;
    fJournal->dtmDate = date;
    fJournal->szObjectWpId = workplaceId;
    fJournal->szObjectId = objectId;
    fJournal->szTranscTypeId = typeId;
    fJournal->szUserId = userId;
    fJournal->isManual = false;
}

TEntryJournalItem& TJournalBuilder::Line(const QString& workplaceId, const QString& accountId,
                                         const QString& subjectWpId, const QString& subjectId, int number,
                                         const QString& annotation)
{
    auto item = std::make_unique<TEntryJournalItem>();
    item->szWorkplaceId = workplaceId;
    item->dtmDate = fJournal->dtmDate;
    item->szObjectWpId = fJournal->szObjectWpId;
    item->szObjectId = fJournal->szObjectId;
    item->szTranscTypeId = fJournal->szTranscTypeId;
    item->szAccountId = accountId;
    item->szSubjectWpId = subjectWpId;
    item->szSubjectId = subjectId;
    item->intItemSequence = number;
    item->szAnnotation = annotation;
    fJournal->Items.push_back(std::move(item));
    return *fJournal->Items.back();
}

void Renumber(TEntryJournal& journal, int number)
{
    journal.intSequence = number;
    for (auto& item : journal.Items)
        item->intSequence = number;
}

}  // namespace CashDocument
