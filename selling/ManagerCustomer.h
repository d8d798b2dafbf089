#pragma once

#include "selling/InterfaceCustomer.h"

// The customers of the user's workplace; new ids come from the workplace's numbering scheme.
class TCustomer : public ICustomer
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(TEntryCustomer& entry) override;
    void UpdateEntry(const TEntryCustomer& entry) override;
    void DeleteEntry(const QString& customerId) override;
    std::unique_ptr<TEntryCustomer> GetEntry(const QString& customerId) override;
    bool IsEntryExist(const QString& customerId) override;
    bool IsBondedZone(const QString& customerId) override;
    QString GetCustomerName(const QString& customerId) override;
    QString GetCustomerNickname(const QString& workplaceId, const QString& customerId) override;
    QString GetCustomerCurrency(const QString& customerId) override;
    QString GetCustomerReceivableObjectId(const QString& customerId) override;
    QString GetCustomerReceivableAccountId(const QString& customerId) override;
    QString GetCustomerJournalAnnotation(const QString& customerId) override;
    QString GetCustomerOpponentAccountId(const QString& customerId) override;
    QString GetCustomerDiscountAnnotation(const QString& customerId) override;
    QString GetContactPersonWithSalutation(const QString& customerId) override;

private:
    QString UserWorkplace() const;
    // The statement filled with the user's workplace and the customer.
    QString Fill(const char* sqlTemplate, const QString& customerId) const;
    QString Select(const char* sqlTemplate, const QString& customerId, const char* column);
    // The first column of a one-row statement; empty when no row comes back.
    QString FirstColumn(const QString& sql);
};
