#pragma once

#include "selling/InterfaceCustomer.h"

// The customers of the user's workplace.
class TCustomer : public ICustomer
{
public:
    std::unique_ptr<TEntryCustomer> GetEntry(const QString& customerId) override;
    QString GetCustomerName(const QString& customerId) override;

private:
    TSqlValue UserWorkplace() const;
};
