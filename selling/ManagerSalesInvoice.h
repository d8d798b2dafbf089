#pragma once

#include <map>

#include "documents/DocumentServices.h"
#include "framework/BrowseFilter.h"
#include "selling/InterfaceSalesInvoice.h"

class IConfiguration;
class ICustomer;
class IDepositBalance;
class IJournal;
class TEntryJournal;
class TEntryDepositBalance;
struct TJournalKey;

// The sales invoices with their lines, their use of the customer's deposit and their own journal.
class TSalesInvoice : public ISalesInvoice
{
public:
    // Refusals of this manager beyond the Part's message keys.
    static QString DepositAboveInvoiceKey() { return QStringLiteral("Exception__DepositAboveInvoice"); }
    static QString DepositPartyChangedKey() { return QStringLiteral("Exception__DepositPartyChanged"); }
    static QString InvoiceCanceledKey() { return QStringLiteral("Exception__InvoiceCanceled"); }

    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntrySalesInvoice> GetEntry(const QString& workplaceId, const QString& siId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& siId) override;
    TAmount CalculateCogs(const QString& workplaceId, const QString& siId) override;
    QString GetPOId(const QString& workplaceId, const QString& siId) override;
    QString GetSOId(const QString& workplaceId, const QString& siId) override;
    TAmount CalculateAmountExcludingTax(const QString& workplaceId, const QString& siId) override;
    TAmount GetTaxRate(const QString& workplaceId, const QString& siId) override;
    TAmount GetDeposit(const QString& workplaceId, const QString& siId) override;
    TAmount GetDiscount(const QString& workplaceId, const QString& siId) override;
    void AddEntry(TEntrySalesInvoice& entry) override;
    void UpdateEntry(TEntrySalesInvoice& entry, const QString& userId) override;
    void DeleteEntry(const QString& workplaceId, const QString& siId, const QString& journalReferenceId) override;
    void SetStatus(const QString& workplaceId, const QString& siId, const QString& statusId) override;
    void SetStatus_woc(const QString& workplaceId, const QString& siId, const QString& statusId) override;
    void CalculateAmountTaxBaseDiscount(TAmount& amount, TAmount& taxBase, TAmount& discount,
                                        const QString& workplaceId, const QString& siId) override;
    void UpdateTaxInvoiceId(const QString& workplaceId, const QString& siId, const QString& tiId) override;
    void PrepareDataBrowserSalesReportByCustomer(const QString& workplaceId, TQuery& dataset,
                                                 const TBrowseFilter& filter) override;
    void PrepareDataBrowserSalesReportBySupplier(const QString& workplaceId, TQuery& dataset,
                                                 const TBrowseFilter& filter) override;
    void PrepareDataBrowserSalesReportByCustomerDetail(const QString& workplaceId, TQuery& dataset,
                                                       const TBrowseFilter& filter) override;

private:
    // What the stored invoice holds that an update or delete must start from (read under its lock).
    struct TStored
    {
        bool found = false;
        QString szStatusId, szCustomerId, szCurrencyId, szJournalReferenceId;
        TAmount decDeposit;
    };

    IConfiguration* Configuration();
    // Refuses a rate, a line quantity, price or value that the invoice cannot book.
    void RequireValues(const TEntrySalesInvoice& entry);
    ICustomer* Customer();
    IDepositBalance* DepositBalance();
    IJournal* Journal();
    QString Config(const QString& owner, const QString& workplaceId, const QString& key);
    TAmount SelectAmount(const QString& sql);
    QString FirstColumn(const QString& sql);

    // Refused by a receivable of the invoice, before any statement of the operation.
    void RefuseWhenUsed(const QString& siId);
    TStored LockStored(const QString& workplaceId, const QString& siId);
    // The deposit may pay the goods less the discount, and the tax when it is asked to and the
    // customer pays tax; more would be booked as an exchange gain.
    void RequireDepositWithinInvoice(const TEntrySalesInvoice& entry, TAmount deposit);
    void AddItems(TEntrySalesInvoice& entry);

    void CheckDepositBalance(const TEntrySalesInvoice& entry);
    void AddDepositUsages(TEntrySalesInvoice& entry);
    void TakeFromRow(const QString& orderId, const QString& workplaceId, const QString& customerId,
                     const QString& currencyId, const TEntryDepositBalance& row, TAmount taken);
    void GiveDepositsBack(const QString& workplaceId, const QString& siId);
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntrySalesInvoice& entry, TAmount deposit,
                                                const QString& userId);
    void AddJournal(const TEntrySalesInvoice& entry, const QString& userId);
    void UpdateJournal(const TEntrySalesInvoice& entry, TAmount deposit, const TJournalKey& key, const QString& userId);

    // The financial year setting as a number; refused when it is not a whole one.
    TSqlValue ReportFinancialYear(const QString& text);
    // The year, the base unit and the keyword the two quantity reports fill in.
    std::map<QString, TSqlValue> QuantityReportValues(const QString& workplaceId, const TBrowseFilter& filter);

    QString fInvoiceHasBeenUsed;
    QString fJournalEntryNotFound;
    QString fInsufficientDepositBalance;
    QString fInvalidForeignCurrencyRate;
    QString fDepositAboveInvoice;
    QString fDepositPartyChanged;
    QString fInvoiceCanceled;
    QString fFinancialYearIsNotANumber;
    Documents::TLineTexts fLineTexts;
    QString fUnitPriceMustBeDefined;
    QString fDiscountMustBePositive;
    QString fNegotiationRateMustBeDefined;
    QString fExchangeRateMustBeDefined;
};
